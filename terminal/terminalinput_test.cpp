#include "terminal/terminalinput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/codepage437.h"
#include "terminal/keys.h"

namespace {

using Clock = TerminalInput::Clock;

// Every event the bytes give, taking the escape delay as passed at the end.
std::vector<TEvent> eventsOf(const std::string& bytes, bool utf8 = true) {
  TerminalInput input(utf8);
  input.feed(bytes);
  std::vector<TEvent> out;
  TEvent e;
  const auto now = Clock::now();
  while (input.next(e, false, now)) out.push_back(e);
  while (input.next(e, true, now)) out.push_back(e);
  return out;
}

TEST(TerminalInputTest, KeySequences) {
  struct Case {
    const char* bytes;
    ushort key;
    uchar charCode;
  };
  const Case cases[] = {
      {"a", 'a', 'a'},
      {"\r", kbEnter, 13},
      {"\n", kbEnter, 13},
      {"\t", kbTab, 9},
      {"\x7f", kbBack, 8},
      {"\b", kbBack, 8},
      {"\x0c", kbCtrlL, 12},
      {"\x1b", kbEsc, 27},
      {"\x1bx", kbAltX, 0},
      {"\x1bX", kbAltX, 0},
      {"\xf8", kbAltX, 0},
      {"\x1b\x7f", kbAltBack, 0},
      {"\x1b\b", kbAltBack, 0},
      {"\x1b"
       "1",
       kbF1, 0},
      {"\x1b"
       "9",
       kbF9, 0},
      {"\x1b"
       "0",
       kbF10, 0},
      {"\x1bOP", kbF1, 0},
      {"\x1b[11~", kbF1, 0},
      {"\x1b[21~", kbF10, 0},
      {"\x1b[24~", kbF12, 0},
      {"\x1b[[E", kbF5, 0},
      {"\x1b[1;2R", kbF3, 0},
      {"\x1b[A", kbUp, 0},
      {"\x1bOB", kbDown, 0},
      {"\x1b[D", kbLeft, 0},
      {"\x1b[1;5C", kbCtrlRight, 0},
      {"\x1b[H", kbHome, 0},
      {"\x1b[4~", kbEnd, 0},
      {"\x1b[5~", kbPgUp, 0},
      {"\x1b[6;5~", kbCtrlPgDn, 0},
      {"\x1b[5^", kbCtrlPgUp, 0},
      {"\x1b[2~", kbIns, 0},
      {"\x1b[3~", kbDel, 0},
      {"\x1b[Z", kbShiftTab, 0},
      {"\xc3\xa9", 0x82, 0x82},  // é, code page 437 byte 0x82
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    const auto events = eventsOf(c.bytes, !(c.bytes[0] == '\xf8'));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].what, evKeyDown);
    EXPECT_EQ(events[0].keyDown.keyCode, c.key);
    EXPECT_EQ(events[0].keyDown.charCode, c.charCode);
  }
}

TEST(TerminalInputTest, CharacterOutsideTheCodePageHasNoByte) {
  const auto events = eventsOf("\xe2\x82\xac");  // the euro sign
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyDown.keyCode, kbNoKey);
  EXPECT_EQ(events[0].keyDown.charCode, 0);
  EXPECT_EQ(events[0].keyDown.unicode, U'€');
}

TEST(TerminalInputTest, LoneEscapeWaitsForTheDelay) {
  TerminalInput input(true);
  input.feed("\x1b");
  TEvent e;
  EXPECT_FALSE(input.next(e, false, Clock::now()));
  EXPECT_TRUE(input.hasPartial());
  input.feed("[B");
  ASSERT_TRUE(input.next(e, false, Clock::now()));
  EXPECT_EQ(e.keyDown.keyCode, kbDown);
  input.feed("\x1b");
  ASSERT_TRUE(input.next(e, true, Clock::now()));
  EXPECT_EQ(e.keyDown.keyCode, kbEsc);
  EXPECT_FALSE(input.hasPartial());
}

