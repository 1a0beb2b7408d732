/*
 * Runs the event loop of a full-screen text program. Events come from the queue of posted ones or
 * from the driver, pass the status line and go on to the views; the views are then drawn into a
 * buffer that is flushed to the driver. getEvent and step share nextEvent, which brings the screen
 * up to date before it waits, and fetchEvent deals with repaint, stop, resize and termination
 * itself. needsCompose_ joins both halves: changes set it and updateScreen clears it. The buffer
 * has the terminal's real size, while the views may be laid out for a larger one.
 */
#include "tui/program.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "terminal/ncursesdriver.h"
#include "tui/desktop.h"
#include "tui/menubar.h"
#include "tui/render_internal.h"
#include "tui/statusline.h"

TProgram* TProgram::application = nullptr;
TDeskTop* TProgram::deskTop = nullptr;
TMenuBar* TProgram::menuBar = nullptr;
TStatusLine* TProgram::statusLine = nullptr;

TProgram::TProgram(ScreenDriver& driver)
    : TGroup(TRect(TPoint{}, driver.size())), driver_(&driver) {
  initScreen();
}

// The base class is built before the driver exists, so the group starts empty and takes its size
// in the body, ahead of initScreen, which needs it.
TProgram::TProgram()
    : TGroup(TRect()), ownDriver_(std::make_unique<NcursesDriver>()), driver_(ownDriver_.get()) {
  size = driver_->size();
  initScreen();
}

void TProgram::initScreen() {
  application = this;
  resetCommands();
  state = sfVisible | sfSelected | sfFocused | sfModal;
  options = 0;
  monochrome_ = !driver_->hasColors();
  screen_.resize(size.x, size.y);
  const TRect r = getExtent();
  if (createDeskTop && (deskTop = createDeskTop(r)) != nullptr) insert(deskTop);
  if (createStatusLine && (statusLine = createStatusLine(r)) != nullptr) insert(statusLine);
  if (createMenuBar && (menuBar = createMenuBar(r)) != nullptr) insert(menuBar);
}

// The views go first, while application still points here. The static pointers are cleared
// afterwards because initScreen leaves them alone when a creator is null, and a later program
// would otherwise find dangling ones.
TProgram::~TProgram() {
  while (!subviews().empty()) destroy(subviews().back());
  deskTop = nullptr;
  menuBar = nullptr;
  statusLine = nullptr;
  if (application == this) application = nullptr;
}

TStatusLine* TProgram::initStatusLine(TRect r) {
  r.a.y = r.b.y - 1;
  return new TStatusLine(
      r, *new TStatusDef(0, 0xFFFF) + *new TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit) +
             *new TStatusItem("", kbF10, cmMenu) + *new TStatusItem("", kbF3, cmClose) +
             *new TStatusItem("", kbF5, cmZoom) + *new TStatusItem("", kbF6, cmNext));
}

TMenuBar* TProgram::initMenuBar(TRect r) {
  r.b.y = r.a.y + 1;
  return new TMenuBar(r, new TMenu());
}

TDeskTop* TProgram::initDeskTop(TRect r) {
  // Leaves the top row to the menu bar and the bottom row to the status line: a 50 x 10 screen
  // gives rows 1 to 8.
  ++r.a.y;
  --r.b.y;
  return new TDeskTop(r);
}

void TProgram::run() { execute(); }

// False can mean a timeout, a resize or the end of input; inputEnded_ tells the last from the
// others. Returning on a resize lets the caller compose the new layout before it waits again.
bool TProgram::fetchEvent(TEvent& event, int timeoutMs) {
  for (;;) {
    TEvent e;
    switch (driver_->waitInput(e, timeoutMs)) {
      case ScreenDriver::Input::kEvent:
        inputEnded_ = false;
        if (e.what == evKeyDown && e.keyDown.keyCode == kbCtrlL) {
          redraw();
          updateScreen();
          continue;
        }
        if (e.what == evKeyDown && e.keyDown.keyCode == kbCtrlZ) {
          driver_->stopProgram();
          redraw();
          updateScreen();
          continue;
        }
        // Comes after the tests for Ctrl-L and Ctrl-Z so that these still work under the notice.
        // Forgetting the held button stops the repeated mouse events too.
        if (screenTooSmall()) {
          heldButtons_ = 0;
          continue;
        }
        if (e.what & evMouse) {
          heldButtons_ = e.what == evMouseUp ? 0 : e.mouse.buttons;
          lastMouse_ = e;
        }
        event = e;
        return true;
      case ScreenDriver::Input::kTimeout:
        inputEnded_ = false;
        return false;
      case ScreenDriver::Input::kResized:
        inputEnded_ = false;
        setScreenSize(driver_->size());
        return false;
      case ScreenDriver::Input::kEndOfInput:
        inputEnded_ = true;
        heldButtons_ = 0;
        return false;
      case ScreenDriver::Input::kTerminate:
        terminate(driver_->terminationSignal());
    }
  }
}

