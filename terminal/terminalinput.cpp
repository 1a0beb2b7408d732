#include "terminal/terminalinput.h"

#include <algorithm>

#include "terminal/codepage437.h"
#include "terminal/keys.h"

TerminalInput::TerminalInput(bool utf8) : utf8_(utf8) {}

void TerminalInput::feed(std::string_view bytes) { input_.append(bytes); }

void TerminalInput::mouse(TEvent& event, int code, int x, int y, bool release) {
  event.mouse.where = TPoint{x, y};
  event.mouse.controlKeyState =
      static_cast<ushort>(((code & 4) ? kbShiftState : 0) | ((code & 8) ? kbAltState : 0) |
                          ((code & 16) ? kbCtrlState : 0));
  event.mouse.doubleClick = false;
  const int button = code & 3;
  const uchar bit = button == 0 ? mbLeftButton : button == 1 ? mbMiddleButton : mbRightButton;
  if (code & 64) {
    // The wheel scrolls like the arrow keys; sideways wheels are not used.
    if (button < 2) {
      const ushort key = button == 0 ? kbUp : kbDown;
      event.what = evKeyDown;
      event.keyDown = KeyDownEvent{key, 0, 0};
    } else {
      event.what = evNothing;
    }
  } else if (release || button == 3) {
    event.what = (code & 32) ? evMouseMove : evMouseUp;
    if (event.what == evMouseUp) held_ = 0;
    event.mouse.buttons = held_;
  } else if (code & 32) {
    event.what = evMouseMove;
    event.mouse.buttons = held_;
  } else {
    event.what = evMouseDown;
    held_ = bit;
    event.mouse.buttons = bit;
    event.mouse.doubleClick =
        lastPress_ == event.mouse.where && now_ - lastPressTime_ < std::chrono::milliseconds(400);
    lastPress_ = event.mouse.doubleClick ? TPoint{-1, -1} : event.mouse.where;
    lastPressTime_ = now_;
  }
}

namespace {

constexpr int kMaxParameter = TerminalInput::kMaxParameter;

TEvent keyOf(ushort keyCode, uchar charCode = 0, char32_t unicode = 0) {
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = keyCode;
  e.keyDown.charCode = charCode;
  e.keyDown.unicode = unicode;
  return e;
}

TEvent controlKey(unsigned char c) {
  switch (c) {
    case 0x08:
    case 0x7F:
      return keyOf(kbBack, 0x08);
    case 0x09:
      return keyOf(kbTab, 0x09);
    case 0x0A:
    case 0x0D:
      return keyOf(kbEnter, 0x0D);
    case 0x1B:
      return keyOf(kbEsc, 0x1B);
    default:
      return keyOf(c, c);
  }
}

// The key of a CSI or SS3 sequence with its final byte and numeric parameters.
ushort csiKey(char final, int p1, int modifier) {
  const bool ctrl = modifier > 0 && ((modifier - 1) & 4);
  const bool shift = modifier > 0 && ((modifier - 1) & 1);
  switch (final) {
    case 'A':
      return kbUp;
    case 'B':
      return kbDown;
    case 'C':
      return ctrl ? kbCtrlRight : kbRight;
    case 'D':
      return ctrl ? kbCtrlLeft : kbLeft;
    case 'H':
      return ctrl ? kbCtrlHome : kbHome;
    case 'F':
      return ctrl ? kbCtrlEnd : kbEnd;
    case 'Z':
      return kbShiftTab;
    case 'P':
      return kbF1;
    case 'Q':
      return kbF2;
    case 'R':
      return kbF3;
    case 'S':
      return kbF4;
    case '^':
    case '$':
    case '~': {
      const bool c = ctrl || final == '^';
      const bool s = shift || final == '$';
      switch (p1) {
        case 1:
        case 7:
          return c ? kbCtrlHome : kbHome;
        case 2:
          return c ? kbCtrlIns : s ? kbShiftIns : kbIns;
        case 3:
          return c ? kbCtrlDel : s ? kbShiftDel : kbDel;
        case 4:
        case 8:
          return c ? kbCtrlEnd : kbEnd;
        case 5:
          return c ? kbCtrlPgUp : kbPgUp;
        case 6:
          return c ? kbCtrlPgDn : kbPgDn;
        case 11:
          return kbF1;
        case 12:
          return kbF2;
        case 13:
          return kbF3;
        case 14:
          return kbF4;
        case 15:
          return kbF5;
        case 17:
          return kbF6;
        case 18:
          return kbF7;
        case 19:
          return kbF8;
        case 20:
          return kbF9;
        case 21:
          return kbF10;
        case 23:
          return kbF11;
        case 24:
          return kbF12;
        default:
          return kbNoKey;
      }
    }
    default:
      return kbNoKey;
  }
}

// Reads the numeric parameters of a CSI sequence, separated by ';', into `values` (those beyond its
// size are checked and not kept; characters other than digits and ';' are skipped). Each number
// saturates at kMaxParameter + 1 as its digits are read, so a long run of digits never overflows;
// false when any number is beyond kMaxParameter: no terminal sends such a number, and the sequence
// is dropped rather than taken for a key or a place on the screen.
template <std::size_t N>
bool readParameters(std::string_view params, int (&values)[N]) {
  std::size_t index = 0;
  int value = 0;
  bool inRange = true;
  auto keep = [&] {
    if (value > kMaxParameter) inRange = false;
    if (index < N) values[index] = value;
    ++index;
    value = 0;
  };
  for (const char c : params) {
    if (c == ';') {
      keep();
    } else if (c >= '0' && c <= '9') {
      value = std::min(value * 10 + (c - '0'), kMaxParameter + 1);
    }
  }
  keep();
  return inRange;
}

// Whether the byte ends a CSI sequence: its final byte (or a byte that cannot be in one, which ends
// it as well).
bool endsCsi(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E && c != '[') || c == '$' || c == '^' || c < 0x20 || c > 0x7E;
}

}  // namespace

