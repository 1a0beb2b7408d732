/*
 * Plays the terminal in memory. The push methods append steps to script_, and waitInput takes them
 * off the front until one yields a result. flush copies changed cells into shown_, which toString
 * and attributes read back, so they show the last flush and not what the program has drawn since.
 */
#include "terminal/memorydriver.h"

#include <algorithm>
#include <cstdio>

#include "terminal/codepage437.h"
#include "terminal/keys.h"

MemoryDriver::MemoryDriver(int width, int height, bool colors)
    : size_{width, height}, colors_(colors), shown_(width, height) {}

TEvent MemoryDriver::keyEvent(ushort keyCode) {
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = keyCode;
  if (keyCode < 0x100) {
    e.keyDown.charCode = static_cast<uchar>(keyCode);
    // Control codes such as Enter keep unicode 0, since they are no typed character.
    if (keyCode >= 0x20) e.keyDown.unicode = cp437ToUnicode(static_cast<uchar>(keyCode));
  }
  return e;
}

void MemoryDriver::pushKey(ushort keyCode) { pushEvent(keyEvent(keyCode)); }

void MemoryDriver::pushKeys(std::initializer_list<ushort> keyCodes) {
  for (ushort k : keyCodes) pushKey(k);
}

void MemoryDriver::pushText(std::string_view text) {
  // Through uchar, because a plain char may be signed and byte 0x82 would otherwise become key
  // code 0xFF82.
  for (char c : text) pushKey(static_cast<uchar>(c));
}

void MemoryDriver::pushUnicode(char32_t c) {
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.unicode = c;
  // Without a byte, keyCode stays kbNoKey and charCode 0.
  if (auto byte = unicodeToCp437(c)) {
    e.keyDown.keyCode = *byte;
    e.keyDown.charCode = *byte;
  }
  pushEvent(e);
}

void MemoryDriver::pushMouse(ushort what, TPoint where, uchar buttons, bool doubleClick) {
  TEvent e;
  e.what = what;
  e.mouse.where = where;
  // A release reports no button as held, whatever the caller passed.
  e.mouse.buttons = what == evMouseUp ? 0 : buttons;
  e.mouse.doubleClick = doubleClick;
  pushEvent(e);
}

void MemoryDriver::pushClick(TPoint where, bool doubleClick) {
  pushMouse(evMouseDown, where, mbLeftButton, doubleClick);
  pushMouse(evMouseUp, where);
}

void MemoryDriver::pushEvent(const TEvent& event) {
  script_.push_back(Step{Step::Kind::kEvent, event, {}, {}});
}

void MemoryDriver::pushResize(int width, int height) {
  script_.push_back(Step{Step::Kind::kResize, {}, TPoint{width, height}, {}});
}

void MemoryDriver::pushAction(std::function<void()> action) {
  script_.push_back(Step{Step::Kind::kAction, {}, {}, std::move(action)});
}

void MemoryDriver::pushSignal(int signal) {
  Step step{Step::Kind::kSignal, {}, {}, {}};
  step.signal = signal;
  script_.push_back(std::move(step));
}

ScreenDriver::Input MemoryDriver::waitInput(TEvent& event, int) {
  while (signal_ == 0 && !script_.empty()) {
    Step step = std::move(script_.front());
    // Removed before it is carried out, so an action that runs an input loop of its own does not
    // meet itself again.
    script_.pop_front();
    switch (step.kind) {
      case Step::Kind::kEvent:
        event = step.event;
        return Input::kEvent;
      case Step::Kind::kResize:
        setSize(step.newSize.x, step.newSize.y);
        return Input::kResized;
      case Step::Kind::kAction:
        step.action();
        // The action produced no event, so the caller sees a timeout and its loop goes round.
        return Input::kTimeout;
      case Step::Kind::kSignal:
        // signal_ is never cleared: this call and later ones give kTerminate and leave the rest of
        // the script untouched.
        signal_ = step.signal;
        break;
    }
  }
  return signal_ != 0 ? Input::kTerminate : Input::kEndOfInput;
}

void MemoryDriver::flush(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible, bool) {
  ++flushes_;
  int changed = 0;
  // The sizes can differ after setSize until the program adapts its screen, so only the common
  // part is compared.
  const int w = std::min(screen.width(), shown_.width());
  const int h = std::min(screen.height(), shown_.height());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // After an invalidate or resize every common cell counts as changed, even if equal.
      if (forgetShown_ || !(shown_.at(x, y) == screen.at(x, y))) {
        shown_.at(x, y) = screen.at(x, y);
        ++changed;
      }
    }
  }
  forgetShown_ = false;
  lastCells_ = changed;
  cursor_ = cursor;
  cursorVisible_ = cursorVisible;
}

void MemoryDriver::invalidate() { forgetShown_ = true; }

void MemoryDriver::stopProgram() {
  ++stops_;
  invalidate();
}

void MemoryDriver::setSize(int width, int height) {
  size_ = TPoint{width, height};
  shown_.resize(width, height);
  forgetShown_ = true;
}

std::string MemoryDriver::toString() const { return toString(shown_.extent()); }

std::string MemoryDriver::toString(const TRect& rect) const {
  TRect r = rect;
  // A rectangle wholly off the screen becomes empty and gives an empty text.
  r.intersect(shown_.extent());
  std::string out;
  for (int y = r.a.y; y < r.b.y; ++y) {
    for (int x = r.a.x; x < r.b.x; ++x) appendUtf8(out, cp437ToUnicode(shown_.at(x, y).ch));
    out.push_back('\n');
  }
  return out;
}

std::string MemoryDriver::attributes(const TRect& rect) const {
  TRect r = rect;
  r.intersect(shown_.extent());
  std::string out;
  for (int y = r.a.y; y < r.b.y; ++y) {
    for (int x = r.a.x; x < r.b.x; ++x) {
      // Two digits and the terminating zero.
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", shown_.at(x, y).attr);
      out += hex;
    }
    out.push_back('\n');
  }
  return out;
}
