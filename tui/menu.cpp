/*
 * Builds and frees the tree of items and menus. The operators only relink nodes, so what they join
 * must come from new, because a TMenu later deletes each item in its chain and each item deletes
 * its sub-menu.
 */
#include "tui/menu.h"

TMenuItem::TMenuItem(std::string_view aName, ushort aCommand, ushort aKeyCode, ushort aHelpCtx,
                     std::string_view aParam, TMenuItem* aNext)
    : next(aNext),
      name(aName),
      command(aCommand),
      keyCode(aKeyCode),
      helpCtx(aHelpCtx),
      param(aParam) {}

TMenuItem::TMenuItem(std::string_view aName, ushort aKeyCode, TMenu* aSubMenu, ushort aHelpCtx,
                     TMenuItem* aNext)
    : next(aNext), name(aName), keyCode(aKeyCode), helpCtx(aHelpCtx), subMenu(aSubMenu) {}

TMenuItem::TMenuItem() = default;

// Leaves next alone: the TMenu holding the chain frees the followers.
TMenuItem::~TMenuItem() { delete subMenu; }

void TMenuItem::append(TMenuItem* item) {
  TMenuItem* last = this;
  while (last->next) last = last->next;
  last->next = item;
}

TMenu::TMenu(TMenuItem& itemList) : items(&itemList), deflt(&itemList) {}

TMenu::~TMenu() {
  for (TMenuItem* item = items; item;) {
    // Read first, since the delete frees the link.
    TMenuItem* following = item->next;
    delete item;
    item = following;
  }
}

TSubMenu::TSubMenu(std::string_view aName, ushort aKeyCode, ushort aHelpCtx)
    : TMenuItem(aName, aKeyCode, new TMenu(), aHelpCtx) {}

TMenuItem& newLine() { return *new TMenuItem(); }

TSubMenu& operator+(TSubMenu& s, TMenuItem& i) {
  // After File + Windows the walk from File ends at Windows, so a further item lands in the
  // Windows menu. The last item of the chain must have a sub-menu.
  TMenuItem* last = &s;
  while (last->next) last = last->next;
  TMenu* menu = last->subMenu;
  if (!menu->items) {
    menu->items = &i;
    menu->deflt = &i;
  } else {
    menu->items->append(&i);
  }
  return s;
}

TSubMenu& operator+(TSubMenu& s1, TSubMenu& s2) {
  s1.append(&s2);
  return s1;
}

TMenuItem& operator+(TMenuItem& i1, TMenuItem& i2) {
  i1.append(&i2);
  return i1;
}
