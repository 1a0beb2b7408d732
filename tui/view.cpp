/*
 * Provides the behaviour common to views: geometry, colours, state bits, event helpers and the
 * command set shared by the whole program. Drawing runs in two stages: drawView() only asks the
 * application for a repaint, and renderView() later sets the global target and calls draw(), whose
 * writes reach the screen through that target. Global coordinates, clipping, colours and the modal
 * view are found by walking up the owner chain, so a view has to be inserted under the application
 * before it can appear.
 */
#include "tui/view.h"

#include <algorithm>
#include <climits>

#include "tui/group.h"
#include "tui/program.h"
#include "tui/render_internal.h"

namespace {

// Names the one view whose writes currently reach the screen, with its global origin and clip.
RenderTarget gTarget;
TCommandSet gCommands;
// Raised by setCommands() and lowered by takeCommandSetChanged().
bool gCommandsChanged = false;

void invalidateScreen() {
  if (TProgram::application) TProgram::application->invalidate();
}

}  // namespace

const RenderTarget& renderTarget() { return gTarget; }

void renderView(TView& view, TScreenBuffer& screen, TPoint origin, const TRect& clip) {
  if (clip.isEmpty()) return;
  // Saved and restored because draw() may render further views through this function, after which
  // the outer view must get its own target back.
  const RenderTarget saved = gTarget;
  gTarget = RenderTarget{&screen, &view, origin, clip};
  view.draw();
  gTarget = saved;
}

TView::TView(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
}

TView::~TView() {
  // Leaves the owner's list so that it keeps no pointer to a destroyed view.
  if (owner) owner->remove(this);
}

TRect TView::getBounds() const { return TRect(origin, origin + size); }

TRect TView::getExtent() const { return TRect(TPoint{}, size); }

// Intersects in global coordinates and then moves the result back to local ones. A view 10 wide at
// x = 3 in an 8 wide owner at 0 covers 3 to 13, is cut to 3 to 8, and yields local 0 to 5.
// Overlapping siblings are not considered.
TRect TView::getClipRect() const {
  const TPoint global = makeGlobal(TPoint{});
  TRect clip(global, global + size);
  for (const TView* o = owner; o; o = o->owner) {
    const TPoint g = o->makeGlobal(TPoint{});
    clip.intersect(TRect(g, g + o->size));
  }
  if (clip.isEmpty()) return TRect();
  clip.move(-global.x, -global.y);
  return clip;
}

void TView::changeBounds(const TRect& bounds) {
  origin = bounds.a;
  size = bounds.b - bounds.a;
  drawView();
}

void TView::locate(TRect& bounds) {
  TPoint min, max;
  sizeLimits(min, max);
  // The top left corner stays put and the adjusted size is written back to the caller. The inner
  // max keeps the range valid if the minimum exceeds the maximum; the minimum then wins.
  bounds.b.x = bounds.a.x + std::clamp(bounds.b.x - bounds.a.x, min.x, std::max(min.x, max.x));
  bounds.b.y = bounds.a.y + std::clamp(bounds.b.y - bounds.a.y, min.y, std::max(min.y, max.y));
  if (bounds != getBounds()) changeBounds(bounds);
}

void TView::sizeLimits(TPoint& min, TPoint& max) {
  min = TPoint{0, 0};
  max = owner ? owner->size : TPoint{INT_MAX, INT_MAX};
}

void TView::calcBounds(TRect& bounds, TPoint delta) {
  bounds = getBounds();
  if (!owner) return;
  const TPoint s = owner->size;
  if (growMode & gfGrowRel) {
    // The owner already has its new size here, so the old one is found by subtracting the change.
    const TPoint old = s - delta;
    auto scale = [](int v, int now, int before) {
      // Adding half the divisor rounds to the nearest cell: edge 30 in an owner growing from 80 to
      // 100 gives (3000 + 40) / 80 = 38. An old size of zero or less leaves the edge alone.
      return before <= 0 ? v : (v * now + before / 2) / before;
    };
    bounds.a.x = scale(bounds.a.x, s.x, old.x);
    bounds.b.x = scale(bounds.b.x, s.x, old.x);
    bounds.a.y = scale(bounds.a.y, s.y, old.y);
    bounds.b.y = scale(bounds.b.y, s.y, old.y);
  } else {
    // Both flags of an axis together move the view; the high one alone stretches it.
    if (growMode & gfGrowLoX) bounds.a.x += delta.x;
    if (growMode & gfGrowHiX) bounds.b.x += delta.x;
    if (growMode & gfGrowLoY) bounds.a.y += delta.y;
    if (growMode & gfGrowHiY) bounds.b.y += delta.y;
  }
  TPoint min, max;
  sizeLimits(min, max);
  // Only the minimum is enforced, by pushing out the right or bottom edge.
  bounds.b.x = bounds.a.x + std::max(bounds.b.x - bounds.a.x, min.x);
  bounds.b.y = bounds.a.y + std::max(bounds.b.y - bounds.a.y, min.y);
}

