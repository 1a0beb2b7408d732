#pragma once

#include <string>
#include <string_view>

#include "terminal/types.h"

struct TMenu;

// One menu entry: a command item (name with ~hot~ letter, command, key, key text shown at the
// right), a sub-menu item (subMenu set, command 0) or a separator (empty name, see newLine).
// Items are chained through `next`. The menu view built from a tree owns the whole tree. A command
// item is greyed and cannot be chosen while its command is disabled (TView::commandEnabled).
struct TMenuItem {
  TMenuItem(std::string_view aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx,
            std::string_view aParam = {}, TMenuItem* aNext = nullptr);
  TMenuItem(std::string_view aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx,
            TMenuItem* aNext = nullptr);
  TMenuItem();  // a separator
  virtual ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  bool isSeparator() const { return name.empty(); }
  // Appends to the end of this item's chain.
  void append(TMenuItem* item);

  TMenuItem* next = nullptr;
  std::string name;
  ushort command = 0;
  ushort keyCode = 0;
  ushort helpCtx = 0;
  std::string param;  // key text, e.g. "Alt-X"
  TMenu* subMenu = nullptr;
};

// A list of items; owns them.
struct TMenu {
  TMenu() = default;
  explicit TMenu(TMenuItem& itemList);
  ~TMenu();
  TMenu(const TMenu&) = delete;
  TMenu& operator=(const TMenu&) = delete;

  TMenuItem* items = nullptr;
  TMenuItem* deflt = nullptr;  // the item highlighted when the menu opens
};

// A top-level title of the menu bar with its own item list, for the builder chains:
//   *new TSubMenu("~F~ile", kbAltF) + *new TMenuItem("~N~ew", cmNew, kbNoKey, hcNoContext) +
//       newLine() + *new TMenuItem("E~x~it", cmQuit, kbAltX, hcNoContext, "Alt-X") +
//   *new TSubMenu("~W~indows", kbAltW) + ...
// An item added after a TSubMenu goes into the last sub-menu of the chain.
struct TSubMenu : TMenuItem {
  TSubMenu(std::string_view aName, ushort aKeyCode, ushort aHelpCtx = 0);
};

// A new separator item.
TMenuItem& newLine();

// Appends the item to the menu of the chain's last sub-menu.
TSubMenu& operator+(TSubMenu& s, TMenuItem& i);
// Appends s2 to the chain of sub-menus.
TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2);
// Appends i2 to i1's chain of items.
TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2);
