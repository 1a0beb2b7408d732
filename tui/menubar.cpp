/*
 * Draws the row of titles and turns keys, clicks and cmMenu into a modal run that may yield a
 * command. handleEvent stores the starting title through openOnRun and has the owner run the bar;
 * execute uses up that request, opens a TMenuBox for the current title and reads its exitReason to
 * decide what comes next. The drawing and the two column searches rely on one layout: the first
 * title's cell starts at column 1 and each cell is the name plus two blanks.
 */
#include "tui/menubar.h"

#include "tui/menubox.h"
#include "tui/program.h"

TMenuBar::TMenuBar(const TRect& bounds, TSubMenu& aMenu) : TMenuBar(bounds, new TMenu(aMenu)) {}

TMenuBar::TMenuBar(const TRect& bounds, TMenu* aMenu) : TMenuView(bounds, aMenu, nullptr) {
  ownsMenu_ = true;
  growMode = gfGrowHiX;
  options |= ofPreProcess;
}

int TMenuBar::titleColumn(const TMenuItem* item) const {
  int x = 1;
  for (const TMenuItem* t = menu ? menu->items : nullptr; t; t = t->next) {
    if (t == item) return x;
    x += cstrlen(t->name) + 2;
  }
  return x;
}

// With File and Windows the cells are columns 1 to 6 and 7 to 15, so x = 10 gives Windows. Column
// 0 and the space after the last title give null.
TMenuItem* TMenuBar::titleAt(int x) const {
  int at = 1;
  for (TMenuItem* t = menu ? menu->items : nullptr; t; t = t->next) {
    const int w = cstrlen(t->name) + 2;
    if (x >= at && x < at + w) return t;
    at += w;
  }
  return nullptr;
}

TMenuItem* TMenuBar::neighbour(TMenuItem* item, bool forwards) const {
  TMenuItem* first = menu ? menu->items : nullptr;
  if (!first || !item) return first;
  if (forwards) return item->next ? item->next : first;
  TMenuItem* prev = nullptr;
  for (TMenuItem* t = first; t; t = t->next) {
    if (t->next == item) prev = t;
    // No predecessor by the last title means item is the first one, so going back wraps to the
    // last.
    if (!t->next && !prev) prev = t;
  }
  return prev;
}

void TMenuBar::draw() {
  const TAttrPair normal = getColor(0x0301);
  const TAttrPair selected = getColor(0x0604);
  TDrawBuffer b;
  b.moveChar(0, ' ', static_cast<uchar>(normal), size.x);
  int x = 1;
  for (TMenuItem* t = menu ? menu->items : nullptr; t; t = t->next) {
    const int len = cstrlen(t->name);
    // A title that does not fit whole is left out, and so are those after it.
    if (x + len + 2 > size.x) break;
    const TAttrPair color = (t == current) ? selected : normal;
    b.moveChar(x, ' ', static_cast<uchar>(color), 1);
    b.moveCStr(x + 1, t->name, color);
    b.moveChar(x + len + 1, ' ', static_cast<uchar>(color), 1);
    x += len + 2;
  }
  writeLine(0, 0, size.x, 1, b);
}

void TMenuBar::openOnRun(TMenuItem* title, bool dropDown) {
  startTitle_ = title;
  startOpen_ = dropDown;
}

void TMenuBar::handleEvent(TEvent& event) {
  TMenuView::handleEvent(event);
  bool run = false;
  if (event.what == evKeyDown) {
    // Titles are tried before item keys, so a title's Alt letter hides an item with the same key.
    if (TMenuItem* title = findItem(getAltChar(event.keyDown.keyCode))) {
      openOnRun(title, true);
      run = true;
    } else if (TMenuItem* item = findHotKey(event.keyDown.keyCode)) {
      clearEvent(event);
      TEvent command = messageEvent(evCommand, item->command);
      putEvent(command);
      return;
    }
  } else if (event.what == evCommand && event.message.command == cmMenu) {
    openOnRun(nullptr, false);
    run = true;
  } else if (event.what == evMouseDown) {
    if (TMenuItem* title = titleAt(makeLocal(event.mouse.where).x)) {
      openOnRun(title, true);
      run = true;
    }
  } else if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
    drawView();
  }
  if (!run || !owner) return;
  clearEvent(event);
  const ushort chosen = owner->execView(this);
  if (chosen != 0 && commandEnabled(chosen)) {
    TEvent command = messageEvent(evCommand, chosen);
    putEvent(command);
  }
}

ushort TMenuBar::execute() {
  current = startTitle_ ? startTitle_ : (menu ? menu->items : nullptr);
  bool open = startOpen_;
  // The request serves one run; a later run without openOnRun starts at the first title with its
  // menu closed.
  startTitle_ = nullptr;
  startOpen_ = false;
  ushort result = 0;
  bool done = current == nullptr;
  drawView();
  while (!done) {
    if (open && current && current->subMenu) {
      const int x = titleColumn(current);
      // The one-cell rectangle only passes the corner, since the box works out its own size.
      TMenuBox box(TRect(x, origin.y + 1, x + 1, origin.y + 2), current->subMenu, this);
      const ushort chosen = owner->execView(&box);
      if (chosen != 0) {
        result = chosen;
        break;
      }
      switch (box.exitReason) {
        case TMenuBox::Exit::kLeft:
          // open stays true, so the neighbour's menu opens on the next turn without waiting for an
          // event.
          current = neighbour(current, false);
          continue;
        case TMenuBox::Exit::kRight:
          current = neighbour(current, true);
          continue;
        case TMenuBox::Exit::kCloseAll:
          done = true;
          continue;
        case TMenuBox::Exit::kClosed:
        case TMenuBox::Exit::kRepost:
          // The title stays highlighted and the loop goes on to read an event. After kRepost that
          // is the key or click the box put back, which can open another title.
          open = false;
          break;
      }
    }
    TEvent e;
    getEvent(e);
    switch (e.what) {
      case evNothing:
        // Having no event is normal while input lasts; once it has ended the run must stop, or
        // this loop would never finish.
        done = TProgram::application == nullptr || TProgram::application->inputEnded();
        break;
      case evKeyDown: {
        const ushort key = e.keyDown.keyCode;
        if (key == kbLeft || key == kbRight) {
          current = neighbour(current, key == kbRight);
        } else if (key == kbDown || key == kbEnter) {
          if (current->subMenu) {
            open = true;
          } else if (!current->isSeparator() && commandEnabled(current->command)) {
            result = current->command;
            done = true;
          }
        } else if (key == kbEsc) {
          done = true;
        } else {
          char c = getAltChar(key);
          // A plain letter works like its Alt form here, so F10 and then w opens Windows.
          if (c == 0) c = static_cast<char>(e.keyDown.charCode);
          if (TMenuItem* title = findItem(c)) {
            current = title;
            open = true;
          }
        }
        break;
      }
      case evMouseDown: {
        const TPoint where = makeLocal(e.mouse.where);
        TMenuItem* title = where.y == 0 ? titleAt(where.x) : nullptr;
        if (title) {
          current = title;
          open = true;
        } else {
          done = true;
        }
        break;
      }
      case evCommand:
        // Other commands are put back to be handled after the run. cmMenu is dropped, because
        // putting it back would start the bar again.
        if (e.message.command != cmMenu) putEvent(e);
        done = true;
        break;
      default:
        break;
    }
    drawView();
  }
  current = nullptr;
  drawView();
  return result;
}
