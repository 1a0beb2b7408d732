/*
 * Shows one menu as a framed box and runs it until a command is chosen or the box closes. execute
 * reads the events, moves current, and sends Enter, hot letters, mouse releases and Right on a
 * sub-menu item through one choose step, which yields a command or runs a nested box. A nonzero
 * result ends the whole chain of boxes; with 0 the opener goes by exitReason, so that must be set
 * before returning 0. Item rows count from 1, under the top frame line, both in drawing and in the
 * row searches.
 */
#include "tui/menubox.h"

#include <algorithm>

#include "tui/menubar.h"
#include "tui/program.h"

namespace {

// Names start at column 3 and key texts end three cells before the right edge, which makes the 6;
// a key text adds two blanks of its own. Quit with Alt-X needs 4 + 6 + 5 + 2 = 17 cells.
int itemWidth(const TMenuItem* item) {
  int w = cstrlen(item->name) + 6;
  if (!item->param.empty()) w += static_cast<int>(item->param.size()) + 2;
  if (item->subMenu) w += 2;
  return w;
}

}  // namespace

TRect TMenuBox::sizeFor(const TRect& bounds, TMenu* aMenu) {
  int w = 10;
  int h = 2;
  for (TMenuItem* item = aMenu ? aMenu->items : nullptr; item; item = item->next) {
    w = std::max(w, itemWidth(item));
    ++h;
  }
  TRect r(bounds.a, TPoint{bounds.a.x + w, bounds.a.y + h});
  if (TProgram::application) {
    const TPoint screen = TProgram::application->size;
    // Moves left by the overhang, but not past column 0: on a 60-column screen a box from 50 to 67
    // moves by -7 and covers 43 to 60. Rows work the same way.
    if (r.b.x > screen.x) r.move(std::max(-r.a.x, screen.x - r.b.x), 0);
    if (r.b.y > screen.y) r.move(0, std::max(-r.a.y, screen.y - r.b.y));
  }
  return r;
}

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TMenuView(sizeFor(bounds, aMenu), aMenu, aParent) {
  state |= sfShadow;
  options |= ofPreProcess;
}

void TMenuBox::draw() {
  const TAttrPair frame = getColor(0x0301);
  TDrawBuffer b;
  auto line = [&](int y, char left, char fill, char right) {
    b.moveChar(0, fill, static_cast<uchar>(frame), size.x);
    b.putChar(0, left);
    b.putChar(size.x - 1, right);
    writeLine(0, y, size.x, 1, b);
  };
  line(0, '\xDA', '\xC4', '\xBF');
  int y = 1;
  for (TMenuItem* item = menu ? menu->items : nullptr; item; item = item->next, ++y) {
    if (item->isSeparator()) {
      line(y, '\xC3', '\xC4', '\xB4');
      continue;
    }
    // A sub-menu item has command 0, so its state is not looked up and it counts as enabled.
    const bool enabled = item->subMenu || commandEnabled(item->command);
    const bool selected = item == current;
    // The low byte colours the text and the high byte the hot letter. Disabled items use one entry
    // for both, so their hot letter does not stand out.
    const TAttrPair color =
        selected ? getColor(enabled ? 0x0604 : 0x0505) : getColor(enabled ? 0x0301 : 0x0202);
    b.moveChar(0, ' ', static_cast<uchar>(color), size.x);
    // The sides are drawn over the fill to keep the frame colour on the selected row.
    b.moveChar(0, '\xB3', static_cast<uchar>(frame), 1);
    b.moveChar(size.x - 1, '\xB3', static_cast<uchar>(frame), 1);
    b.moveCStr(3, item->name, color);
    if (!item->param.empty()) {
      b.moveStr(size.x - 3 - static_cast<int>(item->param.size()), item->param,
                static_cast<uchar>(color));
    }
    if (item->subMenu) b.putChar(size.x - 3, '\x10');
    writeLine(0, y, size.x, 1, b);
  }
  line(size.y - 1, '\xC0', '\xC4', '\xD9');
}

// Frame rows and separators give null, so a click there chooses nothing.
TMenuItem* TMenuBox::itemAtRow(int y) const {
  int row = 1;
  for (TMenuItem* item = menu ? menu->items : nullptr; item; item = item->next, ++row) {
    if (row == y) return item->isSeparator() ? nullptr : item;
  }
  return nullptr;
}

int TMenuBox::rowOf(const TMenuItem* item) const {
  int row = 1;
  for (TMenuItem* i = menu ? menu->items : nullptr; i; i = i->next, ++row) {
    if (i == item) return row;
  }
  return 1;
}

// Steps over a list without separators and wraps at both ends. Disabled items stay in the list and
// can be highlighted.
void TMenuBox::moveCurrent(bool forwards) {
  std::vector<TMenuItem*> items;
  for (TMenuItem* i = menu ? menu->items : nullptr; i; i = i->next) {
    if (!i->isSeparator()) items.push_back(i);
  }
  if (items.empty()) return;
  auto it = std::find(items.begin(), items.end(), current);
  const int n = static_cast<int>(items.size());
  // Without a current item the step must land on the first or the last one: with four items, -1 +
  // 1 gives 0 and 0 - 1 wraps to 3.
  int at = it == items.end() ? (forwards ? -1 : 0) : static_cast<int>(it - items.begin());
  // The remainder keeps the sign, so -1 % 4 is -1; adding n and reducing again gives 3.
  at = ((forwards ? at + 1 : at - 1) % n + n) % n;
  current = items[static_cast<std::size_t>(at)];
}

