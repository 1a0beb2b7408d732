/*
 * Keeps a set of subviews in two lists, one for stacking and one for insertion order, and passes
 * drawing, events, state changes and data transfer on to them. Both lists hold the same views at
 * all times, and a view's owner pointer is set and cleared together with its membership. Keys and
 * commands follow the current subview, mouse events the stacking order, broadcasts the insertion
 * order. execView wraps execute: it saves current view and commands, runs the loop until endModal
 * sets endState and valid agrees, then restores them.
 */
#include "tui/group.h"

#include <algorithm>

#include "tui/program.h"
#include "tui/render_internal.h"

namespace {

bool canSelect(const TView* v) {
  return (v->options & ofSelectable) && (v->state & sfVisible) && !(v->state & sfDisabled);
}

// A disabled view is cut off from mouse, keys and commands but still gets broadcasts.
void handleBy(TView* p, TEvent& event) {
  if (!p) return;
  if ((p->state & sfDisabled) && (event.what & (evMouse | evKeyDown | evCommand))) return;
  if (event.what & p->eventMask) p->handleEvent(event);
}

}  // namespace

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  options |= ofSelectable;
  eventMask = 0xFFFF;
}

TGroup::~TGroup() {
  // Each subview leaves both lists and loses its owner before it is deleted, so its destructor
  // finds no link back to this half-dismantled group.
  current = nullptr;
  while (!inserted_.empty()) {
    TView* p = inserted_.back();
    inserted_.pop_back();
    zOrder_.erase(std::find(zOrder_.begin(), zOrder_.end(), p));
    p->owner = nullptr;
    delete p;
  }
}

void TGroup::insert(TView* p) { insertBefore(p, nullptr); }

void TGroup::insertBefore(TView* p, TView* target) {
  if (!p || p == this) return;
  // Also covers a view already in this group: it is taken out first, so it never appears twice,
  // and it becomes last in insertion order.
  if (p->owner) p->owner->remove(p);
  p->owner = this;
  inserted_.push_back(p);
  // A null or unknown target gives end(), the front. With [A, B] back to front and target B the
  // result is [A, p, B].
  auto at = std::find(zOrder_.begin(), zOrder_.end(), target);
  zOrder_.insert(at, p);
  centre(p);
  if (canSelect(p) && (!current || (p->options & ofTopSelect))) setCurrent(p);
  drawView();
}

void TGroup::remove(TView* p) {
  auto it = std::find(inserted_.begin(), inserted_.end(), p);
  if (it == inserted_.end()) return;
  // The successor is the frontmost selectable view that remains; if there is none, current stays
  // null.
  if (current == p) {
    setCurrent(nullptr);
    for (auto z = zOrder_.rbegin(); z != zOrder_.rend(); ++z) {
      if (*z != p && canSelect(*z)) {
        setCurrent(*z);
        break;
      }
    }
  }
  inserted_.erase(it);
  zOrder_.erase(std::find(zOrder_.begin(), zOrder_.end(), p));
  p->owner = nullptr;
  p->state &= static_cast<ushort>(~(sfSelected | sfFocused | sfActive));
  drawView();
}

void TGroup::destroy(TView* p) {
  remove(p);
  delete p;
}

void TGroup::selectNext(bool forwards) {
  const int n = static_cast<int>(inserted_.size());
  if (n == 0) return;
  // The start lies just outside the list when nothing is current, so the first step lands on the
  // first or the last view.
  int start = -1;
  if (current) {
    start = static_cast<int>(std::find(inserted_.begin(), inserted_.end(), current) -
                             inserted_.begin());
  } else if (!forwards) {
    start = n;
  }
  for (int step = 1; step <= n; ++step) {
    int i = forwards ? start + step : start - step;
    // The second % is needed because -1 % n is negative in C++: with three views, stepping back
    // from index 0 gives -1, then 2.
    i = ((i % n) + n) % n;
    TView* p = inserted_[static_cast<std::size_t>(i)];
    if (p != current && canSelect(p)) {
      p->select();
      return;
    }
  }
}

