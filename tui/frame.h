#pragma once

#include "tui/view.h"

// The border of a window, its first subview. It shows the window's title centred in the top line,
// the close icon "[■]" at the top left (wfClose), the window number and the zoom icon "[↑]" ("[↕]"
// when zoomed) at the top right (wfZoom), and the resize corner at the lower right (wfGrow). The
// active window's frame is double-lined, the others single. Mouse: close and zoom icons send
// cmClose/cmZoom to the window, dragging the top line moves the window (wfMove), dragging the
// lower-right corner resizes it (wfGrow). Colours: window palette entries 1 (passive frame),
// 2 (active frame) and 3 (icons).
class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void draw() override;
  void handleEvent(TEvent& event) override;
};
