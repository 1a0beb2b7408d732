// Draws a grid of code page 437 cells through curses and turns the terminal's raw bytes into key
// and mouse events. waitInput collects bytes in one buffer, and the parse functions take finished
// sequences off its front. flush compares the wanted screen with the cells drawn last and sends
// the differences, or everything once the forget flag is set. A signal handler reports window
// changes through a flag and a pipe, which waitInput polls together with stdin. If the constructor
// gets no curses screen, input ends at once and flush draws nothing. The macro must precede
// curses.h, which declares the wide-character calls under it.
#define NCURSES_WIDECHAR 1
#include "tui/ncursesdriver.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tui/codepage437.h"
#include "tui/keys.h"

namespace {

// At file scope because a signal handler gets no object pointer, so all drivers of the process
// share it. -1 marks an end that is not open.
int gWinchPipe[2] = {-1, -1};
volatile sig_atomic_t gResized = 0;

// Does no more than a handler may: it sets the flag and writes a byte that wakes poll. A failed
// write on a full pipe is harmless, since the bytes already there wake poll too.
void onWinch(int) {
  gResized = 1;
  if (gWinchPipe[1] >= 0) {
    const char c = 'w';
    [[maybe_unused]] const ssize_t n = write(gWinchPipe[1], &c, 1);
  }
}

// Mode 1000 reports presses and releases, 1002 adds motion while a button is down, and 1006
// selects the SGR form, whose decimal coordinates have no limit at column 223.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// Bypasses the curses output buffer, so the order relative to doupdate and endwin matters to
// callers. A short write goes on with the rest; an error gives up silently.
void writeAll(const char* s) {
  std::size_t left = std::strlen(s);
  while (left > 0) {
    const ssize_t n = write(STDOUT_FILENO, s, left);
    if (n <= 0) return;
    s += n;
    left -= static_cast<std::size_t>(n);
  }
}

// The PC colour numbers (blue = 1, red = 4) in curses' order (red = 1, blue = 4).
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// The alternate-character-set or ASCII stand-in of a code page 437 byte, for terminals without a
// UTF-8 locale.
chtype narrowGlyph(uchar ch) {
  if (ch >= 0x20 && ch < 0x7F) return ch;
  switch (ch) {
    // The alternate character set has only single lines, so double and mixed frames fall back to
    // the same glyphs.
    case 0xB3:
    case 0xBA:
      return ACS_VLINE;
    case 0xC4:
    case 0xCD:
      return ACS_HLINE;
    case 0xDA:
    case 0xC9:
    case 0xD5:
    case 0xD6:
      return ACS_ULCORNER;
    case 0xBF:
    case 0xBB:
    case 0xB7:
    case 0xB8:
      return ACS_URCORNER;
    case 0xC0:
    case 0xC8:
    case 0xD3:
    case 0xD4:
      return ACS_LLCORNER;
    case 0xD9:
    case 0xBC:
    case 0xBD:
    case 0xBE:
      return ACS_LRCORNER;
    case 0xC3:
    case 0xCC:
    case 0xC6:
    case 0xC7:
      return ACS_LTEE;
    case 0xB4:
    case 0xB9:
    case 0xB5:
    case 0xB6:
      return ACS_RTEE;
    case 0xC2:
    case 0xCB:
    case 0xD1:
    case 0xD2:
      return ACS_TTEE;
    case 0xC1:
    case 0xCA:
    case 0xCF:
    case 0xD0:
      return ACS_BTEE;
    case 0xC5:
    case 0xCE:
    case 0xD7:
    case 0xD8:
      return ACS_PLUS;
    case 0xB0:
      return ACS_BOARD;
    case 0xB1:
    case 0xB2:
      return ACS_CKBOARD;
    case 0xDB:
      return ACS_BLOCK;
    case 0xDC:
      return '_';
    case 0xDF:
      return '^';
    case 0x10:
      return ACS_RARROW;
    case 0x11:
      return ACS_LARROW;
    case 0x18:
    case 0x1E:
      return ACS_UARROW;
    case 0x19:
    case 0x1F:
      return ACS_DARROW;
    case 0x12:
    case 0x1D:
      return '|';
    case 0x07:
    case 0x09:
    case 0xF9:
    case 0xFA:
    case 0xFE:
      return ACS_BULLET;
    case 0x04:
      return ACS_DIAMOND;
    case 0xF8:
      return ACS_DEGREE;
    case 0xF1:
      return ACS_PLMINUS;
    case 0xF2:
      return ACS_GEQUAL;
    case 0xF3:
      return ACS_LEQUAL;
    case 0xE3:
      return ACS_PI;
    case 0x9C:
      return ACS_STERLING;
    case 0x00:
    case 0xFF:
      return ' ';
    default:
      return '?';
  }
}

}  // namespace

