// Drives a real terminal: ncurses sets it up and gives it back, while input bytes are read
// straight from standard input and decoded by TerminalInput. In a UTF-8 locale flush sends its
// changes through TerminalWriter, otherwise cell by cell through ncurses. The signal handlers here
// just set a flag and write to a pipe; waitInput polls that pipe beside the keyboard and does the
// resizing or stopping. When there is no usable terminal, term stays null, flush does nothing and
// waitInput reports the end of input.
#define NCURSES_WIDECHAR 1
#include "terminal/ncursesdriver.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "terminal/codepage437.h"
#include "terminal/keys.h"
#include "terminal/terminalinput.h"
#include "terminal/terminalwriter.h"
#include "terminal/terminationsignal.h"

namespace {

// Global because signal handlers get no object. A signal that comes between the check of the flags
// and poll would go unnoticed until the next key; the byte left in this pipe makes poll return at
// once.
int gWinchPipe[2] = {-1, -1};
volatile sig_atomic_t gResized = 0;
volatile sig_atomic_t gStopRequested = 0;

void wakeUp() {
  if (gWinchPipe[1] >= 0) {
    const char c = 'w';
    // Only write is used here, as it may be called in a signal handler. A failed write on a full
    // pipe does no harm: the bytes already in it wake poll just as well.
    [[maybe_unused]] const ssize_t n = write(gWinchPipe[1], &c, 1);
  }
}

void onWinch(int) {
  gResized = 1;
  wakeUp();
}

// A stop request from outside (kill -TSTP): the terminal must be given back before stopping, which
// is not possible inside the handler, so the input loop does it.
void onTstp(int) {
  gStopRequested = 1;
  wakeUp();
}

// Reports of presses and releases, of movement with a button down, and the SGR form of
// coordinates, which has no limit at column 223. kMouseOff undoes them in reverse order.
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

void writeAll(const char* s) {
  std::size_t left = std::strlen(s);
  while (left > 0) {
    // write may take just part of the text, so the rest is sent in further rounds.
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
  // Double and mixed line pieces fall back to the single-line form, so 0xC9, 0xD5 and 0xD6 all
  // become the corner of 0xDA. The ACS names read a table that ncurses fills when it sets up the
  // terminal, so this must not run before newterm.
  switch (ch) {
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

// A terminfo string capability, or null when the terminal has none.
const char* capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  // tigetstr gives -1 for a name that is no string capability and null for one the terminal lacks;
  // both come out as null.
  return value == reinterpret_cast<const char*>(-1) ? nullptr : value;
}

bool hasCapability(const char* name) { return capability(name) != nullptr; }

// A dumb terminal would print the mouse reporting switches as text.
bool reportsMouse() {
  const char* termName = std::getenv("TERM");
  return !termName || std::strcmp(termName, "dumb") != 0;
}

}  // namespace

struct NcursesDriver::Impl {
  SCREEN* term = nullptr;
  bool utf8 = false;
  bool colors = false;
  bool sixteen = false;
  TPoint size{80, 25};
  // The cells the terminal is taken to display; flush compares the new screen with them.
  TScreenBuffer shown;
  // Set when the terminal's contents can no longer be relied on; the next flush then redraws every
  // cell.
  bool forget = true;
  TerminalInput input{false};
  // In a UTF-8 locale the screen is written by the writer (fewer bytes than ncurses' own output);
  // otherwise through ncurses with the alternate character set.
  std::unique_ptr<TerminalWriter> writer;
  std::string hideCursor = "\x1b[?25l";
  std::string showCursor = "\x1b[?25h";
  // How long to wait for the rest of a key sequence before a lone Esc counts as the key itself;
  // ESCDELAY overrides it.
  int escDelayMs = 25;
  // The value last given to curs_set or its equivalent: 0 hidden, 1 normal, 2 block. With -1 it is
  // unknown and differs from any wanted state, so the next flush sets it.
  int cursorState = -1;
  // Which colour pairs init_pair has already defined; they are made on first use.
  std::vector<bool> pairReady;
  struct sigaction oldWinch {};
  struct sigaction oldTstp {};
  // The termination signal once one was noted or the terminal hung up.
  int endingSignal = 0;

  void start();
  void stop();
  Input hangUp() {
    endingSignal = SIGHUP;
    return Input::kTerminate;
  }
  void querySize();
  void put(int x, int y, TScreenCell cell);
  short pairFor(int fg, int bg);
};

void NcursesDriver::Impl::querySize() {
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    // The SIGWINCH handler of this driver stands in for that of ncurses, so ncurses must be told
    // of the new size here. That also updates COLS and LINES, which serve as the size if the ioctl
    // fails or reports zero.
    if (ws.ws_col != COLS || ws.ws_row != LINES) resizeterm(ws.ws_row, ws.ws_col);
  }
  size = TPoint{COLS, LINES};
}

void NcursesDriver::Impl::start() {
  // In raw mode Ctrl-C, Ctrl-Z and the like arrive as ordinary bytes instead of raising signals,
  // and nonl keeps Enter a carriage return, the code of kbEnter.
  raw();
  noecho();
  nonl();
  // ncurses must not interpret keys, since the bytes are read and decoded without it.
  keypad(stdscr, FALSE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  curs_set(0);
  cursorState = 0;
  // After a suspension the screen may show anything, so ncurses, the writer and the cell
  // comparison all have to drop what they remember.
  clearok(curscr, TRUE);
  forget = true;
  if (writer) writer->forget();
  wnoutrefresh(stdscr);
  doupdate();
  if (reportsMouse()) writeAll(kMouseOn);
}

void NcursesDriver::Impl::stop() {
  // Switched off before the terminal is given back, or the shell would receive mouse movements as
  // typed text.
  if (reportsMouse()) writeAll(kMouseOff);
  if (writer) {
    // ncurses does not know the rendition the writer left; the shell must not inherit it.
    writeAll("\x1b[0m");
    writer->forget();
  }
  curs_set(1);
  cursorState = -1;
  endwin();
}

short NcursesDriver::Impl::pairFor(int fg, int bg) {
  const int n = sixteen ? 16 : 8;
  // Pair 0 is the terminal's default and cannot be redefined, hence the + 1. White on blue (fg 7,
  // bg 1) is pair 16 with 8 colours and 24 with 16.
  const int index = bg * n + fg + 1;
  if (!pairReady[static_cast<std::size_t>(index)]) {
    auto colour = [&](int pc) {
      const short base = kCursesColor[pc & 7];
      // Light red, 12, has base 4, which is COLOR_RED = 1, and becomes 9.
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
  // The low four bits of the attribute are the foreground, the high four the background: 0x1E is
  // 14 on 1.
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x0F;
  if (colors) {
    if (sixteen) {
      pair = pairFor(fg, bg);
    } else {
      pair = pairFor(fg & 7, bg & 7);
      // With 8 colours bold stands in for the bright foreground: 14 becomes yellow, 6, in bold.
      // The bright bit of the background is lost.
      if (fg & 8) attrs |= A_BOLD;
    }
  } else {
    // Without colours any background but black shows as reverse video, dark grey (8) as dim and
    // the other bright colours as bold.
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

NcursesDriver::NcursesDriver() : impl_(std::make_unique<Impl>()) {
  Impl& d = *impl_;
  // Has to come before nl_langinfo and newterm, which both go by the current locale.
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  d.utf8 = codeset && std::strcmp(codeset, "UTF-8") == 0;
  d.input = TerminalInput(d.utf8);
  if (const char* delay = std::getenv("ESCDELAY")) {
    const int ms = std::atoi(delay);
    if (ms > 0) d.escDelayMs = ms;
  }
  // With input or output redirected there is no terminal to set up, and term stays null.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;
  // newterm returns null on failure, whereas initscr would end the program.
  d.term = newterm(nullptr, stdout, stdin);
  if (!d.term) return;
  set_term(d.term);
  const char* noColor = std::getenv("NO_COLOR");
  // NO_COLOR counts when it is set to something; an empty value leaves colours on.
  d.colors = has_colors() && !(noColor && *noColor);
  if (d.colors) {
    start_color();
    // 16 by 16 combinations and the reserved pair 0 need 257 pairs; 8 by 8 need 65. With fewer
    // than those the driver does without colours.
    d.sixteen = COLORS >= 16 && COLOR_PAIRS > 256;
    if (COLORS < 8 || COLOR_PAIRS < 65) d.colors = false;
  }
  d.pairReady.assign(d.sixteen ? 257 : 65, false);
  // The terminal's own key sequences, for terminals whose keys the built-in table lacks.
  static constexpr struct {
    const char* name;
    ushort key;
  } kKeys[] = {{"kf1", kbF1},     {"kf2", kbF2},      {"kf3", kbF3},       {"kf4", kbF4},
               {"kf5", kbF5},     {"kf6", kbF6},      {"kf7", kbF7},       {"kf8", kbF8},
               {"kf9", kbF9},     {"kf10", kbF10},    {"kf11", kbF11},     {"kf12", kbF12},
               {"khome", kbHome}, {"kend", kbEnd},    {"kpp", kbPgUp},     {"knp", kbPgDn},
               {"kich1", kbIns},  {"kdch1", kbDel},   {"kcuu1", kbUp},     {"kcud1", kbDown},
               {"kcub1", kbLeft}, {"kcuf1", kbRight}, {"kcbt", kbShiftTab}};
  for (const auto& k : kKeys) {
    // Possible only after newterm, which loads the terminal description the names are looked up
    // in.
    if (const char* sequence = capability(k.name)) d.input.addSequence(sequence, k.key);
  }
  if (d.utf8) {
    TerminalWriter::Options options;
    options.colors = d.colors;
    // The pair count does not matter here: pairs are allotted in put, which flush does not reach
    // when there is a writer.
    options.sixteen = d.colors && COLORS >= 16;
    options.rep = hasCapability("rep");
    options.cha = hasCapability("hpa");
    d.writer = std::make_unique<TerminalWriter>(options);
    const char* civis = capability("civis");
    const char* cnorm = capability("cnorm");
    d.hideCursor = civis ? civis : "";
    d.showCursor = cnorm ? cnorm : "";
  }
  if (pipe(gWinchPipe) == 0) {
    // Non-blocking at both ends: a handler must not hang on a full pipe, and draining it has to
    // stop when it is empty.
    fcntl(gWinchPipe[0], F_SETFL, O_NONBLOCK);
    fcntl(gWinchPipe[1], F_SETFL, O_NONBLOCK);
    fcntl(gWinchPipe[0], F_SETFD, FD_CLOEXEC);
    fcntl(gWinchPipe[1], F_SETFD, FD_CLOEXEC);
  }
  struct sigaction sa {};
  sa.sa_handler = onWinch;
  sigemptyset(&sa.sa_mask);
  // Installed after newterm, so that these handlers replace any that ncurses set, and after the
  // pipe they write to. The previous ones are kept for the destructor.
  sigaction(SIGWINCH, &sa, &d.oldWinch);
  sa.sa_handler = onTstp;
  sigaction(SIGTSTP, &sa, &d.oldTstp);
  catchTerminationSignals();
  d.start();
  d.querySize();
  d.shown.resize(d.size.x, d.size.y);
}

NcursesDriver::~NcursesDriver() {
  Impl& d = *impl_;
  if (!d.term) return;
  d.stop();
  // The handlers go before the pipe is closed, since they would otherwise write to a descriptor
  // that may by then belong to something else.
  sigaction(SIGWINCH, &d.oldWinch, nullptr);
  sigaction(SIGTSTP, &d.oldTstp, nullptr);
  releaseTerminationSignals();
  delscreen(d.term);
  for (int& fd : gWinchPipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

TPoint NcursesDriver::size() const { return impl_->size; }

bool NcursesDriver::hasColors() const { return impl_->colors; }

int NcursesDriver::terminationSignal() const { return impl_->endingSignal; }

ScreenDriver::Input NcursesDriver::waitInput(TEvent& event, int timeoutMs) {
  Impl& d = *impl_;
  if (!d.term) return Input::kEndOfInput;
  bool timedOut = false;
  for (;;) {
    // Once noted, the signal stays, so every later call gives kTerminate again.
    if (d.endingSignal == 0) d.endingSignal = pendingTerminationSignal();
    if (d.endingSignal != 0) return Input::kTerminate;
    if (gStopRequested) {
      stopProgram();
      d.forget = true;
      return Input::kResized;  // the program repaints everything
    }
    if (gResized) {
      // Cleared before the pipe is drained and the size read: a further resize in the meantime
      // sets it again and is handled in the next round.
      gResized = 0;
      char drain[64];
      while (read(gWinchPipe[0], drain, sizeof drain) > 0) {
      }
      const TPoint before = d.size;
      d.querySize();
      // Several signals may lead to the same size, and a resume sets the flag too, so the program
      // hears of actual changes only.
      if (d.size != before) {
        d.shown.resize(d.size.x, d.size.y);
        d.forget = true;
        if (d.writer) d.writer->forget();
        clearok(curscr, TRUE);
        return Input::kResized;
      }
    }
    // One read can bring several keys; those left over are handed out before waiting again.
    if (d.input.next(event, timedOut, std::chrono::steady_clock::now())) return Input::kEvent;
    const bool partial = d.input.hasPartial();
    if (timedOut && !partial) return Input::kTimeout;
    pollfd fds[3] = {
        {STDIN_FILENO, POLLIN, 0}, {terminationWakeFd(), POLLIN, 0}, {gWinchPipe[0], POLLIN, 0}};
    // A half-received key sequence shortens the wait to escDelayMs. The signal pipe is last so
    // that it can be left out when it could not be made.
    const int r = poll(fds, gWinchPipe[0] >= 0 ? 3 : 2, partial ? d.escDelayMs : timeoutMs);
    if (r < 0) {
      if (errno == EINTR) continue;
      return Input::kEndOfInput;
    }
    if (r == 0) {
      // Not reported at once: the next round passes timedOut to input.next, which may still turn
      // the unfinished sequence into an event.
      timedOut = true;
      continue;
    }
    // Tested before the hangup flags, so bytes that arrived just before a hangup are still read.
    if (fds[0].revents & POLLIN) {
      char buf[512];
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      // A terminal in raw mode has no end of input but its hangup.
      if (n <= 0) return d.hangUp();
      d.input.feed(std::string_view(buf, static_cast<std::size_t>(n)));
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      return d.hangUp();
    }
  }
}

void NcursesDriver::flush(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
                          bool blockCursor) {
  Impl& d = *impl_;
  if (!d.term) return;
  const int wanted = cursorVisible ? (blockCursor ? 2 : 1) : 0;
  if (d.writer) {
    std::string out;
    d.writer->update(d.shown, screen, d.forget, out);
    d.forget = false;
    // Placed after the update, because writing cells moves the terminal's cursor.
    if (wanted != 0) d.writer->moveTo(cursor.x, cursor.y, out);
    if (wanted != d.cursorState) {
      out += wanted != 0 ? d.showCursor : d.hideCursor;
      d.cursorState = wanted;
    }
    // The length is found by strlen, so the collected output must not hold a zero byte.
    writeAll(out.c_str());
    return;
  }
  if (d.shown.width() != screen.width() || d.shown.height() != screen.height()) {
    d.shown.resize(screen.width(), screen.height());
    // Cells remembered at another size say nothing about the terminal's present contents.
    d.forget = true;
  }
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
  if (wanted != 0) wmove(stdscr, cursor.y, cursor.x);
  if (wanted != d.cursorState) {
    curs_set(wanted);
    d.cursorState = wanted;
    any = true;
  }
  // A visible cursor may have moved although no cell changed, so it needs a refresh of its own.
  if (any || wanted != 0) {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void NcursesDriver::invalidate() {
  Impl& d = *impl_;
  d.forget = true;
  if (d.writer) d.writer->forget();
  if (d.term) clearok(curscr, TRUE);
}

void NcursesDriver::suspend() {
  Impl& d = *impl_;
  if (d.term) d.stop();
}

void NcursesDriver::resume() {
  Impl& d = *impl_;
  if (!d.term) return;
  // Brings back the terminal modes that endwin left; start then sets the rest and turns the mouse
  // on.
  reset_prog_mode();
  d.start();
  // The window may have changed size while the program was away. The next waitInput checks that
  // and also empties the pipe.
  gResized = 1;
}

void NcursesDriver::stopProgram() {
  gStopRequested = 0;
  suspend();
  struct sigaction dfl {};
  struct sigaction ours {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  // With onTstp still in place the signal below would just set the flag again instead of stopping
  // the process.
  sigaction(SIGTSTP, &dfl, &ours);
  // Process number 0 means the whole process group, so other members of the same shell job stop
  // too. The lines after it run once the job is continued.
  kill(0, SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  resume();
}