void TGroup::setCurrent(TView* p) {
  if (current == p) return;
  TView* old = current;
  // current changes before any setState call, and the old view gives up its states before the new
  // one gets them, so two subviews do not hold the focus at once.
  current = p;
  if (old) {
    if (state & sfFocused) old->setState(sfFocused, false);
    old->setState(sfSelected, false);
  }
  if (p) {
    p->setState(sfSelected, true);
    if (state & sfFocused) p->setState(sfFocused, true);
  }
}

ushort TGroup::execView(TView* p) {
  if (!p) return cmCancel;
  TGroup* savedOwner = p->owner;
  TView* savedCurrent = current;
  TCommandSet savedCommands;
  getCommands(savedCommands);
  p->setState(sfModal, true);
  if (!savedOwner) insert(p);
  if (p->owner == this) {
    if (p->options & ofTopSelect) p->makeFirst();
    setCurrent(p);
  }
  const ushort result = p->execute();
  if (!savedOwner) remove(p);
  // The earlier view may have been removed during the loop, so its pointer is only compared with
  // the list, not followed. If it is gone, the present choice stands.
  if (std::find(inserted_.begin(), inserted_.end(), savedCurrent) != inserted_.end()) {
    setCurrent(savedCurrent);
  }
  p->setState(sfModal, false);
  setCommands(savedCommands);
  return result;
}

ushort TGroup::execute() {
  do {
    // endState 0 means "keep running", so a command of 0 cannot end the loop. When valid refuses,
    // the reset here starts another round.
    endState = 0;
    do {
      TEvent event;
      getEvent(event);
      // Exhausted input leaves without asking valid; a view that refuses to close would otherwise
      // loop for ever.
      if (event.what == evNothing && TProgram::application && TProgram::application->inputEnded()) {
        return this == TProgram::application ? cmQuit : cmCancel;
      }
      handleEvent(event);
    } while (endState == 0);
  } while (!valid(endState));
  return endState;
}

void TGroup::endModal(ushort command) {
  if (state & sfModal) {
    endState = command;
  } else {
    TView::endModal(command);
  }
}

void TGroup::draw() {
  const RenderTarget& target = renderTarget();
  // Rendering happens only when this group is the current target; a direct call goes through
  // drawView instead.
  if (target.view != this || !target.screen) {
    drawView();
    return;
  }
  TScreenBuffer& screen = *target.screen;
  // Origin and clip are copied because target is a reference, and rendering a subview, itself
  // possibly a group, sets up another target.
  const TPoint groupOrigin = target.origin;
  const TRect groupClip = target.clip;
  const std::vector<TView*> order = zOrder_;
  for (TView* p : order) {
    if (!(p->state & sfVisible)) continue;
    const TPoint o = groupOrigin + p->origin;
    TRect clip(o, o + p->size);
    clip.intersect(groupClip);
    renderView(*p, screen, o, clip);
    if (p->state & sfShadow) {
      const TPoint s = kShadowSize;
      // A strip on the right and one below, not overlapping. A 10 x 4 view at (5, 3) with a shadow
      // of (2, 1) gives (15, 4)-(17, 8) and (7, 7)-(15, 8). Only attributes change, so the text
      // beneath stays readable.
      const TRect parts[] = {
          TRect(o.x + p->size.x, o.y + s.y, o.x + p->size.x + s.x, o.y + p->size.y + s.y),
          TRect(o.x + s.x, o.y + p->size.y, o.x + p->size.x, o.y + p->size.y + s.y)};
      for (TRect part : parts) {
        part.intersect(groupClip);
        for (int y = part.a.y; y < part.b.y; ++y) {
          for (int x = part.a.x; x < part.b.x; ++x) screen.at(x, y).attr = kShadowAttr;
        }
      }
    }
  }
}

void TGroup::routeFocused(TEvent& event) {
  const std::vector<TView*> order = zOrder_;
  phase = phPreProcess;
  for (auto it = order.rbegin(); it != order.rend() && event.what != evNothing; ++it) {
    if ((*it)->options & ofPreProcess) handleBy(*it, event);
  }
  // A current view that also has ofPreProcess is offered the event a second time here if it left
  // it unhandled.
  phase = phFocused;
  if (event.what != evNothing) handleBy(current, event);
  phase = phPostProcess;
  for (auto it = order.rbegin(); it != order.rend() && event.what != evNothing; ++it) {
    if ((*it)->options & ofPostProcess) handleBy(*it, event);
  }
  phase = phFocused;
}