// A null term means there is no usable terminal, and the public methods that touch curses check it
// first.
struct NcursesDriver::Impl {
  SCREEN* term = nullptr;
  // Selects both the output path in put and the decoding of bytes from 0x80 up in parse.
  bool utf8 = false;
  bool colors = false;
  bool sixteen = false;
  TPoint size{80, 25};
  // The cells last handed to curses; they count only while forget is false.
  TScreenBuffer shown;
  bool forget = true;
  // Bytes read but not yet decoded; an unfinished sequence stays here between calls.
  std::string input;
  int escDelayMs = 25;
  // The last value given to curs_set; -1 means unknown, which makes the next flush set it again.
  int cursorState = -1;
  std::vector<bool> pairReady;
  // The button now down. Motion events report this value, not the button bits of the sequence.
  uchar held = 0;
  TPoint lastPress{-1, -1};
  std::chrono::steady_clock::time_point lastPressTime;
  struct sigaction oldWinch {};

  void start();
  void stop();
  void querySize();
  void put(int x, int y, TScreenCell cell);
  short pairFor(int fg, int bg);
  bool parse(TEvent& event, bool timedOut);
  // True means event is filled. False with input unchanged means more bytes are needed; false with
  // input shorter means a sequence was dropped, and parse goes on with what follows.
  bool parseEscape(TEvent& event, bool timedOut);
  bool parseCsi(TEvent& event, bool timedOut);
  void mouse(TEvent& event, int code, int x, int y, bool release);
};

// Asks the terminal itself, because the driver's own SIGWINCH handler takes the place of the
// curses one. resizeterm then brings COLS and LINES up to date; if the query fails or gives zero,
// the curses values stand.
void NcursesDriver::Impl::querySize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    if (ws.ws_col != COLS || ws.ws_row != LINES) resizeterm(ws.ws_row, ws.ws_col);
  }
  size = TPoint{COLS, LINES};
}

// Runs at construction and again after each suspension, so it sets every mode anew and assumes
// nothing about what the terminal shows.
void NcursesDriver::Impl::start() {
  // Ctrl+C and Ctrl+Z arrive as bytes and raise no signal.
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  // Otherwise writing the bottom right cell would scroll the screen.
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  curs_set(0);
  cursorState = 0;
  clearok(curscr, TRUE);
  forget = true;
  wnoutrefresh(stdscr);
  doupdate();
  const char* termName = std::getenv("TERM");
  // A dumb terminal would print the sequences as text.
  if (!termName || std::strcmp(termName, "dumb") != 0) writeAll(kMouseOn);
}

// Mouse reports must be off before the terminal is handed back, or the shell would receive them as
// typed input.
void NcursesDriver::Impl::stop() {
  const char* termName = std::getenv("TERM");
  if (!termName || std::strcmp(termName, "dumb") != 0) writeAll(kMouseOff);
  curs_set(1);
  cursorState = -1;
  endwin();
}

// Pairs are set up on first use. The + 1 skips pair 0, which curses keeps for the default colours:
// with 8 colours, 7 on 1 is 1 * 8 + 7 + 1 = 16; with 16 the highest is 15 * 16 + 15 + 1 = 256.
short NcursesDriver::Impl::pairFor(int fg, int bg) {
  const int n = sixteen ? 16 : 8;
  const int index = bg * n + fg + 1;
  if (!pairReady[static_cast<std::size_t>(index)]) {
    // Only the low three bits are reordered; bright ones move up by 8, so PC colour 9 becomes
    // COLOR_BLUE + 8 = 12.
    auto colour = [&](int pc) {
      const short base = kCursesColor[pc & 7];
      return static_cast<short>(sixteen && (pc & 8) ? base + 8 : base);
    };
    init_pair(static_cast<short>(index), colour(fg), colour(bg));
    pairReady[static_cast<std::size_t>(index)] = true;
  }
  return static_cast<short>(index);
}

