/*
 * Feeds a TListViewer from a collection: getText() fetches each item when it is drawn, and
 * setData() goes through newList() and then sets the focus.
 */
#include "tui/listbox.h"

#include <cstring>
#include <string_view>

#include "tui/collection.h"

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {}

std::string TListBox::getText(int item, int maxLen) {
  if (items_ == nullptr || maxLen <= 0) return {};
  const char* text = items_->at(static_cast<short>(item));
  // Covers an item number for which the collection has no text.
  if (text == nullptr) return {};
  return std::string(std::string_view(text).substr(0, static_cast<std::size_t>(maxLen)));
}

void TListBox::newList(TCollection* aList) {
  items_ = aList;
  // Reset before setRange(), which redraws and would otherwise start from the old list's position.
  focused = 0;
  topItem = 0;
  setRange(aList != nullptr ? aList->getCount() : 0);
}

ushort TListBox::dataSize() { return sizeof(TListBoxRec); }

void TListBox::getData(void* rec) {
  TListBoxRec out{items_, static_cast<short>(focused)};
  std::memcpy(rec, &out, sizeof(out));
}

void TListBox::setData(const void* rec) {
  TListBoxRec in{};
  std::memcpy(&in, rec, sizeof(in));
  newList(in.items);
  // Must follow newList(), which puts the focus back on item 0; a selection out of range is
  // clamped here.
  focusItem(in.selection);
}