void TGroup::routeMouse(TEvent& event) {
  for (auto it = zOrder_.rbegin(); it != zOrder_.rend(); ++it) {
    if ((*it)->containsMouse(event)) {
      handleBy(*it, event);
      // The search ends at the frontmost view even if it ignored the event; views behind it get
      // nothing.
      return;
    }
  }
}

void TGroup::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evNothing) return;
  if (event.what & (evKeyDown | evCommand)) {
    routeFocused(event);
  } else if (event.what & evMouse) {
    routeMouse(event);
  } else if (event.what & evBroadcast) {
    const std::vector<TView*> copy = inserted_;
    for (TView* p : copy) {
      if (event.what == evNothing) break;
      handleBy(p, event);
    }
  }
}

void TGroup::changeBounds(const TRect& bounds) {
  const TPoint delta = (bounds.b - bounds.a) - size;
  origin = bounds.a;
  size = bounds.b - bounds.a;
  // Subview origins are relative to the group, so a pure move leaves them alone.
  if (delta.x != 0 || delta.y != 0) {
    for (TView* p : inserted_) {
      TRect r;
      p->calcBounds(r, delta);
      p->changeBounds(r);
    }
    centreSubviews();
  }
  drawView();
}

ushort TGroup::dataSize() {
  int total = 0;
  for (TView* p : inserted_) total += p->dataSize();
  return static_cast<ushort>(total);
}

void TGroup::getData(void* rec) {
  char* at = static_cast<char*>(rec);
  // Walks insertion order, as setData does, so raising a view does not shift the record. Two input
  // lines of length 8 and 10 sit at offsets 0 and 9 of 20 bytes.
  for (TView* p : inserted_) {
    p->getData(at);
    at += p->dataSize();
  }
}

void TGroup::setData(const void* rec) {
  const char* at = static_cast<const char*>(rec);
  for (TView* p : inserted_) {
    p->setData(at);
    at += p->dataSize();
  }
}

bool TGroup::valid(ushort command) {
  for (TView* p : inserted_) {
    if (!p->valid(command)) return false;
  }
  return true;
}

void TGroup::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  if (aState & (sfActive | sfDragging)) {
    // Active and dragging concern the whole window and go to all subviews; focus goes to the
    // current one alone.
    for (TView* p : inserted_) p->setState(aState & (sfActive | sfDragging), enable);
  }
  if ((aState & sfFocused) && current) current->setState(sfFocused, enable);
}

ushort TGroup::getHelpCtx() {
  ushort h = hcNoContext;
  if (current) h = current->getHelpCtx();
  if (h == hcNoContext) h = TView::getHelpCtx();
  return h;
}

void TGroup::centreSubviews() {
  for (TView* p : inserted_) centre(p);
}

void TGroup::centre(TView* p) {
  TPoint o = p->origin;
  // A view larger than the group starts at 0, so its top left corner stays visible.
  if (p->options & ofCenterX) o.x = std::max(0, (size.x - p->size.x) / 2);
  if (p->options & ofCenterY) o.y = std::max(0, (size.y - p->size.y) / 2);
  if (o != p->origin) p->moveTo(o.x, o.y);
}

void TGroup::moveInZOrder(TView* p, TView* target) {
  auto it = std::find(zOrder_.begin(), zOrder_.end(), p);
  if (it == zOrder_.end()) return;
  zOrder_.erase(it);
  if (!target) {
    zOrder_.insert(zOrder_.begin(), p);
  } else {
    auto t = std::find(zOrder_.begin(), zOrder_.end(), target);
    // [A, B, C] with p = A and target C becomes [B, C, A]; t + 1 is what puts p in front.
    zOrder_.insert(t == zOrder_.end() ? t : t + 1, p);
  }
  drawView();
}
