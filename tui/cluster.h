#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tui/sitem.h"
#include "tui/view.h"

// A group of items shown in columns of size.y rows (the first column first), each as a marker and
// its text (" [X] 1", " (•) AM"). One item has the item cursor. Up/Down move it (wrapping),
// Left/Right move it to the neighbouring column; Space presses the item under it; a click
// presses the item clicked; Alt+an item's hot letter (or the bare letter when the focused
// control takes no text) moves to and presses that item. The value is one 16-bit word in the
// transfer record (dataSize 2). Colours: dialog palette entries 16 (normal), 17 (the cursor's item
// while focused) and 18 (hot letter).
class TCluster : public TView {
 public:
  // Takes ownership of the item chain and destroys it once its texts are copied.
  TCluster(const TRect& bounds, TSItem* aStrings);

  void handleEvent(TEvent& event) override;
  ushort dataSize() override;
  void getData(void* rec) override;
  void setData(const void* rec) override;

  // Whether item is drawn marked; what pressing (and moving to, for radio buttons) does.
  virtual bool mark(int item) = 0;
  virtual void press(int item) = 0;
  virtual void movedTo(int item);

  ushort value = 0;
  int sel = 0;

  int itemCount() const { return static_cast<int>(strings_.size()); }
  const std::string& itemText(int item) const { return strings_[static_cast<std::size_t>(item)]; }

 protected:
  // Draws every item with the marker frame (" [ ] ") and the mark character.
  void drawBox(std::string_view icon, char marker);

 private:
  int column(int item) const;
  int findItem(TPoint local) const;
  void moveSel(int item);
  void pressItem(int item);

  std::vector<std::string> strings_;
};

// Check boxes: item i is bit i of the value; pressing toggles it.
class TCheckBoxes : public TCluster {
 public:
  using TCluster::TCluster;

  void draw() override;
  bool mark(int item) override;
  void press(int item) override;
};

// Radio buttons: the value is the number of the one pressed item; moving the cursor presses.
class TRadioButtons : public TCluster {
 public:
  using TCluster::TCluster;

  void draw() override;
  bool mark(int item) override;
  void press(int item) override;
  void movedTo(int item) override;
  void setData(const void* rec) override;
};
