/*
 * Shows and edits one line of text held by a LineEditor. Keys and clicks change the editor, and
 * afterEdit then scrolls, places the cursor and redraws, so each change to text, cursor or
 * selection has to be followed by it. Columns 0 and size.x - 1 are reserved for the arrows, hence
 * the offset of 1 between text positions and view columns.
 */
#include "tui/inputline.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr ushort kTextColor = 19;
constexpr ushort kSelectedColor = 20;
constexpr ushort kArrowColor = 21;
constexpr char kLeftArrow = '\x11';
constexpr char kRightArrow = '\x10';

}  // namespace

TInputLine::TInputLine(const TRect& bounds, int maxLen) : TView(bounds), editor_(maxLen) {
  state |= sfCursorVis;
  options |= ofSelectable | ofFirstClick;
  afterEdit();
}

void TInputLine::draw() {
  const uchar normal = static_cast<uchar>(getColor(kTextColor));
  const uchar selected = static_cast<uchar>(getColor(kSelectedColor));
  const uchar arrows = static_cast<uchar>(getColor(kArrowColor));
  const std::string& text = editor_.text();
  const int first = editor_.firstShown();
  const int columns = textColumns();
  TDrawBuffer b;
  b.moveChar(0, ' ', normal, size.x);
  // The min keeps the start within the text; substr throws beyond its end.
  const std::string_view shown = std::string_view(text).substr(
      std::min<std::size_t>(text.size(), static_cast<std::size_t>(first)));
  b.moveStr(1, shown.substr(0, static_cast<std::size_t>(columns)), normal);
  if (getState(sfFocused) && editor_.hasSelection()) {
    // Selection ends are text positions: shifted by first and cut to the visible columns. The '\0'
    // character recolours the cells without changing their letters.
    const int from = std::max(editor_.selectionStart() - first, 0);
    const int to = std::min(editor_.selectionEnd() - first, columns);
    if (to > from) b.moveChar(1 + from, '\0', selected, to - from);
  }
  if (first > 0) b.moveChar(0, kLeftArrow, arrows, 1);
  if (static_cast<int>(text.size()) - first > columns)
    b.moveChar(size.x - 1, kRightArrow, arrows, 1);
  writeLine(0, 0, size.x, size.y, b);
  setCursor(1 + editor_.cursor() - first, 0);
}

void TInputLine::afterEdit() {
  // Scrolling comes first because the cursor column depends on firstShown.
  editor_.scrollToCursor(textColumns());
  setCursor(1 + editor_.cursor() - editor_.firstShown(), 0);
  drawView();
}

void TInputLine::setText(std::string_view text) {
  editor_.setText(text);
  afterEdit();
}

void TInputLine::selectAll() {
  editor_.selectAll();
  afterEdit();
}

bool TInputLine::handleKey(const KeyDownEvent& key) {
  switch (key.keyCode) {
    case kbLeft:
      editor_.left();
      return true;
    case kbRight:
      editor_.right();
      return true;
    case kbHome:
      editor_.home();
      return true;
    case kbEnd:
      editor_.end();
      return true;
    case kbBack:
      editor_.backspace();
      return true;
    case kbDel:
      editor_.erase();
      return true;
    case kbNoKey:
      // A typed character code page 437 does not have: refused, but it is ours.
      return key.unicode != 0;
    default:
      break;
  }
  // Plain characters only; other keys return false and stay available to the dialog. A character
  // the editor refuses still counts as handled.
  if (key.keyCode >= 0x20 && key.keyCode <= 0xFF && key.charCode != 0) {
    editor_.insert(key.charCode);
    return true;
  }
  return false;
}

void TInputLine::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (!getState(sfSelected)) return;
  if (event.what == evMouseDown) {
    const TPoint local = makeLocal(event.mouse.where);
    if (event.mouse.doubleClick) {
      editor_.selectAll();
    } else {
      // A click on an arrow moves one past the shown text, which scrolls the line that way.
      int target = editor_.firstShown() + local.x - 1;
      if (local.x <= 0) target = editor_.firstShown() - 1;
      if (local.x >= size.x - 1) target = editor_.firstShown() + textColumns();
      // The cursor walks from the start to the target, stopping at the end of the text. With
      // nothing scrolled, a click on column 3 gives target 2, between the second and third
      // character.
      editor_.home();
      while (editor_.cursor() < target && editor_.cursor() < static_cast<int>(text().size())) {
        editor_.right();
      }
    }
    afterEdit();
    clearEvent(event);
  } else if (event.what == evKeyDown && handleKey(event.keyDown)) {
    afterEdit();
    clearEvent(event);
  }
}

void TInputLine::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if ((aState & sfFocused) != 0) {
    if (enable) editor_.selectAll();
    // Needed on losing the focus too, since draw shows the selection only while focused.
    afterEdit();
  }
}

ushort TInputLine::dataSize() { return static_cast<ushort>(editor_.maxLength() + 1); }

void TInputLine::getData(void* rec) {
  auto* out = static_cast<char*>(rec);
  std::memset(out, 0, dataSize());
  // The text is at most maxLength bytes, one less than the zeroed record, so a NUL always follows
  // it.
  std::memcpy(out, text().data(), text().size());
}

void TInputLine::setData(const void* rec) {
  const auto* in = static_cast<const char*>(rec);
  const std::size_t limit = static_cast<std::size_t>(editor_.maxLength());
  // strnlen stops at the limit, so a field filled without a NUL is still read correctly.
  setText(std::string_view(in, strnlen(in, limit)));
}
