/*
 * Holds what the bar and the boxes share: palette, help context and two searches. findHotKey goes
 * through the whole tree for a shortcut, while findItem looks only in this menu for a hot letter.
 */
#include "tui/menuview.h"

#include <cctype>

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParent)
    : TView(bounds), parentMenu(aParent), menu(aMenu) {
  eventMask |= evBroadcast;
}

TMenuView::~TMenuView() {
  if (ownsMenu_) delete menu;
}

const TPalette& TMenuView::getPalette() const {
  static const TPalette palette = TPalette::range(kAppMenuFirst, kMenuPaletteSize);
  return palette;
}

ushort TMenuView::getHelpCtx() {
  if (current) return current->helpCtx;
  return helpCtx;
}

namespace {

TMenuItem* findKeyIn(TMenu* m, ushort keyCode) {
  if (!m) return nullptr;
  for (TMenuItem* item = m->items; item; item = item->next) {
    if (item->isSeparator()) continue;
    // Only the items below are compared; the sub-menu item's own key is not.
    if (item->subMenu) {
      if (TMenuItem* found = findKeyIn(item->subMenu, keyCode)) return found;
    } else if (item->keyCode != 0 && item->keyCode == keyCode &&
               TView::commandEnabled(item->command)) {
      return item;
    }
  }
  return nullptr;
}

}  // namespace

TMenuItem* TMenuView::findHotKey(ushort keyCode) { return findKeyIn(menu, keyCode); }

// Disabled items match too, and the box refuses them when they are chosen.
TMenuItem* TMenuView::findItem(char c) {
  if (!menu || c == 0) return nullptr;
  // The cast matters because toupper is undefined for negative char values.
  const int wanted = std::toupper(static_cast<unsigned char>(c));
  for (TMenuItem* item = menu->items; item; item = item->next) {
    if (item->isSeparator()) continue;
    const char hot = hotKey(item->name);
    if (hot != 0 && std::toupper(static_cast<unsigned char>(hot)) == wanted) return item;
  }
  return nullptr;
}