void TView::moveTo(int x, int y) {
  TRect r(TPoint{x, y}, TPoint{x + size.x, y + size.y});
  changeBounds(r);
}

void TView::growTo(int x, int y) {
  TRect r(origin, TPoint{origin.x + x, origin.y + y});
  // Here x and y are a size, and locate() applies the size limits, which moveTo() bypasses.
  locate(r);
}

TPoint TView::makeGlobal(TPoint source) const {
  for (const TView* v = this; v; v = v->owner) source += v->origin;
  return source;
}

TPoint TView::makeLocal(TPoint source) const {
  for (const TView* v = this; v; v = v->owner) source -= v->origin;
  return source;
}

bool TView::mouseInView(TPoint mouse) const { return getExtent().contains(makeLocal(mouse)); }

bool TView::containsMouse(const TEvent& event) const {
  return (state & sfVisible) && mouseInView(event.mouse.where);
}

void TView::draw() {
  TDrawBuffer b;
  b.moveChar(0, ' ', static_cast<uchar>(getColor(1)), size.x);
  writeLine(0, 0, size.x, size.y, b);
}

void TView::drawView() {
  if (exposed()) invalidateScreen();
}

bool TView::exposed() const {
  const TView* v = this;
  // Every view on the way up must be visible except the root, which must be the application
  // itself. A tree that is not inserted anywhere is therefore never exposed.
  for (; v->owner; v = v->owner) {
    if (!(v->state & sfVisible)) return false;
  }
  return v == TProgram::application;
}

void TView::writeBuf(int x, int y, int w, int h, const TScreenCell* buf) {
  // A write outside the view's own rendering cannot go to the screen, so it becomes a request for
  // a repaint.
  if (gTarget.view != this || !gTarget.screen) {
    drawView();
    return;
  }
  for (int row = 0; row < h; ++row) {
    const int gy = gTarget.origin.y + y + row;
    for (int col = 0; col < w; ++col) {
      const TPoint g{gTarget.origin.x + x + col, gy};
      // Both the clip and the target position are global. Cells outside are skipped, so callers
      // may write past their edges.
      if (gTarget.clip.contains(g)) gTarget.screen->at(g.x, g.y) = buf[row * w + col];
    }
  }
}

void TView::writeBuf(int x, int y, int w, int h, const TDrawBuffer& buf) {
  w = std::min(w, TDrawBuffer::kMaxWidth);
  for (int row = 0; row < h; ++row) writeBuf(x, y + row, w, 1, buf.data() + row * w);
}

void TView::writeLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
  w = std::min(w, TDrawBuffer::kMaxWidth);
  // Repeats the same buffer row h times, whereas writeBuf() above steps to the next w cells for
  // each row.
  for (int row = 0; row < h; ++row) writeBuf(x, y + row, w, 1, buf.data());
}

const TPalette& TView::getPalette() const {
  static const TPalette empty;
  return empty;
}

TAttrPair TView::getColor(ushort color) const {
  const uchar lo = mapColor(static_cast<uchar>(color & 0xFF));
  // A zero high byte means that no second colour is wanted and stays 0 instead of mapping to the
  // error colour. 0x0301 maps index 1 into the low byte and 3 into the high byte.
  const uchar hi = (color >> 8) ? mapColor(static_cast<uchar>(color >> 8)) : 0;
  return static_cast<TAttrPair>((hi << 8) | lo);
}

