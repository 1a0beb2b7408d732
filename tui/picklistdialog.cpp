/*
 * Lays out a list dialog of fixed height and reads the choice back through the list box's transfer
 * record. The dialog owns the line collection and the list box only borrows it, so the constructor
 * hands it over and the destructor takes it back before it is destroyed.
 */
#include "tui/picklistdialog.h"

#include <algorithm>

#include "tui/button.h"
#include "tui/listbox.h"
#include "tui/scrollbar.h"
#include "tui/statictext.h"

TPickListDialog::TPickListDialog(short width, std::string_view aTitle, std::string_view heading,
                                 std::string_view actionText, const char* listText,
                                 std::initializer_list<std::string_view> others)
    : TDialog(TRect(0, 0, width + 7, 20), aTitle),
      listBox(nullptr),
      lines(std::make_unique<TLineCollection>(listText, width)) {
  options |= ofCentered;
  const int w = width;
  auto* bar = new TScrollBar(TRect(w + 3, 3, w + 4, 15));
  insert(bar);
  listBox = new TListBox(TRect(3, 3, w + 3, 15), 1, bar);
  insert(listBox);
  listBox->newList(lines.get());
  insert(new TStaticText(TRect(3, 2, w + 3, 3), heading));
  if (others.size() == 0) {
    // For w = 40, e is 10: the action button covers columns 10 to 19 and Cancel 26 to 35.
    const int e = (w - 19) / 2;
    insert(new TButton(TRect(e, 17, e + 10, 19), actionText, cmOK, bfDefault));
    insert(new TButton(TRect(w - e - 4, 17, w - e + 6, 19), "Cancel", cmCancel, bfNormal));
  } else {
    // Only two commands are left for extra buttons, so any entry after the second is ignored.
    const int count = static_cast<int>(std::min<std::size_t>(others.size(), 2));
    int x = (w + 7 - (24 + 16 * count)) / 2;
    insert(new TButton(TRect(x, 17, x + 10, 19), actionText, cmOK, bfDefault));
    x += 12;
    const ushort commands[] = {cmYes, cmNo};
    for (int i = 0; i < count; ++i) {
      insert(new TButton(TRect(x, 17, x + 14, 19), *(others.begin() + i), commands[i], bfNormal));
      x += 16;
    }
    insert(new TButton(TRect(x, 17, x + 10, 19), "Cancel", cmCancel, bfNormal));
  }
  listBox->select();
}

TPickListDialog::~TPickListDialog() {
  // Members are destroyed before the base class, so the list box must let go of the lines here or
  // it would point to a destroyed collection.
  listBox->newList(nullptr);
}

std::string TPickListDialog::selectedLine() {
  const int index = selectedIndex();
  if (index < 0) return {};
  return lines->at(static_cast<short>(index));
}

int TPickListDialog::selectedIndex() {
  TListBoxRec rec{};
  listBox->getData(&rec);
  // An empty list is caught by the last test, since even selection 0 is not below a count of 0.
  if (rec.items == nullptr || rec.selection < 0 || rec.selection >= rec.items->getCount()) {
    return -1;
  }
  return rec.selection;
}
