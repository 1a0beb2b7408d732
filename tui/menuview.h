#pragma once

#include "tui/menu.h"
#include "tui/view.h"

// The common part of the menu bar and the pop-up menu boxes. A menu view owns its TMenu when it
// was built from one (see the constructors of TMenuBar). Palette (6 entries, the program's 2-7):
// 1 normal, 2 disabled, 3 hot letter, 4 selected, 5 selected disabled, 6 selected hot letter.
//
// Running it (execView, done by the program on cmMenu and by the bar on Alt+letter) returns the
// chosen command, or 0 when the menu was closed without a choice.
class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent);
  ~TMenuView() override;

  const TPalette& getPalette() const override;
  ushort getHelpCtx() override;
  // The item (anywhere in the tree) whose key is keyCode and whose command is enabled.
  TMenuItem* findHotKey(ushort keyCode);
  // The item of this menu whose hot letter is c (either case), among items that can be chosen.
  TMenuItem* findItem(char c);

  TMenuView* parentMenu;
  TMenu* menu;
  TMenuItem* current = nullptr;

 protected:
  bool ownsMenu_ = false;
};