TEST(TerminalInputTest, SeveralKeysInOneRead) {
  const auto events = eventsOf("ab\x1b[Ac");
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[2].keyDown.keyCode, kbUp);
  EXPECT_EQ(events[3].keyDown.keyCode, 'c');
}

TEST(TerminalInputTest, SgrMouseBeyondColumn223) {
  const auto events = eventsOf("\x1b[<0;300;10M\x1b[<32;301;10M\x1b[<0;301;10m");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].what, evMouseDown);
  EXPECT_EQ(events[0].mouse.where, (TPoint{299, 9}));
  EXPECT_EQ(events[0].mouse.buttons, mbLeftButton);
  EXPECT_EQ(events[1].what, evMouseMove);
  EXPECT_EQ(events[1].mouse.buttons, mbLeftButton);
  EXPECT_EQ(events[2].what, evMouseUp);
  EXPECT_EQ(events[2].mouse.where, (TPoint{300, 9}));
}

TEST(TerminalInputTest, X10MouseAndDoubleClick) {
  TerminalInput input(true);
  const auto t0 = Clock::now();
  TEvent e;
  input.feed("\x1b[M !!\x1b[M#!!");  // press and release at (0,0)
  ASSERT_TRUE(input.next(e, false, t0));
  EXPECT_EQ(e.what, evMouseDown);
  EXPECT_FALSE(e.mouse.doubleClick);
  ASSERT_TRUE(input.next(e, false, t0));
  EXPECT_EQ(e.what, evMouseUp);
  input.feed("\x1b[<0;1;1M");
  ASSERT_TRUE(input.next(e, false, t0 + std::chrono::milliseconds(200)));
  EXPECT_TRUE(e.mouse.doubleClick);
  input.feed("\x1b[<0;1;1M");
  ASSERT_TRUE(input.next(e, false, t0 + std::chrono::milliseconds(2000)));
  EXPECT_FALSE(e.mouse.doubleClick);
}

TEST(TerminalInputTest, TerminalSequencesComeFirst) {
  TerminalInput input(true);
  input.addSequence("\x1b[[Z", kbF12);  // unlike anything built in
  input.addSequence("\x1b[11~", kbF5);  // overrides the built-in F1
  input.addSequence("q", kbF1);         // not an escape sequence: ignored
  const auto now = Clock::now();
  TEvent e;
  input.feed("\x1b[[");
  EXPECT_FALSE(input.next(e, false, now));  // could still become ESC [ [ Z
  input.feed("Z\x1b[11~q");
  ASSERT_TRUE(input.next(e, false, now));
  EXPECT_EQ(e.keyDown.keyCode, kbF12);
  ASSERT_TRUE(input.next(e, false, now));
  EXPECT_EQ(e.keyDown.keyCode, kbF5);
  ASSERT_TRUE(input.next(e, false, now));
  EXPECT_EQ(e.keyDown.keyCode, 'q');
}

TEST(TerminalInputTest, WheelScrollsLikeTheArrowKeys) {
  const auto events = eventsOf("\x1b[<64;5;5M\x1b[<65;5;5M\x1b[<66;5;5M");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].keyDown.keyCode, kbUp);
  EXPECT_EQ(events[1].keyDown.keyCode, kbDown);
}

TEST(TerminalInputTest, UnknownSequencesAreSkipped) {
  const auto events = eventsOf("\x1b[99~x");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyDown.keyCode, 'x');
}

