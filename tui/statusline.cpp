/*
 * Links status items into chains, paints the chain that suits the current help context, and turns
 * clicks and keys into commands. The + operators join heap nodes into a list of definitions, each
 * with its own list of items, and the destructors free both levels. findItems() points items at
 * one of those lists, and drawing, hit testing and key lookup all walk it. A change of help
 * context shows only once update() is called. Choosing an item does not run it: the event is
 * rewritten in place as a command for later handlers.
 */
#include "tui/statusline.h"

#include "tui/program.h"

TStatusItem::TStatusItem(std::string_view aText, ushort aKeyCode, ushort aCommand,
                         TStatusItem* aNext)
    : next(aNext), text(aText), keyCode(aKeyCode), command(aCommand) {}

TStatusItem::~TStatusItem() = default;

TStatusDef::TStatusDef(ushort aMin, ushort aMax, TStatusItem* someItems, TStatusDef* aNext)
    : next(aNext), min(aMin), max(aMax), items(someItems) {}

TStatusDef::~TStatusDef() {
  for (TStatusItem* item = items; item;) {
    // An item's destructor does not follow next, so the link is read before the delete and the
    // chain is freed here.
    TStatusItem* following = item->next;
    delete item;
    item = following;
  }
}

namespace {

void appendItem(TStatusItem*& head, TStatusItem* item) {
  if (!head) {
    head = item;
    return;
  }
  TStatusItem* last = head;
  while (last->next) last = last->next;
  last->next = item;
}

}  // namespace

TStatusDef& operator+(TStatusDef& d, TStatusItem& i) {
  // The item joins the last definition of the chain, not d itself: in def1 + a + def2 + b, b lands
  // in def2 although the left operand is still def1.
  TStatusDef* last = &d;
  while (last->next) last = last->next;
  appendItem(last->items, &i);
  return d;
}

TStatusDef& operator+(TStatusDef& d1, TStatusDef& d2) {
  TStatusDef* last = &d1;
  while (last->next) last = last->next;
  last->next = &d2;
  return d1;
}

TStatusItem& operator+(TStatusItem& i1, TStatusItem& i2) {
  TStatusItem* head = &i1;
  appendItem(head, &i2);
  return i1;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDef& aDefs) : TView(bounds), defs(&aDefs) {
  // Moving both the low and the high Y edge keeps the line one row high at the bottom; only the
  // right edge stretches.
  growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  options |= ofPreProcess;
  eventMask |= evBroadcast;
  findItems();
}

TStatusLine::~TStatusLine() {
  for (TStatusDef* d = defs; d;) {
    TStatusDef* following = d->next;
    delete d;
    d = following;
  }
}

const TPalette& TStatusLine::getPalette() const {
  static const TPalette palette = TPalette::range(kAppMenuFirst, kMenuPaletteSize);
  return palette;
}

void TStatusLine::findItems() {
  items = nullptr;
  const ushort h = helpCtx_ == 0xFFFF ? hcNoContext : helpCtx_;
  for (TStatusDef* d = defs; d; d = d->next) {
    // The first matching range wins, and with no match items stays null and the line is blank.
    if (h >= d->min && h <= d->max) {
      items = d->items;
      return;
    }
  }
}

void TStatusLine::update() {
  TView* top = TopView();
  const ushort h = top ? top->getHelpCtx() : hcNoContext;
  if (h != helpCtx_) {
    helpCtx_ = h;
    findItems();
    drawView();
  }
}

void TStatusLine::draw() {
  TDrawBuffer b;
  b.moveChar(0, ' ', static_cast<uchar>(getColor(1)), size.x);
  int x = 0;
  for (TStatusItem* item = items; item; item = item->next) {
    if (item->text.empty()) continue;
    const int len = cstrlen(item->text);
    // The 2 is the blank on either side: "~Alt-X~ Exit" shows 10 characters and takes 12 columns.
    // The first item that does not fit ends the row, even if a later one is shorter.
    if (x + len + 2 > size.x) break;
    TAttrPair color;
    if (!commandEnabled(item->command)) {
      color = getColor(0x0202);
    } else if (item == pressed_) {
      color = getColor(0x0604);
    } else {
      color = getColor(0x0301);
    }
    b.moveChar(x, ' ', static_cast<uchar>(color), 1);
    b.moveCStr(x + 1, item->text, color);
    b.moveChar(x + len + 1, ' ', static_cast<uchar>(color), 1);
    x += len + 2;
  }
  writeLine(0, 0, size.x, 1, b);
}

TStatusItem* TStatusLine::itemAt(int x) const {
  int at = 0;
  for (TStatusItem* item = items; item; item = item->next) {
    if (item->text.empty()) continue;
    const int w = cstrlen(item->text) + 2;
    if (x >= at && x < at + w) return item;
    at += w;
  }
  return nullptr;
}

void TStatusLine::choose(TEvent& event, const TStatusItem* item) {
  if (item && commandEnabled(item->command)) {
    event.what = evCommand;
    event.message.command = item->command;
    event.message.infoPtr = nullptr;
  } else {
    clearEvent(event);
  }
}

void TStatusLine::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      // The copy tracks the mouse, so event still holds the place of the press for the comparison
      // after the release.
      TEvent e = event;
      pressed_ = itemAt(makeLocal(e.mouse.where).x);
      drawView();
      while (mouseEvent(e, evMouseMove | evMouseAuto)) {
        pressed_ = mouseInView(e.mouse.where) ? itemAt(makeLocal(e.mouse.where).x) : nullptr;
        drawView();
      }
      // The loop also ends when input runs out, and then nothing is chosen.
      TStatusItem* chosen = e.what == evMouseUp && mouseInView(e.mouse.where)
                                ? itemAt(makeLocal(e.mouse.where).x)
                                : nullptr;
      pressed_ = nullptr;
      drawView();
      // Press and release must hit the same item; a null choice clears the event.
      choose(event, chosen == itemAt(makeLocal(event.mouse.where).x) ? chosen : nullptr);
      break;
    }
    case evKeyDown:
      for (TStatusItem* item = items; item; item = item->next) {
        if (item->keyCode == event.keyDown.keyCode) {
          // A disabled item's key is consumed too, because choose() then clears the event.
          choose(event, item);
          return;
        }
      }
      break;
    case evBroadcast:
      if (event.message.command == cmCommandSetChanged) drawView();
      break;
    default:
      break;
  }
}
