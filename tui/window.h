#pragma once

#include <string>
#include <string_view>

#include "tui/group.h"

class TFrame;
class TScrollBar;

enum : short { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };

// A framed, movable, resizable, closable and zoomable group on the desktop. The window's palette
// (8 entries): 1 frame passive, 2 frame active, 3 frame icons, 4 scroll bar page, 5 scroll bar
// arrows and thumb, 6 scroller normal text, 7 scroller selected text, 8 reserved.
// Keys: Tab/Shift-Tab move the focus through its selectable subviews. Commands: cmClose closes it
// (a modal window ends with cmCancel instead), cmZoom zooms it. While selected it is active
// (double frame) and enables cmClose/cmZoom/cmNext/cmPrev according to its flags.
class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, std::string_view title, short number);

  // Closes the window if valid(cmClose): takes it out of its owner and destroys it.
  virtual void close();
  // The title the frame shows, at most maxSize characters.
  virtual std::string getTitle(int maxSize);
  // Toggles between the bounds it had and the whole owner.
  virtual void zoom();
  // Creates a scroll bar on the right edge (sbVertical) or bottom edge (sbHorizontal) of the
  // frame, inserts it and returns it; sbHandleKeyboard lets it answer the keys while the window is
  // focused. The flags and TScrollBar are declared in tui/scrollbar.h.
  TScrollBar* standardScrollBar(ushort aOptions);

  const TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;
  void sizeLimits(TPoint& min, TPoint& max) override;

  uchar flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect zoomRect;
  short number;
  short palette = wpBlueWindow;
  TFrame* frame = nullptr;
  std::string title;

  static constexpr TPoint kMinWinSize{16, 6};
};
