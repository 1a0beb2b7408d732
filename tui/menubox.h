#pragma once

#include "tui/menuview.h"

// A framed pop-up list of menu items, opened by the menu bar or by a sub-menu item of another box.
// Items show their names at the left and their key texts at the right; separators are lines.
// The box does not own its menu (the bar's tree does).
class TMenuBox : public TMenuView {
 public:
  // bounds: where it should open; it is sized to its items and kept inside the screen.
  TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParent);

  void draw() override;
  ushort execute() override;

  // How a box ended when it returned 0.
  enum class Exit { kClosed, kLeft, kRight, kCloseAll, kRepost };
  Exit exitReason = Exit::kClosed;

 private:
  static TRect sizeFor(const TRect& bounds, TMenu* aMenu);
  TMenuItem* itemAtRow(int y) const;
  int rowOf(const TMenuItem* item) const;
  void moveCurrent(bool forwards);
  // Opens the sub-menu of current; its result, or 0 when it closed.
  ushort openSubMenu();
};
