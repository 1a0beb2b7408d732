/*
 * Runs one input through two parsers with the same setting and returns the first thing found wrong
 * as text. The first reading feeds a byte at a time and drains the parser after each, the second
 * feeds everything before draining. Both drains pass each event through checkEvent before storing
 * it, so the final comparison sees only well-formed events. Each reading ends with a drain that
 * reports the escape delay as passed, after which nothing may be left waiting.
 */
#include "terminal/terminalinputcheck.h"

#include <chrono>
#include <vector>

#include "terminal/codepage437.h"
#include "terminal/keys.h"
#include "terminal/terminalinput.h"

namespace {

// Mouse reports count columns and rows from 1 in numbers of at most five digits (SGR) or in one
// byte (X10), so no report names a place at or beyond this.
constexpr int kMaxReportedPosition = 65535;

// A few sequences as a terminal's terminfo gives them, some of them the built-in ones again, some
// prefixes of others.
struct OwnSequence {
  const char* bytes;
  ushort key;
};
constexpr OwnSequence kOwnSequences[] = {
    {"\x1bOP", kbF1},  {"\x1b[11~", kbF1}, {"\x1b[[E", kbF5},  {"\x1b[2;5~", kbIns},
    {"\x1b[Z", kbF12}, {"\x1bO2R", kbF3},  {"\x1b\x1b", kbF9}, {"\x1b[1;5", kbHome},
    {"\x1bOw", kbEnd}, {"\x1b[M", kbDel},
};

// Goes through getAltChar instead of a range of codes: whatever it maps to a capital letter or a
// digit counts as an Alt key.
bool isAltKey(ushort key) {
  const char c = getAltChar(key);
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isSpecialKey(ushort key) {
  return (key >= kbF1 && key <= kbF12) || (key >= kbUp && key <= kbAltBack) || isAltKey(key);
}

std::string describe(const TEvent& e) {
  return "event what=" + std::to_string(e.what) + " key=" + std::to_string(e.keyDown.keyCode) +
         " char=" + std::to_string(e.keyDown.charCode) +
         " unicode=" + std::to_string(static_cast<unsigned long>(e.keyDown.unicode)) + " mouse=(" +
         std::to_string(e.mouse.where.x) + "," + std::to_string(e.mouse.where.y) +
         ") buttons=" + std::to_string(e.mouse.buttons) +
         " shift=" + std::to_string(e.mouse.controlKeyState);
}

// The empty text for a well-formed event, else what is wrong with it.
std::string checkKey(const KeyDownEvent& k) {
  // The branches go upwards by key code, so each relies on the ones before it: no key, below 0x20,
  // below 0x100, then the special keys.
  if (k.keyCode == kbNoKey) {
    // A typed character the code page lacks, or one of the symbols it draws below 32.
    const auto byte = unicodeToCp437(k.unicode);
    // A character with a code page byte of 0x20 or more must come with that byte as its key code.
    // So U+00E9 (byte 0x82) is a fault here, while U+4E2D, which has no byte, passes.
    if (k.charCode != 0 || k.unicode == 0 || (byte && *byte >= 0x20)) return "a bad no-key";
    return {};
  }
  if (k.keyCode < 0x20) {
    if (k.charCode != k.keyCode || k.unicode != 0) return "a bad control key";
    return {};
  }
  // Key code, character code and the character's code page byte must all agree: U+00FC has to
  // arrive with 0x81 in both codes.
  if (k.keyCode < 0x100) {
    const auto byte = unicodeToCp437(k.unicode);
    if (k.charCode != k.keyCode || !byte || *byte != k.keyCode) return "a bad typed character";
    return {};
  }
  if (!isSpecialKey(k.keyCode)) return "an unknown key code";
  if (k.charCode != 0 || k.unicode != 0) return "a special key with a character";
  return {};
}

std::string checkMouse(const TEvent& e) {
  const MouseEventType& m = e.mouse;
  // Positions count from 0 here, so the largest reported column, 65535, arrives as 65534 and is
  // the last to pass.
  if (m.where.x < 0 || m.where.y < 0 || m.where.x >= kMaxReportedPosition ||
      m.where.y >= kMaxReportedPosition) {
    return "a mouse position outside any screen";
  }
  if ((m.controlKeyState & ~(kbShiftState | kbCtrlState | kbAltState)) != 0) {
    return "an unknown shift state";
  }
  const uchar b = m.buttons;
  // The whole value is compared, not single bits, so two buttons held together match none of these
  // and fail.
  if (b != 0 && b != mbLeftButton && b != mbRightButton && b != mbMiddleButton) {
    return "more than one button";
  }
  // A move may come with a button or without one; only a press and a release settle which it must
  // be.
  if (e.what == evMouseDown && b == 0) return "a press of no button";
  if (e.what == evMouseUp && b != 0) return "a release that holds a button";
  if (e.what != evMouseDown && m.doubleClick) return "a double click that is no press";
  return {};
}

std::string checkEvent(const TEvent& e) {
  switch (e.what) {
    case evKeyDown:
      return checkKey(e.keyDown);
    case evMouseDown:
    case evMouseUp:
    case evMouseMove:
      return checkMouse(e);
    default:
      return "an event of class " + std::to_string(e.what);
  }
}

// Expects events that have passed checkEvent: whatever is no key press is then a mouse event, and
// only the fields of that class are compared.
bool sameEvent(const TEvent& a, const TEvent& b) {
  if (a.what != b.what) return false;
  if (a.what == evKeyDown) {
    return a.keyDown.keyCode == b.keyDown.keyCode && a.keyDown.charCode == b.keyDown.charCode &&
           a.keyDown.unicode == b.keyDown.unicode;
  }
  return a.mouse.where == b.mouse.where && a.mouse.buttons == b.mouse.buttons &&
         a.mouse.doubleClick == b.mouse.doubleClick &&
         a.mouse.controlKeyState == b.mouse.controlKeyState;
}

// Each reading gets a parser of its own from here, so no state passes from one to the other. Bits
// above the lowest two are ignored: 'A' (0x41) gives a UTF-8 parser without the extra sequences.
TerminalInput makeInput(unsigned char setting) {
  TerminalInput input((setting & 1) != 0);
  if (setting & 2) {
    for (const OwnSequence& s : kOwnSequences) input.addSequence(s.bytes, s.key);
  }
  return input;
}

// Takes every event the parser hands out now into `events`; the empty text, or what went wrong.
std::string drain(TerminalInput& input, bool timedOut, TerminalInput::Clock::time_point now,
                  std::vector<TEvent>& events) {
  TEvent e;
  while (input.next(e, timedOut, now)) {
    const std::string fault = checkEvent(e);
    // The faulty event is described but not stored, and the events behind it stay undrained.
    if (!fault.empty()) return fault + ": " + describe(e);
    events.push_back(e);
  }
  return {};
}

}  // namespace

std::string checkTerminalInput(std::string_view bytes) {
  if (bytes.empty()) return {};
  const unsigned char setting = static_cast<unsigned char>(bytes[0]);
  const std::string_view input = bytes.substr(1);
  // One moment for every event of both readings, so that double clicks come out alike.
  const auto now = TerminalInput::Clock::time_point{} + std::chrono::hours(1);

  TerminalInput byByte = makeInput(setting);
  std::vector<TEvent> oneByOne;
  // Offsets in the messages leave out the setting byte: byte 0 is the second byte of the whole
  // text.
  for (std::size_t at = 0; at < input.size(); ++at) {
    byByte.feed(input.substr(at, 1));
    const std::string fault = drain(byByte, false, now, oneByOne);
    if (!fault.empty()) return "at byte " + std::to_string(at) + ": " + fault;
    // Measured after the drain, so that only bytes no event could yet be made of count. Holding 64
    // passes, 65 fails.
    if (byByte.heldBytes() > kPendingBound) {
      return "an unfinished sequence of more than " + std::to_string(kPendingBound) +
             " bytes waits at byte " + std::to_string(at);
    }
  }
  // The flag alone tells the parser that the delay is over; no real time passes, which keeps the
  // check quick and repeatable.
  std::string fault = drain(byByte, true, now, oneByOne);
  if (!fault.empty()) return "after the escape delay: " + fault;
  if (byByte.hasPartial()) return "bytes wait after the escape delay";

  TerminalInput whole = makeInput(setting);
  std::vector<TEvent> atOnce;
  whole.feed(input);
  fault = drain(whole, false, now, atOnce);
  // Runs only after a clean first drain, so an earlier fault is not overwritten.
  if (fault.empty()) fault = drain(whole, true, now, atOnce);
  if (!fault.empty()) return "read at once: " + fault;
  if (whole.hasPartial()) return "read at once, bytes wait after the escape delay";
  // Comes before the loop, which indexes both lists by the size of one.
  if (atOnce.size() != oneByOne.size()) {
    return "read at once gives " + std::to_string(atOnce.size()) + " events, one byte at a time " +
           std::to_string(oneByOne.size());
  }
  for (std::size_t i = 0; i < atOnce.size(); ++i) {
    if (!sameEvent(atOnce[i], oneByOne[i])) {
      return "event " + std::to_string(i) + " differs: read at once " + describe(atOnce[i]) +
             ", one byte at a time " + describe(oneByOne[i]);
    }
  }
  return {};
}