TEST(TerminalInputTest, NumbersBeyondTheLimitDropTheSequence) {
  const std::string digits(1000, '9');
  struct Case {
    std::string bytes;  // each followed by "x", which must come through alone
  };
  const Case dropped[] = {
      {"\x1b[4294967310~"},  // would wrap to 14 (F4) in 32 bits
      {"\x1b[65550~"},       // 14 more than the limit
      {"\x1b[" + digits + "~"},
      {"\x1b[1;4294967301C"},  // a modifier past the limit
      {"\x1b[1;5;" + digits + "C"},
      {"\x1b[<0;4294967297;5M"},
      {"\x1b[<" + digits + ";1;1M"},
      {"\x1b[<0;0;5M"},  // columns and rows count from 1
      {"\x1b[<0;5;0m"},
      {"\x1b[M \x10!"},  // an X10 column byte below the encoding's range
  };
  for (const Case& c : dropped) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    const auto events = eventsOf(c.bytes + "x");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].what, evKeyDown);
    EXPECT_EQ(events[0].keyDown.keyCode, 'x');
  }
}

TEST(TerminalInputTest, NumbersUpToTheLimitAreRead) {
  const auto events = eventsOf("\x1b[0000014~\x1b[<0;65535;65535M\x1b[1;5;65535C");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].keyDown.keyCode, kbF4);
  EXPECT_EQ(events[1].what, evMouseDown);
  EXPECT_EQ(events[1].mouse.where, (TPoint{65534, 65534}));
  EXPECT_EQ(events[2].keyDown.keyCode, kbCtrlRight);
}

}  // namespace

// Found by the input fuzzer: the symbols code page 437 draws below 32 share their bytes with the
// control keys, so typing them must not press those keys (an arrow would stop the program as
// Ctrl-Z, a note would be Enter).
TEST(TerminalInputTest, SymbolsBelowSpaceAreNoControlKeys) {
  for (const char32_t symbol : {U'☺', U'→', U'♪', U'○', U'◘', U'♀', U'▼'}) {
    SCOPED_TRACE(static_cast<unsigned long>(symbol));
    std::string bytes;
    appendUtf8(bytes, symbol);
    const auto events = eventsOf(bytes);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyDown.keyCode, kbNoKey);
    EXPECT_EQ(events[0].keyDown.charCode, 0);
    EXPECT_EQ(events[0].keyDown.unicode, symbol);
  }
}

// Found by the input fuzzer: ESC followed by NUL, and an overlong UTF-8 form of NUL, gave a key
// event of no key at all; they are dropped as NUL alone is, and so are the other overlong forms,
// surrogates and numbers past Unicode.
TEST(TerminalInputTest, NoCharacterGivesNoKey) {
  const std::string dropped[] = {
      std::string("\x1b\0", 2), "\xe0\x80\x80", "\xc0\x80",         "\xc1\xbf",
      "\xf0\x80\x80\xaf",       "\xed\xa0\x80", "\xf4\x90\x80\x80",
  };
  for (const std::string& bytes : dropped) {
    SCOPED_TRACE(::testing::PrintToString(bytes));
    const auto events = eventsOf(bytes + "x");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].keyDown.keyCode, 'x');
  }
}

// Found by the input fuzzer: a CSI sequence that never ends was held whole, growing with every
// byte. The parser holds at most the longest a terminal sends and drops the rest up to its final
// byte, whether it arrives in one read or byte by byte.
TEST(TerminalInputTest, OverlongSequencesAreNotHeld) {
  const std::string sequence =
      "\x1b[" + std::string(TerminalInput::kMaxCsiParameterBytes + 500, '1') + "~x";
  EXPECT_EQ(eventsOf(sequence).size(), 1u);
  TerminalInput input(true);
  TEvent e;
  std::vector<TEvent> events;
  for (char c : sequence) {
    input.feed(std::string(1, c));
    while (input.next(e, false, Clock::now())) events.push_back(e);
    EXPECT_LE(input.heldBytes(), TerminalInput::kMaxCsiParameterBytes + 2);
  }
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].keyDown.keyCode, 'x');
  // The longest a terminal sends still reads.
  const auto report = eventsOf("\x1b[<0;65535;65535M");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].mouse.where, (TPoint{65534, 65534}));
}