void NcursesDriver::Impl::put(int x, int y, TScreenCell cell) {
  attr_t attrs = A_NORMAL;
  short pair = 0;
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x0F;
  if (colors) {
    if (sixteen) {
      pair = pairFor(fg, bg);
    } else {
      // With 8 colours a bright foreground is shown as bold and a bright background loses its
      // brightness: 0x1E becomes 6 on 1 with bold.
      pair = pairFor(fg & 7, bg & 7);
      if (fg & 8) attrs |= A_BOLD;
    }
  } else {
    // Without colours any background but black turns into reverse, so 0x70 is reverse, 0x7F
    // reverse and bold, and 0x08 dim.
    if (bg != 0) attrs |= A_REVERSE;
    if (fg == 8) {
      attrs |= A_DIM;
    } else if (fg & 8) {
      attrs |= A_BOLD;
    }
  }
  if (utf8) {
    wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(cell.ch)), 0};
    cchar_t cc;
    setcchar(&cc, text, attrs, pair, nullptr);
    mvwadd_wch(stdscr, y, x, &cc);
  } else {
    mvwaddch(stdscr, y, x, narrowGlyph(cell.ch) | attrs | static_cast<chtype>(COLOR_PAIR(pair)));
  }
}

// Serves both mouse encodings, with x and y counted from 0. In code, bits 0-1 are the button, 4, 8
// and 16 the modifiers, 32 motion and 64 the wheel.
void NcursesDriver::Impl::mouse(TEvent& event, int code, int x, int y, bool release) {
  event.mouse.where = TPoint{x, y};
  event.mouse.controlKeyState =
      static_cast<ushort>(((code & 4) ? kbShiftState : 0) | ((code & 8) ? kbAltState : 0) |
                          ((code & 16) ? kbCtrlState : 0));
  event.mouse.doubleClick = false;
  const int button = code & 3;
  const uchar bit = button == 0 ? mbLeftButton : button == 1 ? mbMiddleButton : mbRightButton;
  // Tested first because wheel codes reuse the low button bits and would otherwise pass for
  // presses.
  if (code & 64) {
    event.what = evNothing;
  } else if (release || button == 3) {
    // Button 3 means none: alone it is the X10 form of a release, and with the motion bit (35) a
    // plain move.
    event.what = (code & 32) ? evMouseMove : evMouseUp;
    if (event.what == evMouseUp) held = 0;
    event.mouse.buttons = held;
  } else if (code & 32) {
    event.what = evMouseMove;
    event.mouse.buttons = held;
  } else {
    event.what = evMouseDown;
    held = bit;
    event.mouse.buttons = bit;
    const auto now = std::chrono::steady_clock::now();
    event.mouse.doubleClick =
        lastPress == event.mouse.where && now - lastPressTime < std::chrono::milliseconds(400);
    // A double click clears the remembered place, so a quick third press counts as a new first
    // one.
    lastPress = event.mouse.doubleClick ? TPoint{-1, -1} : event.mouse.where;
    lastPressTime = now;
  }
}

namespace {

TEvent keyOf(ushort keyCode, uchar charCode = 0, char32_t unicode = 0) {
  TEvent e;
  e.what = evKeyDown;
  e.keyDown.keyCode = keyCode;
  e.keyDown.charCode = charCode;
  e.keyDown.unicode = unicode;
  return e;
}

// Terminals differ in the byte they send for Backspace and Enter, so both variants give the same
// key.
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
  // The modifier is 1 plus a bit mask (shift 1, alt 2, ctrl 4), and 0 means it was absent. ESC [ 1
  // ; 5 C has 5 - 1 = 4, which gives kbCtrlRight.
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
      // Some terminals mark Ctrl and Shift by the final byte and send no modifier parameter.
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

}  // namespace