// Each palette turns the index into one for the next owner: if entry 2 holds 5, the owner is asked
// for its entry 5. Views with an empty palette pass the index on. Palettes count from 1, so 0 or
// an index past the end gives the error colour.
uchar TView::mapColor(uchar index) const {
  int color = index;
  for (const TView* v = this; v; v = v->owner) {
    if (color == 0) return kErrorAttr;
    const TPalette& p = v->getPalette();
    if (p.empty()) continue;
    if (color > p.size()) return kErrorAttr;
    color = p[color];
  }
  return color == 0 ? kErrorAttr : static_cast<uchar>(color);
}

void TView::setCursor(int x, int y) {
  if (cursor.x != x || cursor.y != y) {
    cursor = TPoint{x, y};
    drawView();
  }
}

void TView::showCursor() { setState(sfCursorVis, true); }

void TView::handleEvent(TEvent& event) {
  if (event.what == evMouseDown && (options & ofSelectable) && !(state & sfSelected) &&
      !(state & sfDisabled)) {
    select();
    // Without ofFirstClick the click that selects a view does nothing else: a subclass that calls
    // this first then sees evNothing.
    if (!(options & ofFirstClick)) clearEvent(event);
  }
}

void TView::clearEvent(TEvent& event) {
  event.what = evNothing;
  // Records who consumed the event; message() returns this pointer to the sender.
  event.message.infoPtr = this;
}

void TView::getEvent(TEvent& event) {
  if (TProgram::application) {
    TProgram::application->getEvent(event);
  } else {
    event = TEvent{};
  }
}

void TView::putEvent(TEvent& event) {
  if (TProgram::application) TProgram::application->putEvent(event);
}

// Waits for an event in the mask and drops all others, keys included. False means the button was
// released, with evMouseUp left in event, or input ended, with evNothing.
bool TView::mouseEvent(TEvent& event, ushort mask) {
  for (;;) {
    getEvent(event);
    if (event.what == evNothing) {
      if (!TProgram::application || TProgram::application->inputEnded()) return false;
      continue;
    }
    if (event.what & (mask | evMouseUp)) return event.what != evMouseUp;
  }
}

void TView::dragView(TEvent& event, uchar mode, const TRect& limits, TPoint minSize,
                     TPoint maxSize) {
  auto place = [&](TPoint newOrigin, TPoint newSize) {
    newSize.x = std::clamp(newSize.x, minSize.x, std::max(minSize.x, maxSize.x));
    newSize.y = std::clamp(newSize.y, minSize.y, std::max(minSize.y, maxSize.y));
    // Keeps at least one cell inside the limits: width 20 within 0 to 80 allows x from -19 to 79.
    // dmLimitLoX raises the lower end to 0 and dmLimitHiX lowers the upper end to 60. The high
    // limits come last and win if the view is larger than the area.
    newOrigin.x = std::clamp(newOrigin.x, limits.a.x - newSize.x + 1, limits.b.x - 1);
    newOrigin.y = std::clamp(newOrigin.y, limits.a.y - newSize.y + 1, limits.b.y - 1);
    if (mode & dmLimitLoX) newOrigin.x = std::max(newOrigin.x, limits.a.x);
    if (mode & dmLimitLoY) newOrigin.y = std::max(newOrigin.y, limits.a.y);
    if (mode & dmLimitHiX) newOrigin.x = std::min(newOrigin.x, limits.b.x - newSize.x);
    if (mode & dmLimitHiY) newOrigin.y = std::min(newOrigin.y, limits.b.y - newSize.y);
    changeBounds(TRect(newOrigin, newOrigin + newSize));
  };
  if (event.what != evMouseDown || !owner) return;
  setState(sfDragging, true);
  if (mode & dmDragMove) {
    // Keeps the grabbed cell under the mouse: origin 10 pressed at 13 gives -3, so a mouse at 20
    // puts the origin at 17.
    const TPoint offset = origin - owner->makeLocal(event.mouse.where);
    while (mouseEvent(event, evMouseMove | evMouseAuto)) {
      place(owner->makeLocal(event.mouse.where) + offset, size);
    }
  } else {
    // The same idea for the size: width 20 pressed at 29 gives -9, so a mouse at 35 makes it 26
    // wide.
    const TPoint offset = size - owner->makeLocal(event.mouse.where);
    while (mouseEvent(event, evMouseMove | evMouseAuto)) {
      place(origin, owner->makeLocal(event.mouse.where) + offset);
    }
  }
  setState(sfDragging, false);
}

