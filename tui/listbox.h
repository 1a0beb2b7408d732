#pragma once

#include <string>

#include "tui/listviewer.h"

class TCollection;

// The transfer record of a list box: its list and the number of its focused item.
struct TListBoxRec {
  TCollection* items;
  short selection;
};

// A list viewer of the text items of a collection. The collection is not owned: whoever gave it
// (newList or setData) keeps it alive while the list box shows it and destroys it afterwards.
// Its transfer record is a TListBoxRec.
class TListBox : public TListViewer {
 public:
  TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);

  std::string getText(int item, int maxLen) override;
  // Shows another collection (null: none), the focus on its first item.
  virtual void newList(TCollection* aList);
  TCollection* list() const { return items_; }

  ushort dataSize() override;
  void getData(void* rec) override;
  void setData(const void* rec) override;

 private:
  TCollection* items_ = nullptr;
};