// Posted events go before input, and input already waiting goes before the idle step. The screen
// is updated ahead of each wait, so the user does not look at an old picture while the program
// blocks.
bool TProgram::nextEvent(TEvent& event, bool keepWaiting) {
  for (;;) {
    if (!pending_.empty()) {
      event = pending_.front();
      pending_.pop_front();
      return true;
    }
    // The caller of getEvent handles the event after the return, so its effects on the views can
    // only be picked up here, on the next call.
    if (eventReturned_) {
      needsCompose_ = true;
      eventReturned_ = false;
    }
    updateScreen();
    if (fetchEvent(event, 0)) return true;
    if (inputEnded_) return false;
    // Nothing waits: the idle step, then block until input comes or the timeout passes.
    idle();
    // idle may have posted events; they must be delivered before the loop blocks for input.
    if (!pending_.empty()) continue;
    updateScreen();
    const bool held = heldButtons_ != 0;
    if (fetchEvent(event, held ? kMouseAutoMs : kIdleTimeoutMs)) return true;
    // heldButtons_ is read again because the wait may have cleared it, at the end of input or on a
    // screen that is too small. The repeated event keeps the last known position and buttons.
    if (held && heldButtons_ != 0 && !inputEnded_) {
      event = lastMouse_;
      event.what = evMouseAuto;
      return true;
    }
    if (inputEnded_ || !keepWaiting) return false;
  }
}

void TProgram::preRoute(TEvent& event) {
  if (!statusLine) return;
  // The status line may turn the key into a command or clear the event, so callers must look at
  // event.what afresh.
  if (event.what == evKeyDown || (event.what == evMouseDown && statusLine->containsMouse(event))) {
    statusLine->handleEvent(event);
  }
}

void TProgram::getEvent(TEvent& event) {
  if (!nextEvent(event, true)) {
    event = TEvent{};
    return;
  }
  eventReturned_ = true;
  preRoute(event);
}

bool TProgram::step() {
  TEvent event;
  if (!nextEvent(event, false)) {
    updateScreen();
    return false;
  }
  eventReturned_ = true;
  preRoute(event);
  if (event.what != evNothing) handleEvent(event);
  // The event has been handled by now, unlike in getEvent, so the compose is asked for directly
  // and the flag is dropped.
  needsCompose_ = true;
  eventReturned_ = false;
  updateScreen();
  return true;
}

void TProgram::stepAll() {
  // step must run before inputEnded_ is read: the flag may be left from an earlier run, and a new
  // script resets it in fetchEvent.
  while (step() || !inputEnded_) {
  }
}

void TProgram::putEvent(TEvent& event) { pending_.push_back(event); }

void TProgram::handleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    // Alt-1 to Alt-9 send the digit as a number inside the pointer argument. The key is used up
    // only if a receiver answers; otherwise it goes on to the views.
    const char c = getAltChar(event.keyDown.keyCode);
    if (c >= '1' && c <= '9' && deskTop &&
        message(deskTop, evBroadcast, cmSelectWindowNum,
                reinterpret_cast<void*>(static_cast<std::intptr_t>(c - '0')))) {
      clearEvent(event);
    }
  }
  // The views see cmQuit first and may clear it, and the program ends the loop only if it is left
  // over.
  TGroup::handleEvent(event);
  if (event.what == evCommand && event.message.command == cmQuit) {
    endModal(cmQuit);
    clearEvent(event);
  }
}

void TProgram::idle() {
  if (statusLine) statusLine->update();
}

void TProgram::suspend() { driver_->suspend(); }

void TProgram::resume() {
  driver_->resume();
  redraw();
}