// The X10 mouse and Linux console forms come first: the general scan would stop at the 'M' and
// leave the three mouse bytes to be read as typed characters.
bool NcursesDriver::Impl::parseCsi(TEvent& event, bool timedOut) {
  // input starts with ESC '['.
  if (input.size() >= 3 && input[2] == 'M') {  // X10 mouse: ESC [ M b x y
    if (input.size() < 6) {
      if (timedOut) input.erase(0, 3);
      return false;
    }
    // X10 adds 32 to each value and counts cells from 1, so a coordinate byte of 33 is column or
    // row 0.
    const int code = static_cast<unsigned char>(input[3]) - 32;
    const int x = static_cast<unsigned char>(input[4]) - 33;
    const int y = static_cast<unsigned char>(input[5]) - 33;
    input.erase(0, 6);
    mouse(event, code, x, y, false);
    return event.what != evNothing;
  }
  if (input.size() >= 4 && input[2] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    const char c = input[3];
    input.erase(0, 4);
    if (c >= 'A' && c <= 'E') {
      event = keyOf(static_cast<ushort>(kbF1 + (c - 'A')));
      return true;
    }
    return false;
  }
  std::size_t end = 2;
  while (end < input.size()) {
    const unsigned char c = static_cast<unsigned char>(input[end]);
    // '$' lies outside the usual range of final bytes and is accepted for the shifted keys in
    // csiKey.
    if ((c >= 0x40 && c <= 0x7E && c != '[') || c == '$' || c == '^') break;
    // A byte that cannot belong to the sequence also ends the scan and is removed with it, so
    // damaged input does not block the buffer.
    if (c < 0x20 || c > 0x7E) break;
    ++end;
  }
  if (end >= input.size()) {
    if (timedOut) {
      // Only the ESC is taken, so the bytes after it are then read as typed characters.
      input.erase(0, 1);
      event = keyOf(kbEsc, 0x1B);
      return true;
    }
    return false;
  }
  const char final = input[end];
  // For ESC [ 3 ; 5 ~ end is 5 and params is "3;5", which csiKey turns into kbCtrlDel.
  const std::string params = input.substr(2, end - 2);
  input.erase(0, end + 1);
  if (!params.empty() && params[0] == '<') {  // SGR mouse: ESC [ < b ; x ; y M/m
    int v[3] = {0, 0, 0};
    int i = 0;
    for (std::size_t k = 1; k < params.size() && i < 3; ++k) {
      if (params[k] == ';') {
        ++i;
      } else if (params[k] >= '0' && params[k] <= '9') {
        v[i] = v[i] * 10 + (params[k] - '0');
      }
    }
    if (final != 'M' && final != 'm') return false;
    // SGR cells count from 1, and a final 'm' marks a release: ESC [ < 0 ; 10 ; 5 M is a left
    // press at (9, 4).
    mouse(event, v[0], v[1] - 1, v[2] - 1, final == 'm');
    return event.what != evNothing;
  }
  int p1 = 0;
  int p2 = 0;
  int* p = &p1;
  for (char c : params) {
    if (c == ';') {
      p = &p2;
    } else if (c >= '0' && c <= '9') {
      *p = *p * 10 + (c - '0');
    }
  }
  const ushort key = csiKey(final, p1, p2);
  if (key == kbNoKey) return false;
  event = keyOf(key);
  return true;
}

bool NcursesDriver::Impl::parseEscape(TEvent& event, bool timedOut) {
  if (input.size() == 1) {
    // A lone ESC may be the key or the start of a sequence; only the delay can tell.
    if (!timedOut) return false;
    input.erase(0, 1);
    event = keyOf(kbEsc, 0x1B);
    return true;
  }
  const unsigned char c1 = static_cast<unsigned char>(input[1]);
  if (c1 == '[') return parseCsi(event, timedOut);
  // ESC O is both Alt+O and the start of a function key sequence, so it too waits for the timeout.
  if (c1 == 'O') {
    if (input.size() < 3) {
      if (!timedOut) return false;
      input.erase(0, 2);
      event = keyOf(kbAltO);
      return true;
    }
    const char final = input[2];
    input.erase(0, 3);
    if (final == 'M') {
      event = controlKey(0x0D);
      return true;
    }
    const ushort key = csiKey(final, 0, 0);
    if (key == kbNoKey) return false;
    event = keyOf(key);
    return true;
  }
  // The second ESC stays in the buffer, as it may begin a sequence of its own.
  if (c1 == 0x1B) {
    input.erase(0, 1);
    event = keyOf(kbEsc, 0x1B);
    return true;
  }
  input.erase(0, 2);
  // ESC and a digit stand in for function keys, for terminals that lack them: '3' gives kbF1 + 2.
  // This comes before getAltCode, so Alt with a digit is a function key as well.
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
  if (c1 < 0x20 || c1 == 0x7F) {
    event = controlKey(c1);
    return true;
  }
  return false;
}

