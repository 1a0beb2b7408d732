#pragma once

#include "tui/view.h"

// Options of TWindow::standardScrollBar.
inline constexpr ushort sbHorizontal = 0x0000;
inline constexpr ushort sbVertical = 0x0001;
inline constexpr ushort sbHandleKeyboard = 0x0002;

// A scroll bar: vertical when one column wide, horizontal otherwise. It holds a value between
// minVal and maxVal, shown by the position of the thumb between the two arrows. A click on an
// arrow steps by arStep, on the page area by pgStep (both repeat while the button is held), and
// dragging the thumb sets the value. With ofPostProcess (standardScrollBar's sbHandleKeyboard) it
// also answers the keys its focused window leaves: vertical Up/Down, PgUp/PgDn, Ctrl-PgUp/
// Ctrl-PgDn; horizontal Left/Right, Ctrl-Left/Ctrl-Right (a page), Home/End. Every change of the
// value is broadcast to the owner as cmScrollBarChanged (infoPtr: this bar); a click as
// cmScrollBarClicked. Colours: palette entries 4 (page area) and 5 (arrows and thumb) of a window
// or dialog.
class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);

  void draw() override;
  void handleEvent(TEvent& event) override;

  // Sets everything at once; the range is made sound (maxVal >= minVal, value within it).
  void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
  void setValue(int aValue);

  bool vertical() const { return size.x == 1; }
  // Cells along the bar, the arrows included.
  int length() const;
  // Position of the thumb along the bar (1 .. length()-2).
  int thumbPos() const;

  int value = 0;
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;

 private:
  enum class Part { kNone, kArrowBack, kArrowForward, kPageBack, kPageForward, kThumb };
  Part partAt(TPoint local) const;
  int valueAt(int pos) const;
  void step(Part part);
  void dragThumb(TEvent& event);
  bool handleKey(ushort keyCode);
};
