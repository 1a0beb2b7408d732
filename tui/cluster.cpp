/*
 * Shows check boxes and radio buttons as items in columns and lets keys and clicks move among them
 * and press them. TCluster does the layout, the drawing and the input; it asks the derived class
 * through mark whether an item is marked and tells it through press and movedTo what happened. The
 * cursor item, sel, and the transferred value are separate: check boxes move sel without touching
 * value, while radio buttons set value on a move too.
 */
#include "tui/cluster.h"

#include <algorithm>
#include <cstring>

#include "tui/group.h"
#include "tui/hotkey_internal.h"

namespace {

constexpr ushort kNormal = 16;
constexpr ushort kFocusedItem = 17;
constexpr ushort kHotLetter = 18;
// Columns an item takes besides its text: the marker " [X] " and one blank after the text.
constexpr int kItemFrame = 6;
constexpr int kMarkerColumn = 2;

}  // namespace

TCluster::TCluster(const TRect& bounds, TSItem* aStrings) : TView(bounds) {
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  state |= sfCursorVis;
  for (const TSItem* p = aStrings; p != nullptr; p = p->next) strings_.push_back(p->value);
  delete aStrings;
  setCursor(kMarkerColumn, 0);
}

// Adds up the widths of the full columns before the item's own. With 2 rows and texts 3, 5 and 4
// wide, items 0 and 1 start at 0 and item 2 at 5 + 6 = 11.
int TCluster::column(int item) const {
  const int rows = std::max(size.y, 1);
  int x = 0;
  for (int first = 0; first + rows <= item; first += rows) {
    int widest = 0;
    for (int i = first; i < first + rows && i < itemCount(); ++i) {
      widest = std::max(widest, cstrlen(itemText(i)));
    }
    x += widest + kItemFrame;
  }
  return x;
}

int TCluster::findItem(TPoint local) const {
  const int rows = std::max(size.y, 1);
  if (local.y < 0 || local.y >= rows) return -1;
  for (int first = 0; first < itemCount(); first += rows) {
    const int item = first + local.y;
    // The last column may be short, with no item in this row.
    if (item >= itemCount()) continue;
    const int start = column(first);
    // The last column takes clicks up to the right edge of the view.
    const int next = first + rows < itemCount() ? column(first + rows) : size.x;
    if (local.x >= start && local.x < next) return item;
  }
  return -1;
}

void TCluster::drawBox(std::string_view icon, char marker) {
  const TAttrPair normal = getColor(static_cast<ushort>((kHotLetter << 8) | kNormal));
  const TAttrPair focused = getColor(static_cast<ushort>((kHotLetter << 8) | kFocusedItem));
  const int rows = std::max(size.y, 1);
  for (int y = 0; y < size.y; ++y) {
    TDrawBuffer b;
    b.moveChar(0, ' ', static_cast<uchar>(normal), size.x);
    for (int item = y; item < itemCount(); item += rows) {
      const int x = column(item);
      if (x >= size.x) break;
      const bool current = item == sel && getState(sfFocused);
      const TAttrPair colors = current ? focused : normal;
      const int end = item + rows < itemCount() ? column(item + rows) : size.x;
      b.moveChar(x, ' ', static_cast<uchar>(colors), std::min(end, size.x) - x);
      b.moveStr(x, icon, static_cast<uchar>(colors));
      if (mark(item)) b.moveChar(x + kMarkerColumn, marker, static_cast<uchar>(colors), 1);
      b.moveCStr(x + static_cast<int>(icon.size()), itemText(item), colors);
    }
    writeLine(0, y, size.x, 1, b);
  }
  setCursor(column(sel) + kMarkerColumn, sel % rows);
}

void TCluster::movedTo(int) {}

void TCluster::moveSel(int item) {
  if (item < 0 || item >= itemCount()) return;
  sel = item;
  movedTo(item);
  drawView();
}

void TCluster::pressItem(int item) {
  moveSel(item);
  press(item);
  // press may change the value after moveSel has drawn, so the marks need a second drawing.
  drawView();
}

void TCluster::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  // Without items the % below would divide by zero.
  if (itemCount() == 0) return;
  const int rows = std::max(size.y, 1);
  if (event.what == evMouseDown) {
    int item = findItem(makeLocal(event.mouse.where));
    if (item >= 0) moveSel(item);
    while (mouseEvent(event, evMouseMove | evMouseAuto)) {
      const int now = findItem(makeLocal(event.mouse.where));
      if (now >= 0 && now != item) {
        item = now;
        moveSel(item);
      }
    }
    // A drag moves the cursor, but only a release on the item last reached presses it.
    if (item >= 0 && findItem(makeLocal(event.mouse.where)) == item) pressItem(item);
    clearEvent(event);
    return;
  }
  if (event.what != evKeyDown) return;
  const ushort key = event.keyDown.keyCode;
  if (getState(sfFocused) && owner != nullptr && owner->phase == TGroup::phFocused) {
    switch (key) {
      case kbUp:
        // Adding itemCount() keeps the result from going negative: of 3 items, up from 0 gives 2.
        moveSel((sel + itemCount() - 1) % itemCount());
        clearEvent(event);
        return;
      case kbDown:
        moveSel((sel + 1) % itemCount());
        clearEvent(event);
        return;
      case kbLeft:
        // In the first column the cursor stays put, yet the key is still used up.
        if (sel - rows >= 0) moveSel(sel - rows);
        clearEvent(event);
        return;
      case kbRight:
        if (sel + rows < itemCount()) moveSel(sel + rows);
        clearEvent(event);
        return;
      case kbSpace:
        pressItem(sel);
        clearEvent(event);
        return;
      default:
        break;
    }
  }
  for (int item = 0; item < itemCount(); ++item) {
    if (pressesHotKey(*this, event, hotKey(itemText(item)))) {
      focus();
      pressItem(item);
      clearEvent(event);
      return;
    }
  }
}

ushort TCluster::dataSize() { return sizeof(ushort); }

void TCluster::getData(void* rec) { std::memcpy(rec, &value, sizeof(value)); }

void TCluster::setData(const void* rec) {
  std::memcpy(&value, rec, sizeof(value));
  drawView();
}

void TCheckBoxes::draw() { drawBox(" [ ] ", 'X'); }

// The value has 16 bits, so items from 16 on are never marked and pressing them changes nothing.
bool TCheckBoxes::mark(int item) { return item < 16 && (value & (1u << item)) != 0; }

void TCheckBoxes::press(int item) {
  // Item 1 turns value 5 into 7, and a second press turns it back into 5.
  if (item < 16) value = static_cast<ushort>(value ^ (1u << item));
}

void TRadioButtons::draw() { drawBox(" ( ) ", '\x07'); }

bool TRadioButtons::mark(int item) { return item == value; }

void TRadioButtons::press(int item) { value = static_cast<ushort>(item); }

void TRadioButtons::movedTo(int item) { value = static_cast<ushort>(item); }

void TRadioButtons::setData(const void* rec) {
  TCluster::setData(rec);
  // A value past the last item leaves the cursor where it was and no item marked.
  if (value < itemCount()) sel = value;
}