// Skips bytes that yield no event and stops at the first one that does. It returns false when the
// buffer is empty or holds only an unfinished sequence.
bool NcursesDriver::Impl::parse(TEvent& event, bool timedOut) {
  while (!input.empty()) {
    const unsigned char c = static_cast<unsigned char>(input[0]);
    if (c == 0x1B) {
      const std::size_t before = input.size();
      if (parseEscape(event, timedOut)) return true;
      if (input.size() == before) return false;  // incomplete: wait for the rest
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      input.erase(0, 1);
      if (c == 0) continue;
      event = controlKey(c);
      return true;
    }
    if (c < 0x80) {
      input.erase(0, 1);
      event = keyOf(c, c, c);
      return true;
    }
    // Bytes of 0x80 and more: a UTF-8 character in a UTF-8 locale, else a meta (Alt) key.
    std::size_t len = 0;
    char32_t cp = 0;
    if (utf8) {
      // The lead byte gives the length and the top bits, and each later byte adds six: C3 A9
      // starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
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
    // Also reached in a UTF-8 locale by a byte that cannot start a character. Without the high
    // bit, 0xE1 is 'a' and so asks for Alt+A.
    if (len == 0) {
      input.erase(0, 1);
      const ushort alt = getAltCode(static_cast<char>(c & 0x7F));
      if (alt == kbNoKey) continue;
      event = keyOf(alt);
      return true;
    }
    if (input.size() < len) {
      if (!timedOut) return false;
      input.erase(0, 1);
      continue;
    }
    bool valid = true;
    for (std::size_t i = 1; i < len; ++i) {
      const unsigned char cc = static_cast<unsigned char>(input[i]);
      if ((cc & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!valid) {
      // Only the lead byte is dropped, so a good character that starts among the following bytes
      // is still found.
      input.erase(0, 1);
      continue;
    }
    input.erase(0, len);
    const auto byte = unicodeToCp437(cp);
    // A character outside code page 437 still arrives through its unicode value, with no key code
    // or byte.
    event = byte ? keyOf(*byte, *byte, cp) : keyOf(kbNoKey, 0, cp);
    return true;
  }
  return false;
}

NcursesDriver::NcursesDriver() : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  // Has to come before nl_langinfo and newterm, which both depend on the locale.
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  d.utf8 = codeset && std::strcmp(codeset, "UTF-8") == 0;
  if (const char* delay = std::getenv("ESCDELAY")) {
    const int ms = std::atoi(delay);
    if (ms > 0) d.escDelayMs = ms;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;
  d.term = newterm(nullptr, stdout, stdin);
  if (!d.term) return;
  set_term(d.term);
  const char* noColor = std::getenv("NO_COLOR");
  d.colors = has_colors() && !(noColor && *noColor);
  if (d.colors) {
    start_color();
    // Sixteen colours need pairs 1 to 256 besides pair 0, and eight need 64 besides it, hence the
    // limits of 257 and 65.
    d.sixteen = COLORS >= 16 && COLOR_PAIRS > 256;
    if (COLORS < 8 || COLOR_PAIRS < 65) d.colors = false;
  }
  d.pairReady.assign(d.sixteen ? 257 : 65, false);
  if (pipe(gWinchPipe) == 0) {
    // Non-blocking ends lets waitInput drain the pipe until it is empty and keep the handler from
    // stalling on a full one. Close-on-exec hides both from programs started later.
    fcntl(gWinchPipe[0], F_SETFL, O_NONBLOCK);
    fcntl(gWinchPipe[1], F_SETFL, O_NONBLOCK);
    fcntl(gWinchPipe[0], F_SETFD, FD_CLOEXEC);
    fcntl(gWinchPipe[1], F_SETFD, FD_CLOEXEC);
  }
  struct sigaction sa {};
  sa.sa_handler = onWinch;
  sigemptyset(&sa.sa_mask);
  // Installed after newterm so that it replaces any handler curses sets up there.
  sigaction(SIGWINCH, &sa, &d.oldWinch);
  d.start();
  d.querySize();
  d.shown.resize(d.size.x, d.size.y);
}

NcursesDriver::~NcursesDriver() {
  Impl& d = *impl_;
  if (!d.term) return;
  d.stop();
  // The old handler returns before the pipe is closed, so no signal writes to a closed descriptor.
  sigaction(SIGWINCH, &d.oldWinch, nullptr);
  delscreen(d.term);
  for (int& fd : gWinchPipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

TPoint NcursesDriver::size() const { return impl_->size; }

bool NcursesDriver::hasColors() const { return impl_->colors; }

// Each round looks for a resize, then decodes buffered bytes, and polls only when neither gives a
// result. Pasted text therefore yields one event per call without waiting.
ScreenDriver::Input NcursesDriver::waitInput(TEvent& event, int timeoutMs) {
  Impl& d = *impl_;
  if (!d.term) return Input::kEndOfInput;
  bool timedOut = false;
  for (;;) {
    if (gResized) {
      // Cleared before the size is read, so a change that arrives meanwhile sets it again and gets
      // its own round.
      gResized = 0;
      char drain[64];
      while (read(gWinchPipe[0], drain, sizeof drain) > 0) {
      }
      const TPoint before = d.size;
      d.querySize();
      if (d.size != before) {
        d.shown.resize(d.size.x, d.size.y);
        d.forget = true;
        clearok(curscr, TRUE);
        return Input::kResized;
      }
    }
    if (d.parse(event, timedOut)) return Input::kEvent;
    if (timedOut && d.input.empty()) return Input::kTimeout;
    const bool partial = !d.input.empty();
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {gWinchPipe[0], POLLIN, 0}};
    // An unfinished sequence waits only for the escape delay. When that runs out, the next parse
    // settles it: a lone ESC becomes the Esc key.
    const int r = poll(fds, gWinchPipe[0] >= 0 ? 2 : 1, partial ? d.escDelayMs : timeoutMs);
    if (r < 0) {
      // A signal such as SIGWINCH interrupts poll; going round again picks up the flag.
      if (errno == EINTR) continue;
      return Input::kEndOfInput;
    }
    if (r == 0) {
      timedOut = true;
      continue;
    }
    // Checked before the hang-up flags so that the last bytes sent are still read.
    if (fds[0].revents & POLLIN) {
      char buf[512];
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) return Input::kEndOfInput;
      d.input.append(buf, static_cast<std::size_t>(n));
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      return Input::kEndOfInput;
    }
  }
}

// Copies each changed cell to curses and to shown, then refreshes once at the end.
void NcursesDriver::flush(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
                          bool blockCursor) {
  Impl& d = *impl_;
  if (!d.term) return;
  if (d.shown.width() != screen.width() || d.shown.height() != screen.height()) {
    d.shown.resize(screen.width(), screen.height());
    d.forget = true;
  }
  // The buffer and the curses window can differ in size, so only the part they share is drawn.
  const int w = std::min(screen.width(), COLS);
  const int h = std::min(screen.height(), LINES);
  bool any = false;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const TScreenCell& cell = screen.at(x, y);
      if (d.forget || !(d.shown.at(x, y) == cell)) {
        d.put(x, y, cell);
        d.shown.at(x, y) = cell;
        any = true;
      }
    }
  }
  d.forget = false;
  const int wanted = cursorVisible ? (blockCursor ? 2 : 1) : 0;
  // Comes after the drawing because put moves the cursor as well.
  if (wanted != 0) wmove(stdscr, cursor.y, cursor.x);
  if (wanted != d.cursorState) {
    curs_set(wanted);
    d.cursorState = wanted;
    any = true;
  }
  // A visible cursor may have moved although no cell changed, so it needs a refresh in any case.
  if (any || wanted != 0) {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

// Both layers must forget: the flag makes flush resend each cell, and clearok makes curses repaint
// instead of trusting its own picture of the terminal.
void NcursesDriver::invalidate() {
  Impl& d = *impl_;
  d.forget = true;
  if (d.term) clearok(curscr, TRUE);
}

void NcursesDriver::suspend() {
  Impl& d = *impl_;
  if (d.term) d.stop();
}

void NcursesDriver::resume() {
  Impl& d = *impl_;
  if (!d.term) return;
  reset_prog_mode();
  d.start();
  // The window may have changed while the program was suspended, so the next waitInput measures it
  // again.
  gResized = 1;
}

// Raw mode keeps Ctrl+Z from raising the signal, so it is sent here. The default action is set
// first so that the process really stops, and pid 0 stops the whole process group, including a
// parent script in it. Execution goes on after kill once the group is continued; the old handler
// and the screen are then restored.
void NcursesDriver::stopProgram() {
  suspend();
  struct sigaction dfl {};
  struct sigaction old {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGTSTP, &dfl, &old);
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &old, nullptr);
  resume();
}