ushort TView::dataSize() { return 0; }

void TView::getData(void*) {}

void TView::setData(const void*) {}

bool TView::valid(ushort) { return true; }

void TView::setState(ushort aState, bool enable) {
  const ushort before = state;
  if (enable) {
    state |= aState;
  } else {
    state &= static_cast<ushort>(~aState);
  }
  // Without an owner the bit is merely recorded; there is no focus to pass on and nothing to
  // repaint.
  if (!owner) return;
  if ((aState & sfVisible) && before != state) {
    // A hidden view must not stay current. If selectNext() finds no other view, this one is still
    // current and the owner is left with none.
    if (!enable && owner->current == this) owner->selectNext(true);
    if (!enable && owner->current == this) owner->setCurrent(nullptr);
    if (enable && !owner->current && (options & ofSelectable)) owner->setCurrent(this);
  }
  if ((aState & sfFocused) && before != state) {
    message(owner, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
  }
  invalidateScreen();
}

void TView::select() {
  if (!(options & ofSelectable) || !owner) return;
  // Raised before it becomes current.
  if (options & ofTopSelect) makeFirst();
  owner->setCurrent(this);
}

void TView::focus() {
  if (owner) owner->focus();
  select();
}

ushort TView::execute() { return cmCancel; }

void TView::endModal(ushort command) {
  TView* top = TopView();
  // Passes the request to the nearest modal view above. The test against this stops the recursion
  // when the view is itself the modal one.
  if (top && top != this) top->endModal(command);
}

ushort TView::getHelpCtx() { return (state & sfDragging) ? hcDragging : helpCtx; }

TView* TView::TopView() {
  for (TView* v = this; v; v = v->owner) {
    if (v->state & sfModal) return v;
  }
  // This may be null when no application exists, so callers check the result.
  return TProgram::application;
}

void TView::makeFirst() {
  // The back of the order is the front of the screen.
  if (!owner || owner->zOrder().empty() || owner->zOrder().back() == this) return;
  owner->moveInZOrder(this, owner->zOrder().back());
}

void TView::putInFrontOf(TView* target) {
  if (owner && target != this) owner->moveInZOrder(this, target);
}

// The set covers only 0 to 255; higher commands cannot be disabled.
bool TView::commandEnabled(ushort command) { return command > 255 || gCommands.has(command); }

void TView::enableCommands(const TCommandSet& commands) {
  // Works on a copy so that setCommands() can compare old and new and stay quiet when nothing
  // changed.
  TCommandSet next = gCommands;
  next.enableCmd(commands);
  setCommands(next);
}

void TView::disableCommands(const TCommandSet& commands) {
  TCommandSet next = gCommands;
  next.disableCmd(commands);
  setCommands(next);
}

void TView::enableCommand(ushort command) {
  TCommandSet next = gCommands;
  next.enableCmd(command);
  setCommands(next);
}

void TView::disableCommand(ushort command) {
  TCommandSet next = gCommands;
  next.disableCmd(command);
  setCommands(next);
}

void TView::getCommands(TCommandSet& commands) { commands = gCommands; }

void TView::setCommands(const TCommandSet& commands) {
  if (commands == gCommands) return;
  gCommands = commands;
  gCommandsChanged = true;
  invalidateScreen();
}

bool TView::takeCommandSetChanged() {
  const bool changed = gCommandsChanged;
  // Reading lowers the flag, so several changes between two calls are reported as one.
  gCommandsChanged = false;
  return changed;
}

void TView::resetCommands() {
  TCommandSet all;
  for (int c = 0; c < 256; ++c) all.enableCmd(static_cast<ushort>(c));
  for (ushort c : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) all.disableCmd(c);
  // Assigned directly, so the starting state does not count as a change.
  gCommands = all;
  gCommandsChanged = false;
}

TView* message(TView* receiver, ushort what, ushort command, void* infoPtr) {
  if (!receiver) return nullptr;
  TEvent event = messageEvent(what, command, infoPtr);
  receiver->handleEvent(event);
  // The cast relies on clearEvent() having stored a TView pointer. An event nobody cleared yields
  // null.
  if (event.what == evNothing) return static_cast<TView*>(event.message.infoPtr);
  return nullptr;
}