// rescue runs while the program is still whole, but its text is kept until the terminal is given
// back, so that it lands on the normal screen. Streams are flushed by hand because _Exit need not
// do it. SIGTERM, 15, gives status 143.
void TProgram::terminate(int signal) {
  const std::string text = rescue(signal);
  driver_->suspend();
  std::fflush(nullptr);
  std::string_view left = text;
  while (!left.empty()) {
    // write may take only part of the text or be interrupted by a signal; both cases go round
    // again, and any other failure gives up.
    const ssize_t written = ::write(STDERR_FILENO, left.data(), left.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    left.remove_prefix(static_cast<std::size_t>(written));
  }
  std::_Exit(128 + signal);
}

std::string TProgram::rescue(int) { return {}; }

void TProgram::redraw() {
  // The terminal may have changed size while the program was stopped or suspended.
  if (driver_->size() != size) setScreenSize(driver_->size());
  driver_->invalidate();
  needsCompose_ = true;
}

const TPalette& TProgram::getPalette() const {
  return monochrome_ ? appMonochromePalette() : appColorPalette();
}

void TProgram::setScreenSize(TPoint newSize) {
  screen_.resize(newSize.x, newSize.y);
  driver_->invalidate();
  // On a screen that is too small only the buffer follows, and the views keep their bounds for
  // later.
  if (!screenTooSmall()) changeBounds(TRect(TPoint{}, newSize));
  needsCompose_ = true;
}

void TProgram::setMinimumSize(TPoint minimum) {
  minimumSize_ = minimum;
  if (screenTooSmall()) {
    // Each direction is raised on its own: 30 x 6 with a minimum of 40 x 8 is laid out as 40 x 8.
    changeBounds(TRect(0, 0, std::max(size.x, minimum.x), std::max(size.y, minimum.y)));
  }
  needsCompose_ = true;
}

bool TProgram::screenTooSmall() const {
  // Compares the buffer and not size, which stays at the larger layout while the notice shows.
  return screen_.width() < minimumSize_.x || screen_.height() < minimumSize_.y;
}

std::vector<std::string> TProgram::smallScreenNotice(TPoint needed, TPoint now) {
  auto size = [](TPoint p) { return std::to_string(p.x) + " x " + std::to_string(p.y); };
  return {"Terminal Too Small ...", "", "Needed " + size(needed), "Now " + size(now)};
}

void TProgram::updateScreen() {
  if (takeCommandSetChanged()) {
    message(this, evBroadcast, cmCommandSetChanged, nullptr);
    needsCompose_ = true;
  }
  if (!needsCompose_) return;
  // Cleared before composing, so that a request made during the drawing is kept for the next
  // update.
  needsCompose_ = false;
  TPoint where;
  bool block = false;
  bool visible = false;
  if (screenTooSmall()) {
    composeSmallScreenNotice();
  } else {
    compose();
    visible = cursorShown(where, block);
  }
  driver_->flush(screen_, where, visible, block);
}

void TProgram::compose() {
  screen_.fill(TScreenCell{' ', 0x07});
  renderView(*this, screen_, TPoint{}, screen_.extent());
}

void TProgram::composeSmallScreenNotice() {
  constexpr uchar kNormal = 0x07;
  screen_.fill(TScreenCell{' ', kNormal});
  const TPoint now{screen_.width(), screen_.height()};
  const std::vector<std::string> lines = smallScreenNotice(minimumSize_, now);
  // Four lines on 7 rows start at row (7 - 4) / 2 = 1. On a screen smaller than the notice the
  // start is held at 0 and the loops cut the rest.
  const int top = std::max((now.y - static_cast<int>(lines.size())) / 2, 0);
  for (std::size_t i = 0; i < lines.size() && top + static_cast<int>(i) < now.y; ++i) {
    const std::string& line = lines[i];
    const int left = std::max((now.x - static_cast<int>(line.size())) / 2, 0);
    for (std::size_t c = 0; c < line.size() && left + static_cast<int>(c) < now.x; ++c) {
      screen_.at(left + static_cast<int>(c), top + static_cast<int>(i)) =
          TScreenCell{static_cast<uchar>(line[c]), kNormal};
    }
  }
}

// Follows the chain of current views down to the innermost one, which must be focused, want a
// cursor and have it inside its clip rectangle. Then each level up to the program is searched for
// a view covering that cell.
bool TProgram::cursorShown(TPoint& where, bool& block) const {
  const TView* v = this;
  while (auto* g = dynamic_cast<const TGroup*>(v)) {
    if (!g->current) break;
    v = g->current;
  }
  if (v == this || !(v->state & sfCursorVis) || !(v->state & sfFocused)) return false;
  if (!v->getClipRect().contains(v->cursor)) return false;
  where = v->makeGlobal(v->cursor);
  for (const TView* c = v; c->owner; c = c->owner) {
    const auto& z = c->owner->zOrder();
    bool infront = false;
    for (const TView* s : z) {
      // Views after c in the z-order lie in front of it, so the ones before it, and c itself,
      // cannot hide the cursor.
      if (s == c) {
        infront = true;
        continue;
      }
      if (infront && (s->state & sfVisible) && s->mouseInView(where)) return false;
    }
  }
  block = (v->state & sfCursorIns) != 0;
  return true;
}