bool TerminalInput::parseCsi(TEvent& event, bool timedOut) {
  // input starts with ESC '['.
  if (input_.size() >= 3 && input_[2] == 'M') {  // X10 mouse: ESC [ M b x y
    if (input_.size() < 6) {
      if (timedOut) input_.erase(0, 3);
      return false;
    }
    const int code = static_cast<unsigned char>(input_[3]) - 32;
    const int x = static_cast<unsigned char>(input_[4]) - 33;
    const int y = static_cast<unsigned char>(input_[5]) - 33;
    input_.erase(0, 6);
    if (code < 0 || x < 0 || y < 0) return false;  // bytes below the encoding's range
    mouse(event, code, x, y, false);
    return event.what != evNothing;
  }
  if (input_.size() >= 4 && input_[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    const char c = input_[3];
    input_.erase(0, 4);
    if (c >= 'A' && c <= 'E') {
      event = keyOf(static_cast<ushort>(kbF1 + (c - 'A')));
      return true;
    }
    return false;
  }
  std::size_t end = 2;
  while (end < input_.size() && !endsCsi(static_cast<unsigned char>(input_[end]))) {
    if (end - 2 == kMaxCsiParameterBytes) {
      // Too long for any terminal's sequence: dropped, the rest of it too as it arrives.
      input_.erase(0, end);
      discarding_ = true;
      return false;
    }
    ++end;
  }
  if (end >= input_.size()) {
    if (timedOut) {
      input_.erase(0, 1);
      event = keyOf(kbEsc, 0x1B);
      return true;
    }
    return false;
  }
  const char final = input_[end];
  const std::string params = input_.substr(2, end - 2);
  input_.erase(0, end + 1);
  if (!params.empty() && params[0] == '<') {  // SGR mouse: ESC [ < b ; x ; y M/m
    int v[3] = {0, 0, 0};
    if (!readParameters(std::string_view(params).substr(1), v)) return false;
    if (final != 'M' && final != 'm') return false;
    if (v[1] < 1 || v[2] < 1) return false;  // columns and rows count from 1
    mouse(event, v[0], v[1] - 1, v[2] - 1, final == 'm');
    return event.what != evNothing;
  }
  int p[2] = {0, 0};
  if (!readParameters(params, p)) return false;
  const int p1 = p[0];
  const int p2 = p[1];
  const ushort key = csiKey(final, p1, p2);
  if (key == kbNoKey) return false;
  event = keyOf(key);
  return true;
}

void TerminalInput::addSequence(std::string_view bytes, ushort keyCode) {
  if (bytes.size() < 2 || bytes[0] != '\x1b' || keyCode == kbNoKey) return;
  sequences_.push_back(Sequence{std::string(bytes), keyCode});
}

bool TerminalInput::parseEscape(TEvent& event, bool timedOut) {
  bool waitForMore = false;
  for (const Sequence& s : sequences_) {
    if (input_.compare(0, s.bytes.size(), s.bytes) == 0) {
      input_.erase(0, s.bytes.size());
      event = keyOf(s.keyCode);
      return true;
    }
    if (input_.size() < s.bytes.size() && s.bytes.compare(0, input_.size(), input_) == 0) {
      waitForMore = true;
    }
  }
  if (waitForMore && !timedOut) return false;
  if (input_.size() == 1) {
    if (!timedOut) return false;
    input_.erase(0, 1);
    event = keyOf(kbEsc, 0x1B);
    return true;
  }
  const unsigned char c1 = static_cast<unsigned char>(input_[1]);
  if (c1 == '[') return parseCsi(event, timedOut);
  if (c1 == 'O') {
    if (input_.size() < 3) {
      if (!timedOut) return false;
      input_.erase(0, 2);
      event = keyOf(kbAltO);
      return true;
    }
    const char final = input_[2];
    input_.erase(0, 3);
    if (final == 'M') {
      event = controlKey(0x0D);
      return true;
    }
    const ushort key = csiKey(final, 0, 0);
    if (key == kbNoKey) return false;
    event = keyOf(key);
    return true;
  }
  if (c1 == 0x1B) {
    input_.erase(0, 1);
    event = keyOf(kbEsc, 0x1B);
    return true;
  }
  input_.erase(0, 2);
  if (c1 >= '1' && c1 <= '9') {
    event = keyOf(static_cast<ushort>(kbF1 + (c1 - '1')));
    return true;
  }
  if (c1 == '0') {
    event = keyOf(kbF10);
    return true;
  }
  const ushort alt = getAltCode(static_cast<char>(c1));
  if (alt != kbNoKey) {
    event = keyOf(alt);
    return true;
  }
  if (c1 == 0) return false;  // dropped, as a NUL alone is
  if (c1 == 0x7F || c1 == 0x08) {
    event = keyOf(kbAltBack);
    return true;
  }
  if (c1 < 0x20) {
    event = controlKey(c1);
    return true;
  }
  return false;
}

bool TerminalInput::next(TEvent& event, bool timedOut, Clock::time_point now) {
  now_ = now;
  if (discarding_ && timedOut) discarding_ = false;
  while (!input_.empty()) {
    const unsigned char c = static_cast<unsigned char>(input_[0]);
    if (discarding_) {
      discarding_ = !endsCsi(c);
      input_.erase(0, 1);
      continue;
    }
    if (c == 0x1B) {
      const std::size_t before = input_.size();
      if (parseEscape(event, timedOut)) return true;
      if (input_.size() == before) return false;  // incomplete: wait for the rest
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      input_.erase(0, 1);
      if (c == 0) continue;
      event = controlKey(c);
      return true;
    }
    if (c < 0x80) {
      input_.erase(0, 1);
      event = keyOf(c, c, c);
      return true;
    }
    // Bytes of 0x80 and more: a UTF-8 character in a UTF-8 locale, else a meta (Alt) key.
    std::size_t len = 0;
    char32_t cp = 0;
    if (utf8_) {
      if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
      } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
      } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
      }
    }
    if (len == 0) {
      input_.erase(0, 1);
      if (c == 0xFF || c == 0x88) {
        event = keyOf(kbAltBack);
        return true;
      }
      const ushort alt = getAltCode(static_cast<char>(c & 0x7F));
      if (alt == kbNoKey) continue;
      event = keyOf(alt);
      return true;
    }
    if (input_.size() < len) {
      if (!timedOut) return false;
      input_.erase(0, 1);
      continue;
    }
    bool valid = true;
    for (std::size_t i = 1; i < len; ++i) {
      const unsigned char cc = static_cast<unsigned char>(input_[i]);
      if ((cc & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!valid) {
      input_.erase(0, 1);
      continue;
    }
    input_.erase(0, len);
    // An overlong form (NUL among them), a surrogate or a number past Unicode is no character.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) continue;
    // The symbols the code page draws below 32 share their bytes with the control keys.
    const auto byte = unicodeToCp437(cp);
    event = byte && *byte >= 0x20 ? keyOf(*byte, *byte, cp) : keyOf(kbNoKey, 0, cp);
    return true;
  }
  return false;
}
