#pragma once

#include <vector>

#include "tui/view.h"

// A view made of subviews. The group owns its subviews and destroys them with itself.
//
// Two orders are kept: the z-order (drawing back to front; mouse events go to the frontmost view
// under the pointer) and the insertion order (Tab order, selectNext, and the layout of the transfer
// record that setData/getData walk). insert() puts a view in front of all others and last in
// insertion order; selecting a view with ofTopSelect brings it to the front without changing its
// place in the insertion order.
//
// Event routing: mouse events go to the frontmost visible subview under the pointer (a click on a
// selectable view selects it first and is only passed on with ofFirstClick); keyboard and command
// events go first to subviews with ofPreProcess, then to the current subview, then to subviews
// with ofPostProcess (`phase` tells a receiver which pass it is in); broadcasts go to every
// subview. A view only gets the events of its eventMask.
class TGroup : public TView {
 public:
  enum Phase { phFocused, phPreProcess, phPostProcess };

  explicit TGroup(const TRect& bounds);
  ~TGroup() override;

  // Takes ownership; a view with ofCenterX/ofCenterY is centred in the group.
  void insert(TView* p);
  // As insert, but placed directly behind target in the z-order (in front of all when null).
  void insertBefore(TView* p, TView* target);
  // Takes the view out without destroying it; the caller owns it again.
  void remove(TView* p);
  // Takes the view out and destroys it.
  void destroy(TView* p);

  // Subviews in insertion order.
  const std::vector<TView*>& subviews() const { return inserted_; }
  // Subviews back to front.
  const std::vector<TView*>& zOrder() const { return zOrder_; }

  // Makes the next (or previous) selectable visible subview in insertion order current.
  void selectNext(bool forwards);
  // Makes p (a subview or null) the current subview: the old one loses sfSelected/sfFocused, the
  // new one gets sfSelected, and sfFocused when the group is focused.
  void setCurrent(TView* p);

  // Runs p modally: inserts it when it has no owner, makes it current, runs its execute() loop
  // until endModal and returns the command that ended it, then takes it out again if it was
  // inserted here. The caller keeps ownership of a view it passed without owner. While it runs,
  // only p (and the status line) receive events; the program's idle step keeps running.
  ushort execView(TView* p);
  // The modal loop: getEvent/handleEvent until endModal, repeated while valid(command) refuses.
  ushort execute() override;
  void endModal(ushort command) override;

  void draw() override;
  void handleEvent(TEvent& event) override;
  void changeBounds(const TRect& bounds) override;
  ushort dataSize() override;
  void getData(void* rec) override;
  void setData(const void* rec) override;
  bool valid(ushort command) override;
  void setState(ushort aState, bool enable) override;
  ushort getHelpCtx() override;
  // Re-centres subviews with ofCenterX/ofCenterY (after the group changed size).
  void centreSubviews();

  TView* current = nullptr;
  Phase phase = phFocused;
  ushort endState = 0;

  // Used by TView::makeFirst/putInFrontOf: p goes directly in front of target (to the back when
  // target is null).
  void moveInZOrder(TView* p, TView* target);

 private:
  void centre(TView* p);
  void routeFocused(TEvent& event);
  void routeMouse(TEvent& event);

  std::vector<TView*> inserted_;
  std::vector<TView*> zOrder_;
};
