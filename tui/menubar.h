#pragma once

#include "tui/menuview.h"

class TMenuBox;

// The menu bar on the top line: the titles of its sub-menus, with their hot letters. F10 (cmMenu)
// highlights the first title; Alt+a title's hot letter opens that menu. In an open menu Up/Down
// move, Enter or the hot letter (either case) chooses an item or opens its sub-menu, Left/Right go
// to the neighbouring title, Esc closes one level. A click on a title opens it, on an item chooses
// it; a click elsewhere closes the menu. The keys of items (F2, Alt-X) work while the menu is
// closed. A chosen command is posted as an evCommand event.
class TMenuBar : public TMenuView {
 public:
  // Takes ownership of the tree.
  TMenuBar(const TRect& bounds, TSubMenu& aMenu);
  TMenuBar(const TRect& bounds, TMenu* aMenu);

  void draw() override;
  void handleEvent(TEvent& event) override;
  ushort execute() override;
  // Opens the menu with the given title first (null: only highlight the first title).
  void openOnRun(TMenuItem* title, bool dropDown);
  // Where the title of item starts on the bar.
  int titleColumn(const TMenuItem* item) const;

 private:
  TMenuItem* titleAt(int x) const;
  TMenuItem* neighbour(TMenuItem* item, bool forwards) const;

  TMenuItem* startTitle_ = nullptr;
  bool startOpen_ = false;
};