ushort TMenuBox::openSubMenu() {
  const int y = origin.y + rowOf(current);
  const int x = origin.x + size.x - 2;
  TMenuBox box(TRect(x, y, x + 1, y + 1), current->subMenu, this);
  const ushort chosen = owner->execView(&box);
  // kCloseAll has to end this box too. After kClosed or kRepost this box runs on, and in the
  // second case it reads the event the inner box put back.
  if (chosen == 0 && (box.exitReason == Exit::kRight || box.exitReason == Exit::kCloseAll)) {
    exitReason = box.exitReason;
  }
  return chosen;
}

ushort TMenuBox::execute() {
  current = menu ? menu->deflt : nullptr;
  // A separator cannot be current, so the first real item is taken instead.
  if (!current || current->isSeparator()) {
    current = nullptr;
    moveCurrent(true);
  }
  exitReason = Exit::kClosed;
  // Left and Right change titles only in a box opened straight from the bar; deeper down Left just
  // closes the box.
  const bool topLevel = dynamic_cast<TMenuBar*>(parentMenu) != nullptr;
  // Returns true when execute should return result. A disabled command, or a sub-menu that was
  // merely closed, gives false and the box stays open.
  auto choose = [&](TMenuItem* item, ushort& result) {
    if (!item) return false;
    if (item->subMenu) {
      // Reset first, because openSubMenu writes the reason only for exits that must be passed on.
      exitReason = Exit::kClosed;
      result = openSubMenu();
      return result != 0 || exitReason != Exit::kClosed;
    }
    if (!commandEnabled(item->command)) return false;
    result = item->command;
    return true;
  };
  drawView();
  for (;;) {
    TEvent e;
    getEvent(e);
    ushort result = 0;
    switch (e.what) {
      case evNothing:
        if (!TProgram::application || TProgram::application->inputEnded()) {
          exitReason = Exit::kCloseAll;
          return 0;
        }
        break;
      case evKeyDown: {
        const ushort key = e.keyDown.keyCode;
        switch (key) {
          case kbUp:
            moveCurrent(false);
            break;
          case kbDown:
            moveCurrent(true);
            break;
          case kbHome:
            // With no current item, moveCurrent goes to the first item, or to the last one when
            // going back, as End does.
            current = nullptr;
            moveCurrent(true);
            break;
          case kbEnd:
            current = nullptr;
            moveCurrent(false);
            break;
          case kbEnter:
            if (choose(current, result)) return result;
            break;
          case kbEsc:
            exitReason = Exit::kClosed;
            return 0;
          case kbLeft:
            exitReason = topLevel ? Exit::kLeft : Exit::kClosed;
            return 0;
          case kbRight:
            if (current && current->subMenu) {
              if (choose(current, result)) return result;
            } else if (topLevel) {
              exitReason = Exit::kRight;
              return 0;
            }
            break;
          default: {
            const char alt = getAltChar(key);
            const char c = alt != 0 ? alt : static_cast<char>(e.keyDown.charCode);
            TMenuItem* item = findItem(c);
            if (item) {
              current = item;
              // choose may run a nested box before the loop draws again, so the new highlight is
              // shown now.
              drawView();
              if (choose(item, result)) return result;
            } else if (alt != 0) {
              // An Alt letter unknown here may belong to a title: Alt-W in the File menu goes back
              // to the bar, which opens Windows. An unknown plain letter is ignored.
              putEvent(e);
              exitReason = Exit::kRepost;
              return 0;
            }
            break;
          }
        }
        break;
      }
      case evMouseDown:
      case evMouseMove:
      case evMouseUp: {
        const TPoint where = makeLocal(e.mouse.where);
        if (getExtent().contains(where)) {
          TMenuItem* item = itemAtRow(where.y);
          if (item) current = item;
          // Press and drag only move the highlight; the release chooses, which lets one drag run
          // from a title to an item.
          if (e.what == evMouseUp && item && choose(item, result)) return result;
        } else if (e.what == evMouseDown) {
          // A press on the bar or on a box further up closes this box and is read again there. A
          // press anywhere else closes all the menus.
          for (TMenuView* p = parentMenu; p; p = p->parentMenu) {
            if (p->mouseInView(e.mouse.where)) {
              putEvent(e);
              exitReason = Exit::kRepost;
              return 0;
            }
          }
          exitReason = Exit::kCloseAll;
          return 0;
        }
        break;
      }
      case evCommand:
        if (e.message.command != cmMenu) putEvent(e);
        exitReason = Exit::kCloseAll;
        return 0;
      default:
        break;
    }
    drawView();
  }
}
