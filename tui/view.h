#pragma once

#include "terminal/event.h"
#include "terminal/geometry.h"
#include "terminal/keys.h"
#include "terminal/screencell.h"
#include "terminal/types.h"
#include "tui/commands.h"
#include "tui/commandset.h"
#include "tui/drawbuffer.h"
#include "tui/palette.h"
#include "tui/viewflags.h"

class TGroup;

// A rectangle of the screen that draws itself and answers events. Every view belongs to at most
// one owner group, which destroys it; views are not copyable.
//
// Drawing: the program composes the whole screen from the view tree, back to front, and sends the
// terminal only the cells that changed. drawView() asks for that; the program then calls draw()
// of every visible view, in which the view fills its whole extent through writeBuf/writeLine
// (clipped to the view and its owners). Writes outside draw() only ask for a redraw. Colours are
// palette indices resolved by getColor through the palette chain up to the program
// (tui/palette.h).
//
// Events: see TGroup for how they are routed. A handler that consumes an event calls clearEvent;
// whatever it leaves goes on to the next receiver.
class TView {
 public:
  explicit TView(const TRect& bounds);
  virtual ~TView();
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;

  // Geometry, in the owner's coordinates (getBounds) or the view's own (getExtent: (0,0)-size).
  TRect getBounds() const;
  TRect getExtent() const;
  // The part of the extent that is not cut off by the owners' extents, in own coordinates.
  TRect getClipRect() const;
  virtual void changeBounds(const TRect& bounds);
  // changeBounds with the size kept within sizeLimits.
  void locate(TRect& bounds);
  virtual void sizeLimits(TPoint& min, TPoint& max);
  // The new bounds after the owner's size changed by delta, following growMode.
  virtual void calcBounds(TRect& bounds, TPoint delta);
  void moveTo(int x, int y);
  void growTo(int x, int y);
  TPoint makeGlobal(TPoint source) const;
  TPoint makeLocal(TPoint source) const;
  // Whether the screen point lies in the view.
  bool mouseInView(TPoint mouse) const;
  bool containsMouse(const TEvent& event) const;

  // Drawing.
  virtual void draw();
  void drawView();
  // Whether the view is visible and inserted into the running program.
  bool exposed() const;
  // A w x h block of cells from buf (row after row).
  void writeBuf(int x, int y, int w, int h, const TScreenCell* buf);
  void writeBuf(int x, int y, int w, int h, const TDrawBuffer& buf);
  // The first w cells of buf on each of the rows y .. y+h-1.
  void writeLine(int x, int y, int w, int h, const TDrawBuffer& buf);
  // The view's own palette; the default is empty (indices pass to the owner).
  virtual const TPalette& getPalette() const;
  // The attribute of palette index color, looked up through the chain of palettes; a word with an
  // index in each byte gives an attribute pair (low: normal, high: highlighted) for moveCStr.
  TAttrPair getColor(ushort color) const;
  uchar mapColor(uchar index) const;

  // The text cursor, shown at `cursor` while the view has sfCursorVis and the focus (a block
  // with sfCursorIns).
  void setCursor(int x, int y);
  void showCursor();

  // Events.
  virtual void handleEvent(TEvent& event);
  void clearEvent(TEvent& event);
  // The program's next event (it waits, running idle, until there is one).
  virtual void getEvent(TEvent& event);
  // Queues an event for the program's next getEvent.
  virtual void putEvent(TEvent& event);
  // Waits for the next event of the mask or the button's release, dropping all others (mouse
  // tracking); false on the release (evMouseUp) or when the input has ended.
  bool mouseEvent(TEvent& event, ushort mask);
  // Moves (dmDragMove) or resizes (dmDragGrow) the view with the mouse while the button pressed
  // in `event` is held: at least one cell stays inside limits (the dmLimit bits of dragMode keep
  // whole edges inside), the size within minSize..maxSize.
  void dragView(TEvent& event, uchar mode, const TRect& limits, TPoint minSize, TPoint maxSize);

  // Transfer records: dataSize bytes of a packed record, read by setData and filled by getData.
  virtual ushort dataSize();
  virtual void getData(void* rec);
  virtual void setData(const void* rec);
  // Whether the view allows the command (cmValid: constructed soundly; cmQuit etc.: may close).
  virtual bool valid(ushort command);

  // State.
  virtual void setState(ushort aState, bool enable);
  bool getState(ushort aState) const { return (state & aState) == aState; }
  void select();
  void focus();
  // Modal execution (see TGroup::execView); a plain view returns cmCancel at once.
  virtual ushort execute();
  virtual void endModal(ushort command);
  virtual ushort getHelpCtx();
  // The innermost modal view the view is in (the program when none).
  TView* TopView();
  // Brings the view in front of its siblings / directly in front of target (nullptr: to the back).
  void makeFirst();
  void putInFrontOf(TView* target);

  // The program's current command set. A change reaches the menus and the status line at once
  // (they draw from it) and is broadcast as cmCommandSetChanged before the next screen update.
  static bool commandEnabled(ushort command);
  static void enableCommands(const TCommandSet& commands);
  static void disableCommands(const TCommandSet& commands);
  static void enableCommand(ushort command);
  static void disableCommand(ushort command);
  static void getCommands(TCommandSet& commands);
  static void setCommands(const TCommandSet& commands);
  // Whether the set changed since the last call; clears the mark.
  static bool takeCommandSetChanged();
  // The set a new program starts with: every command except cmZoom, cmClose, cmResize, cmNext and
  // cmPrev, which windows enable while they are selected.
  static void resetCommands();

  static constexpr TPoint kShadowSize{2, 1};

  // Public fields, as the views' users set them.
  TGroup* owner = nullptr;
  TPoint origin;
  TPoint size;
  TPoint cursor;
  uchar growMode = 0;
  uchar dragMode = dmLimitLoY;
  ushort helpCtx = hcNoContext;
  ushort state = sfVisible;
  ushort options = 0;
  ushort eventMask = evMouseDown | evKeyDown | evCommand;
};

// Sends an event of class `what` with the command and infoPtr to receiver's handleEvent. Returns
// the view that consumed it (the event's infoPtr after handling, by convention the answering view)
// or nullptr when nobody did.
TView* message(TView* receiver, ushort what, ushort command, void* infoPtr);
