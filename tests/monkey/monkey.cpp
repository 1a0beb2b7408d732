#include "tests/monkey/monkey.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "app/commands.h"
#include "app/leagueapp.h"
#include "app/testsupport.h"
#include "leaguefile/leaguedescription.h"
#include "leaguefile/leaguewriter.h"
#include "model/division.h"
#include "terminal/keys.h"
#include "terminal/memorydriver.h"
#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/group.h"
#include "tui/menuview.h"
#include "tui/program.h"
#include "tui/viewflags.h"
#include "tui/window.h"

// Under AddressSanitizer its report of a crash ends with the death callback.
#if defined(__SANITIZE_ADDRESS__)
#define TABULON_MONKEY_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in an #if of its own because a preprocessor that lacks __has_feature could
// not parse the call, even behind a defined() in the same condition.
#define TABULON_MONKEY_DEATH_CALLBACK 1
#endif
#endif
#ifdef TABULON_MONKEY_DEATH_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Where the monkey is, for the messages of a crash or a hang (read from a signal handler and from
// the watchdog thread).
std::atomic<std::uint32_t> gSeed{0};
// Doubles as the heartbeat of the watchdog: a value that stays the same means that no input was
// handed out.
std::atomic<int> gStep{0};
// True while the application loop and the end checks run, so that a death elsewhere in the process
// is not blamed on the monkey.
std::atomic<bool> gRunning{false};

// The line is built on the stack and goes straight to write(), so nothing waits in a stream buffer
// when the process aborts right after. snprintf returns the length the full text would need, so
// `what` has to be short enough for the whole line to fit in the 160 bytes; the fixed parts and
// the two numbers take up to 47 of them.
void writePosition(const char* what) {
  char text[160];
  const int n = std::snprintf(text, sizeof text, "\nmonkey: %s at seed %u, step %d\n", what,
                              gSeed.load(), gStep.load());
  if (n > 0) {
    const ssize_t ignored = ::write(STDERR_FILENO, text, static_cast<std::size_t>(n));
    (void)ignored;
  }
}

// Reached by two routes, from onFatalSignal or as the sanitizer's death callback, depending on who
// handles the crash.
void onDeath() {
  if (gRunning.load()) writePosition("the program died");
}

// After the message the default action is restored and the signal raised again, so the process
// still dies of the original signal and its parent sees the true cause. Merely returning from a
// SIGSEGV would run the faulting instruction again. The watchdog's abort() comes through here too,
// so a hang can print two lines.
extern "C" void onFatalSignal(int signal) {
  onDeath();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Installs the handlers once per process, however many runs follow. They need no update between
// runs because they read the seed and step from the globals.
void watchForDeath() {
  static bool installed = false;
  if (installed) return;
  installed = true;
#ifdef TABULON_MONKEY_DEATH_CALLBACK
  __sanitizer_set_death_callback(onDeath);
#endif
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    struct sigaction action {};
    struct sigaction old {};
    // With a null new action this only queries the present handler, so one that is already
    // installed can be left in place.
    sigaction(signal, nullptr, &old);
    // A sanitizer's own handler reports better, and calls onDeath.
    if (old.sa_handler != SIG_DFL) continue;
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}

// The commands, with the keys that choose them from the menu bar.
struct MenuCommand {
  ushort command;
  // Shown in reports through commandName(); it plays no part in choosing the command.
  std::string name;
  // Pressed in this order: the first opens a menu, and the following ones pick the item and, for
  // the print, screen and file entries, the item of the submenu.
  std::vector<ushort> keys;
  // A share of the sum over the table. That sum is 97, so Add Team with weight 8 is about 8
  // percent of the weighted picks.
  int weight;  // how often the monkey picks it, against the others
};

ushort letter(char c) { return static_cast<ushort>(c); }

const std::vector<MenuCommand>& menuCommands() {
  static const std::vector<MenuCommand> commands = [] {
    std::vector<MenuCommand> list = {
        {cmNew, "File > New", {kbAltF, letter('n')}, 3},
        {cmOpen, "File > Open", {kbAltF, letter('o')}, 5},
        {cmSave, "File > Save", {kbAltF, letter('s')}, 2},
        {cmSaveAs, "File > Save As", {kbAltF, letter('a')}, 3},
        {cmQuit, "File > Quit", {kbAltF, letter('q')}, 1},
        {cmLeagueName, "League > Name", {kbAltL, letter('n')}, 2},
        {cmLeagueRules, "League > Rules...", {kbAltL, letter('r')}, 1},
        {cmAddDivision, "League > Add Division", {kbAltL, letter('a')}, 3},
        {cmDeleteDivision, "League > Delete Division", {kbAltL, letter('d')}, 1},
        {cmModifyDivision, "League > Modify Division", {kbAltL, letter('m')}, 2},
        {cmUndo, "League > Undo", {kbAltL, letter('u')}, 4},
        {cmRedo, "League > Redo", {kbAltL, letter('e')}, 4},
        {cmUndo, "Alt-Backspace (Undo)", {kbAltBack}, 4},
        {cmRedo, "Ctrl-Y (Redo)", {kbCtrlY}, 4},
        {cmAddTeam, "Team > Add Team", {kbAltT, letter('a')}, 8},
        {cmDeleteTeam, "Team > Delete Team", {kbAltT, letter('d')}, 2},
        {cmModifyTeam, "Team > Modify Team", {kbAltT, letter('m')}, 3},
        {cmTeamAvailability, "Team > Availability...", {kbAltT, letter('v')}, 1},
        {cmAddGame, "Game > Add Game", {kbAltG, letter('a')}, 8},
        {cmDeleteGame, "Game > Delete Game", {kbAltG, letter('d')}, 2},
        {cmModifyGame, "Game > Modify Game", {kbAltG, letter('m')}, 3},
        {cmSetScore, "Game > Set Score", {kbAltG, letter('s')}, 8},
        {cmRemoveScore, "Game > Remove Score", {kbAltG, letter('r')}, 2},
        {cmChangeScore, "Game > Change Score", {kbAltG, letter('c')}, 3},
        {cmGenerateSchedule, "Game > Generate Schedule...", {kbAltG, letter('g')}, 2},
        {cmRescheduleGame, "Game > Reschedule Game...", {kbAltG, letter('e')}, 1},
        {cmPostponeDate, "Game > Postpone Date...", {kbAltG, letter('p')}, 1},
        {cmDeleteGames, "Game > Delete Games...", {kbAltG, letter('l')}, 1},
        {cmHelp, "Help (F1)", {kbF1}, 1},
        {cmVersion, "Display > Version", {kbAltD, letter('v')}, 1},
        {cmClose, "Windows > Close", {kbAltW, letter('c')}, 2},
        {cmZoom, "Windows > Zoom", {kbAltW, letter('z')}, 1},
        {cmNext, "Windows > Next", {kbAltW, letter('n')}, 1},
        {cmTile, "Windows > Tile", {kbAltW, letter('t')}, 1},
        {cmCascade, "Windows > Cascade", {kbAltW, letter('a')}, 1},
        {cmLineFeed, "Display > Print > Line Feed", {kbAltD, letter('p'), letter('l')}, 1},
        {cmFormFeed, "Display > Print > Form Feed", {kbAltD, letter('p'), letter('f')}, 1},
    };
    static const char* const kReports[] = {"Standings",   "Schedule",  "Game Results",
                                           "Date Scores", "Team List", "Team Record"};
    static const char kReportKeys[] = {'s', 'c', 'g', 'd', 't', 'r'};
    const struct {
      ushort block;
      const char* menu;
      char key;
    } kDestinations[] = {{cmShowStandings, "Display > Screen > ", 's'},
                         {cmPrintStandings, "Display > Print > ", 'p'},
                         {cmSaveStandings, "Display > File > ", 'f'}};
    for (const auto& destination : kDestinations) {
      for (int report = 0; report < 6; ++report) {
        list.push_back(MenuCommand{static_cast<ushort>(destination.block + report),
                                   std::string(destination.menu) + kReports[report],
                                   {kbAltD, letter(destination.key), letter(kReportKeys[report])},
                                   destination.block == cmShowStandings ? 2 : 1});
      }
    }
    return list;
  }();
  return commands;
}

// The application under the monkey: every command that reaches it is counted.
class MonkeyApp : public TLeagueApp {
 public:
  MonkeyApp(ScreenDriver& driver, std::map<ushort, int>& commands)
      // The framework's creators are a virtual base, which the most derived class builds.
      : TProgInit(&TLeagueApp::initStatusLine, &TLeagueApp::initMenuBar, &TProgram::initDeskTop),
        TLeagueApp(driver),
        commands_(commands) {}

  // Counts before passing the event on, because the base class receives it by non-const reference
  // and may change it while handling it.
  void handleEvent(TEvent& event) override {
    if (event.what == evCommand) ++commands_[event.message.command];
    TLeagueApp::handleEvent(event);
  }

 private:
  // Belongs to the report in runMonkey, which outlives the application.
  std::map<ushort, int>& commands_;
};

template <typename T>
std::vector<T> elementsOf(const OrderedList<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}

// What is wrong with the team records against the played games, or the empty text.
std::string recordFault(const OrderedList<Team>& teams, const OrderedList<Game>& games) {
  // The expected records are found by replay: copies of the teams are reset, the results of the
  // played games are applied to them, and the outcome is compared with what the program stored.
  // The program's own lists stay untouched.
  const std::vector<Team> stored = elementsOf(teams);
  OrderedList<Team> recount;
  for (Team team : stored) {
    resetRecord(team);
    recount.insert(team, compareTeams);
  }
  for (const Game& game : elementsOf(games)) {
    // Exactly 1 counts as played. With any other value both scores must be 0, so an unplayed game
    // left at 3:0 is a fault.
    if (game.played == 1) {
      applyResult(recount, game.home, game.visitor, game.homeScore, game.visitorScore);
    } else if (game.homeScore != 0 || game.visitorScore != 0) {
      return "an unplayed game holds a score";
    }
  }
  const std::vector<Team> expected = elementsOf(recount);
  // A team that the insertion does not add again leaves the recount shorter. This has to be tested
  // before the loop below, which pairs the two lists by position and would otherwise run past the
  // shorter one.
  if (expected.size() != stored.size()) return "the team list holds a number twice";
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const Team& a = stored[i];
    const Team& b = expected[i];
    // The percentage is compared by its bits, so there is no tolerance: both sides must come from
    // the same arithmetic. It is not part of the message, so a report with two identical looking
    // records means that the percentages differ.
    if (a.won != b.won || a.lost != b.lost || a.tied != b.tied || a.pointsFor != b.pointsFor ||
        a.pointsAgainst != b.pointsAgainst ||
        std::bit_cast<std::uint32_t>(a.percentage) != std::bit_cast<std::uint32_t>(b.percentage)) {
      return "team " + std::to_string(a.number) + " has the record " + std::to_string(a.won) + "-" +
             std::to_string(a.lost) + "-" + std::to_string(a.tied) + " " +
             std::to_string(a.pointsFor) + ":" + std::to_string(a.pointsAgainst) +
             ", its played games give " + std::to_string(b.won) + "-" + std::to_string(b.lost) +
             "-" + std::to_string(b.tied) + " " + std::to_string(b.pointsFor) + ":" +
             std::to_string(b.pointsAgainst);
    }
  }
  return {};
}

// The league field by field and as a save writes it.
std::string leagueState(const League& league) {
  std::string state = describeLeague(league);
  writeLeague(league, [&state](std::string_view piece) { state += piece; });
  return state;
}

// kDialog stands for any modal view that is not a menu, message boxes included; kDesktop means
// that nothing but the program itself is modal.
enum class Context { kDesktop, kMenu, kDialog };

// The random user: turns the seed into gestures (short runs of input that mean something to the
// program) and queues them on the screen driver.
class Gestures {
 public:
  // All randomness comes from this one generator, so a run depends on the number and order of the
  // draws. An extra draw anywhere shifts everything after it. The standard does not fix the
  // algorithm of uniform_int_distribution, so a seed is repeatable with the same standard library
  // rather than across different ones.
  explicit Gestures(std::uint32_t seed) : rng_(seed) {}

  // Gives 0 to n - 1; n must be at least 1, as the distribution needs a range that is not empty.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  // below(100) gives 0 to 99, so chance(25) holds for the 25 values 0 to 24, chance(0) never and
  // chance(100) always.
  bool chance(int percent) { return below(100) < percent; }

  // Queues the next gesture for a screen of `size` in the given context: whether a menu or a
  // dialog runs modally (where the menu bar's keys do nothing and fields and buttons wait).
  void next(MemoryDriver& screen, TPoint size, Context context, const std::string& title,
            std::size_t windows) {
    // Report windows pile up; every step draws them all, so close some before there are many.
    if (context == Context::kDesktop && windows > 4 && chance(30)) {
      screen.pushKey(kbF3);
      return;
    }
    // Below the smallest screen the program works on, it only shows a notice: back up soon.
    if ((size.x < 80 || size.y < 23) && chance(25)) {
      // The new size lies in the range where the test above fails. At 25 percent per gesture, the
      // small screen still gets some input before it grows again.
      screen.pushResize(between(80, 132), between(23, 60));
      return;
    }
    // An open menu has its own mix of keys and never reaches the weights below.
    if (context == Context::kMenu) {
      menuKeys(screen, size);
      return;
    }
    // The percentage is drawn before the title is looked at. When the title is unknown, nothing
    // has been queued and the choice falls through to the general weights, where a dialog still
    // gets blind field input.
    if (context == Context::kDialog && chance(title == "File Information" ? 85 : 60) &&
        fillKnownDialog(screen, title)) {
      return;
    }
    const bool inDialog = context == Context::kDialog;
    // Percent of each gesture: menu command, dialog fields, text, navigation, special keys, mouse,
    // resize; Esc takes the rest.
    static constexpr int kOnDesktop[] = {58, 4, 3, 8, 6, 12, 4};
    // These add up to 90, which leaves 10 percent for Esc; the desktop row adds up to 95 and
    // leaves 5.
    static constexpr int kInDialog[] = {4, 46, 8, 14, 4, 11, 3};
    const int* weights = inDialog ? kInDialog : kOnDesktop;
    // Each weight that does not cover the roll is taken off it. On the desktop a roll of 63
    // becomes 5 after the menu commands and 1 after the dialog fields, which is below 3, so text
    // is typed. A roll that outlasts the seven weights ends at 7, the Esc case.
    int roll = below(100);
    int gesture = 0;
    while (gesture < 7 && roll >= weights[gesture]) roll -= weights[gesture++];
    switch (gesture) {
      case 0:
        menuCommand(screen);
        return;
      case 1:
        fillDialog(screen);
        return;
      case 2:
        screen.pushText(text());
        return;
      case 3:
        navigation(screen);
        return;
      case 4:
        specialKey(screen);
        return;
      case 5:
        mouse(screen, size);
        return;
      case 6:
        resize(screen);
        return;
      default: {
        // Several in a row can leave more than one nested dialog or menu.
        const int times = between(1, 3);
        for (int i = 0; i < times; ++i) screen.pushKey(kbEsc);
        return;
      }
    }
  }

 private:
  // Tab goes between the fields and Enter after the last, so {"6", "11"} is queued as 6, Tab, 11,
  // Enter. The strings must follow the tab order of the dialog; an empty one types nothing and
  // just moves past its field.
  void typeFields(MemoryDriver& screen, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
      if (!first) screen.pushKey(kbTab);
      first = false;
      screen.pushText(field);
    }
    screen.pushKey(kbEnter);
  }

  std::string number(int low, int high) { return std::to_string(between(low, high)); }

  // Fields as a user would fill them in, for the dialogs that lead deeper; false for others.
  bool fillKnownDialog(MemoryDriver& screen, const std::string& title) {
    // The test leagues with played games come up most, so that scores and reports have data.
    static const char* const kFiles[] = {"CITY",   "RIVER", "CITY", "RIVER", "WEEKS", "ORDER",
                                         "CUTOFF", "M1",    "M2",   "M3",    "MONKEY"};
    if (title == "File Information") {
      // CITY and RIVER make up four of the eleven entries. M1, M2, M3 and MONKEY are not among the
      // leagues runMonkey copies in, so such a file exists only once the program has written it.
      typeFields(screen, {kFiles[below(std::size(kFiles))]});
    } else if (title == "Team Information") {
      // Team numbers run to 24 while games below use 1 to 20, so a game often names a team that
      // can have been added, though not with certainty.
      typeFields(screen, {number(1, 24), text(), text(), text(), text()});
    } else if (title == "Game Information") {
      // Days stop at 28, which exists in every month. Both team numbers are drawn independently,
      // so one game in twenty names the same team twice.
      typeFields(screen, {number(1, 12), number(1, 28), number(20, 27), number(1, 12),
                          number(0, 59), "", number(1, 20), number(1, 20), text(), text()});
    } else if (title == "Score Information") {
      // This exact title has to be tested before the search for "Score" further down, which would
      // match it as well and treat it as a pick list.
      typeFields(screen, {number(0, 30), number(0, 30)});
    } else if (title == "Enter Date") {
      typeFields(screen, {number(1, 12), number(1, 28), number(20, 27)});
    } else if (title == "Division Information") {
      typeFields(screen, {text(), text()});
    } else if (title.find("Score") != std::string::npos ||
               title.find("Delete") != std::string::npos ||
               title.find("Modify") != std::string::npos || title == "Team Record") {
      // A pick list: a line, then its action.
      const int down = below(8);
      // Zero to seven lines down, so the first line can be chosen too.
      for (int i = 0; i < down; ++i) screen.pushKey(kbDown);
      screen.pushKey(kbEnter);
    } else {
      // Nothing has been queued at this point, which lets the caller choose another gesture.
      return false;
    }
    return true;
  }

  // In an open menu: an item's letter, the arrows and Enter, a click, or Esc.
  void menuKeys(MemoryDriver& screen, TPoint size) {
    const int roll = below(100);
    if (roll < 35) {
      static constexpr char kLetters[] = "nosaqdmrcgtzvlpfue";
      screen.pushKey(letter(kLetters[below(sizeof kLetters - 1)]));
    } else if (roll < 60) {
      const int moves = between(1, 4);
      for (int i = 0; i < moves; ++i) {
        static constexpr ushort kArrows[] = {kbUp, kbDown, kbLeft, kbRight, kbHome, kbEnd};
        screen.pushKey(kArrows[below(std::size(kArrows))]);
      }
      screen.pushKey(kbEnter);
    } else if (roll < 72) {
      mouse(screen, size);
    } else {
      screen.pushKey(kbEsc);
    }
  }

  // Queues the whole key sequence of one command at once, whether or not the command is enabled at
  // the moment.
  void menuCommand(MemoryDriver& screen) {
    const auto& commands = menuCommands();
    if (chance(8)) {
      // Through the menu bar with the arrows, wherever that leads.
      screen.pushKey(kbF10);
      const int right = below(6);
      for (int i = 0; i < right; ++i) screen.pushKey(kbRight);
      const int down = below(8);
      for (int i = 0; i < down; ++i) screen.pushKey(kbDown);
      screen.pushKey(kbEnter);
      return;
    }
    int total = 0;
    for (const MenuCommand& c : commands) total += c.weight;
    // The pick lies in 0 to total - 1 and the loop subtracts weights until it turns negative, so
    // some entry is always found. With a pick of 7, New (3) leaves 4 and Open (5) leaves -1, so
    // Open is chosen.
    int pick = below(total);
    for (const MenuCommand& c : commands) {
      pick -= c.weight;
      if (pick < 0) {
        for (ushort k : c.keys) screen.pushKey(k);
        return;
      }
    }
  }

  // Fields typed one after the other, then the default button, Esc or a button's hot key.
  void fillDialog(MemoryDriver& screen) {
    // The number of fields is a guess that need not fit the dialog; extra Tabs simply go on to
    // whatever takes the focus next.
    const int fields = between(1, 7);
    for (int i = 0; i < fields; ++i) {
      // The skipped 15 percent leave a field with the content it already had.
      if (chance(85)) screen.pushText(text());
      if (chance(10)) screen.pushKey(kbSpace);  // a check box or radio button
      screen.pushKey(chance(90) ? kbTab : kbShiftTab);
    }
    // Enter ends 70 percent of the fills, Esc 15 and a hot key the other 15.
    const int end = below(100);
    if (end < 70) {
      screen.pushKey(kbEnter);
    } else if (end < 85) {
      screen.pushKey(kbEsc);
    } else {
      static constexpr ushort kButtons[] = {kbAltA, kbAltC, kbAltD, kbAltM, kbAltO,
                                            kbAltS, kbAltY, kbAltN, kbAltR};
      screen.pushKey(kButtons[below(std::size(kButtons))]);
    }
  }

  // Chooses a string without knowing which field it will land in, so the mix covers plausible
  // numbers, names and deliberately unsuitable input. Three of the ten cases are small numbers,
  // which suit the most fields.
  std::string text() {
    static const char* const kNames[] = {"CITY",     "RIVER", "WEEKS",  "ORDER",  "CUTOFF", "M1",
                                         "M2",       "M3",    "MONKEY", "Rovers", "Eagles", "Smith",
                                         "555-0101", "Park",  "AM",     "PM"};
    switch (below(10)) {
      case 0:
      case 1:
      case 2:
        return std::to_string(between(1, 20));  // a team number, a day, a score
      case 3:
        // Half the time one more digit is appended, so 12 can become 127 and 0 can become 05, a
        // number with a leading zero.
        return std::to_string(between(0, 12)) + (chance(50) ? "" : std::to_string(below(10)));
      case 4:
      case 5:
        return kNames[below(std::size(kNames))];
      case 6: {
        // Any printable byte of the code page but the folder separator (so that no file the
        // program writes leaves the scratch folder) and the bar now and then.
        std::string s;
        const int n = between(1, 12);
        for (int i = 0; i < n; ++i) {
          int c = between(0x20, 0xFE);
          if (c == '/' || c == 0x7F) c = 'x';
          s.push_back(static_cast<char>(c));
        }
        return s;
      }
      case 7:
        // One capital letter repeated 17 to 40 times, to run into the length limits of fields.
        return std::string(static_cast<std::size_t>(between(17, 40)),
                           static_cast<char>('A' + below(26)));
      case 8:
        return chance(50) ? "|" : std::to_string(between(-99, 99999));
      default:
        return std::to_string(between(60, 999));
    }
  }

  void navigation(MemoryDriver& screen) {
    static constexpr ushort kKeys[] = {kbTab,      kbShiftTab, kbEnter,    kbUp,        kbDown,
                                       kbLeft,     kbRight,    kbPgUp,     kbPgDn,      kbHome,
                                       kbEnd,      kbDel,      kbBack,     kbSpace,     kbIns,
                                       kbCtrlPgUp, kbCtrlPgDn, kbCtrlLeft, kbCtrlRight, kbCtrlHome,
                                       kbCtrlEnd,  kbShiftIns, kbShiftDel, kbCtrlIns,   kbCtrlDel};
    const int n = between(1, 5);
    for (int i = 0; i < n; ++i) screen.pushKey(kKeys[below(std::size(kKeys))]);
  }

  void specialKey(MemoryDriver& screen) {
    switch (below(6)) {
      case 0:
        // This case and the three after it add an offset to the first code of a group, so they
        // count on the codes of each group being consecutive.
        screen.pushKey(static_cast<ushort>(kbF1 + below(12)));  // F4 included: DOS Shell is off
        return;
      case 1:
        screen.pushKey(static_cast<ushort>(kbAltA + below(26)));
        return;
      case 2:
        screen.pushKey(static_cast<ushort>(kbAlt0 + below(10)));
        return;
      case 3:
        screen.pushKey(static_cast<ushort>(kbCtrlA + below(26)));  // Ctrl-L, Ctrl-Z included
        return;
      case 4:
        // Comes up in one of thirty special key gestures, since it ends the application's loop
        // when the league allows it and runMonkey then has to start the loop again.
        if (chance(20)) screen.pushKey(kbAltX);
        return;
      default:
        screen.pushUnicode(chance(50) ? U'\u00e9' : U'\u4e2d');  // one the code page has, one not
        return;
    }
  }

  TPoint place(TPoint size) {
    // A size of at least 1 keeps the arguments of below() positive and the upper bounds of the
    // clamps from going under their lower bound.
    const int w = std::max(size.x, 1);
    const int h = std::max(size.y, 1);
    // Three of the eight cases aim at the middle: on an 80 by 25 screen they give columns 14 to 66
    // and rows 3 to 21. The clamps matter on small screens, where that area is larger than the
    // screen.
    switch (below(8)) {
      case 0:
        return {below(std::min(w, 48)), 0};  // the menu bar
      case 1:
        return {below(w), h - 1};  // the status line
      case 2:
      case 3:
      case 4:
        // Where the centred dialogs are.
        return {std::clamp(w / 2 + between(-26, 26), 0, w - 1),
                std::clamp(h / 2 + between(-9, 9), 0, h - 1)};
      case 5:
        // Outside the screen, as a terminal's report may claim.
        return {between(-40, w + 300), between(-40, h + 100)};
      default:
        return {below(w), below(h)};
    }
  }

  void mouse(MemoryDriver& screen, TPoint size) {
    TPoint where = place(size);
    // Half are single clicks, a tenth double clicks, three tenths drags and a tenth right clicks.
    const int kind = below(10);
    if (kind < 5) {
      screen.pushClick(where, false);
    } else if (kind < 6) {
      screen.pushClick(where, false);
      // A double click is a plain click followed by a second one at the same place that carries
      // the double mark.
      screen.pushClick(where, true);
    } else if (kind < 9) {
      const uchar button = chance(85) ? mbLeftButton : mbRightButton;
      // The button is chosen once and kept for the moves. The release that follows the moves ends
      // the drag inside this gesture, so that the next one does not start with a button held down.
      // The steps are not clamped, so a drag can wander off the screen.
      screen.pushMouse(evMouseDown, where, button);
      const int moves = between(1, 6);
      for (int i = 0; i < moves; ++i) {
        where =
            chance(80) ? TPoint{where.x + between(-8, 8), where.y + between(-4, 4)} : place(size);
        screen.pushMouse(chance(85) ? evMouseMove : evMouseAuto, where, button);
      }
      screen.pushMouse(evMouseUp, where);
    } else {
      screen.pushMouse(evMouseDown, where, mbRightButton);
      screen.pushMouse(evMouseUp, where);
    }
  }

  void resize(MemoryDriver& screen) {
    // A quarter of the resizes are tiny, a quarter anything up to 300x100, and half are near
    // common sizes. Even the last group can go below 80x23, since it starts at 60x20; next() then
    // brings the screen back.
    switch (below(4)) {
      case 0:
        screen.pushResize(between(1, 20), between(1, 8));
        return;
      case 1:
        screen.pushResize(between(1, 300), between(1, 100));
        return;
      default:
        screen.pushResize(chance(50) ? 80 : between(60, 132), chance(50) ? 25 : between(20, 60));
        return;
    }
  }

  std::mt19937 rng_;
};

// Made for key and mouse events only: whatever is not a key press is described as a mouse event,
// with "auto" for the kinds not named. A resize is described by the caller, as it carries no
// event.
std::string describeInput(const TEvent& e) {
  if (e.what == evKeyDown) {
    char text[32];
    std::snprintf(text, sizeof text, "key %04X", e.keyDown.keyCode);
    return text;
  }
  const char* what = e.what == evMouseDown   ? "down"
                     : e.what == evMouseUp   ? "up"
                     : e.what == evMouseMove ? "move"
                                             : "auto";
  return std::string("mouse ") + what + " " + std::to_string(e.mouse.where.x) + "," +
         std::to_string(e.mouse.where.y) + (e.mouse.doubleClick ? " double" : "");
}

// The in-memory screen driven by the monkey: each wait for input gets the next input of a gesture,
// after the checks of the step.
class MonkeyScreen : public MemoryDriver {
 public:
  MonkeyScreen(std::uint32_t seed, int steps, MonkeyReport& report)
      : MemoryDriver(80, 25), gestures_(seed), steps_(steps), report_(report) {}

  void attach(TLeagueApp& app) { app_ = &app; }
  bool finished() const { return report_.steps >= steps_ || !report_.failure.empty(); }
  bool failureEmpty() const { return report_.failure.empty(); }
  void fail(const std::string& what) {
    if (!report_.failure.empty()) return;
    std::string text = "seed " + std::to_string(report_.seed) + ", step " +
                       std::to_string(report_.steps) + ": " + what + "\nthe last inputs:";
    for (const std::string& input : recent_) text += "\n  " + input;
    if (size().x <= 132 && size().y <= 60) {
      text += "\nthe screen:\n" + toString();
    } else {
      text += "\n(the " + std::to_string(size().x) + "x" + std::to_string(size().y) +
              " screen is not shown)";
    }
    report_.failure = text;
  }

  Input waitInput(TEvent& event, int timeoutMs) override {
    if (finished()) {
      // Counts the waits after the end of input. The first 1000 are answered with kEndOfInput, and
      // the next one aborts, because a program that ignores the end would never return from run().
      // fail() keeps an earlier failure, so the line printed may be that one.
      if (++endWaits_ > kEndSteps) {
        fail("the program still waits for input " + std::to_string(kEndSteps) +
             " times after the input ended");
        std::fprintf(stderr, "monkey: %s\n", report_.failure.c_str());
        std::abort();
      }
      return Input::kEndOfInput;
    }
    // Looks at the result of the previous input before a new one is drawn; the first call checks
    // the state right after start-up.
    checkStep();
    if (finished()) return Input::kEndOfInput;
    // A gesture usually spans several steps. The context is judged when it is queued, so its later
    // keys still go out if an earlier one has closed the dialog.
    if (scriptEmpty()) {
      std::string title;
      const Context now = context(title);
      // Counts gestures, not inputs. A modal view that is not a window is counted under the empty
      // title.
      if (now == Context::kDialog) ++report_.dialogs[title];
      gestures_.next(*this, size(), now, title,
                     TProgram::deskTop ? TProgram::deskTop->subviews().size() : 0);
    }
    const Input input = MemoryDriver::waitInput(event, timeoutMs);
    // Counted after the input is taken, and before it is described and returned, so a crash while
    // the program handles it is reported with this step.
    ++report_.steps;
    gStep.store(report_.steps);
    recent_.push_back(input == Input::kResized
                          ? "resize " + std::to_string(size().x) + "x" + std::to_string(size().y)
                          : describeInput(event));
    // The last 24 inputs are kept, for the text of a failure.
    if (recent_.size() > 24) recent_.pop_front();
    return input;
  }

  void flush(const TScreenBuffer& screen, TPoint cursor, bool cursorVisible,
             bool blockCursor) override {
    // The cursor is checked only when the sizes agree. A screen with a fault is still passed on,
    // and the run ends at the next wait for input.
    if (screen.size() != size()) {
      fail("a screen of " + std::to_string(screen.width()) + "x" + std::to_string(screen.height()) +
           " was sent to a terminal of " + std::to_string(size().x) + "x" +
           std::to_string(size().y));
    } else if (cursorVisible && !screen.extent().contains(cursor)) {
      fail("the cursor is shown outside the screen at " + std::to_string(cursor.x) + "," +
           std::to_string(cursor.y));
    }
    MemoryDriver::flush(screen, cursor, cursorVisible, blockCursor);
  }

  // A call here is a failure in itself, whatever the program wanted the terminal for.
  void suspend() override {
    fail("the program gave the terminal away (the shell was reached)");
    MemoryDriver::suspend();
  }

 private:
  // What runs modally: the innermost modal view other than the program, if any.
  // A dialog's title goes to `title`.
  static Context context(std::string& title) {
    // Follows the chain of current views from the application downwards. Each modal view
    // overwrites what was found before, so the deepest one wins: a message box over a dialog gives
    // the title of the box.
    Context found = Context::kDesktop;
    for (const TView* v = TProgram::application; v != nullptr;) {
      // The application is left out because it counts as the program itself and not as something
      // opened on top of it.
      if (v != TProgram::application && (v->state & sfModal)) {
        found = dynamic_cast<const TMenuView*>(v) ? Context::kMenu : Context::kDialog;
        const auto* window = dynamic_cast<const TWindow*>(v);
        title = window ? window->title : std::string();
      }
      const auto* group = dynamic_cast<const TGroup*>(v);
      // The walk ends at a view that is no group or at a group without a current view.
      v = group ? group->current : nullptr;
    }
    return found;
  }

  void checkStep() {
    if (app_ == nullptr) return;
    const std::vector<Team> teams = elementsOf(app_->teams());
    const std::vector<Game> games = elementsOf(app_->games());
    std::string fault = recordFault(app_->teams(), app_->games());
    if (fault.empty() && !app_->leagueFile().isOpen() &&
        (!teams.empty() || !games.empty() || !elementsOf(app_->league().divisions).empty())) {
      fault = "no league is open, yet the model holds teams, games or divisions";
    }
    if (fault.empty()) fault = undoFault();
    if (!fault.empty()) {
      fail(fault);
      return;
    }
    int played = 0;
    for (const Game& g : games) played += g.played == 1 ? 1 : 0;
    report_.mostTeams = std::max(report_.mostTeams, static_cast<int>(teams.size()));
    report_.mostGames = std::max(report_.mostGames, static_cast<int>(games.size()));
    report_.mostPlayed = std::max(report_.mostPlayed, played);
  }

  // While the league is open, it is modified exactly when it is not at the saved place of its
  // history; and where its history starts anew (a league opened or created), the league is kept
  // as it is then, for the end's undo to the start.
  std::string undoFault() {
    const LeagueFile& file = app_->leagueFile();
    if (!file.isOpen()) return {};
    if (file.isModified() == file.history().atSaved()) {
      return file.isModified() ? "the league is modified, yet at its saved undo place"
                               : "the league is not modified, yet away from its saved undo place";
    }
    if (file.history().size() == 0) start_ = leagueState(app_->league());
    return {};
  }

 public:
  // The league as its history started (empty when it was not kept).
  const std::string& start() const { return start_; }

 private:
  Gestures gestures_;
  std::string start_;
  // The number of inputs to hand out before the end of input is announced.
  int steps_;
  MonkeyReport& report_;
  // Not owned. The application is built after the screen and destroyed before it.
  TLeagueApp* app_ = nullptr;
  std::deque<std::string> recent_;
  // Never reset, so the bound holds for the whole run and not for one call of run().
  int endWaits_ = 0;
};

// Stops the process when the program does not ask for input again within kHangSeconds.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    // The flag must be set before the join, or the thread would never leave its loop. Stopping can
    // take about 100 ms, as the thread first finishes its sleep.
    stop_.store(true);
    thread_.join();
  }

 private:
  void watch() {
    using Clock = std::chrono::steady_clock;
    // The time is taken again whenever the step differs from the last one seen. Looking ten times
    // a second, the thread notices a hang shortly after the 60 seconds are over.
    int lastStep = gStep.load();
    auto since = Clock::now();
    while (!stop_.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const int step = gStep.load();
      if (step != lastStep) {
        lastStep = step;
        since = Clock::now();
      } else if (Clock::now() - since > std::chrono::seconds(kHangSeconds)) {
        writePosition("hang: no input was asked for in the hang bound");
        // abort() is the way out because the stuck thread cannot be made to return.
        std::abort();
      }
    }
  }

  // Declared before the thread so that it is initialized first: the thread starts in the
  // constructor and reads the flag at once.
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Every step undone from the end gives the league as its history started, byte for byte as a
// save writes it; the same steps made again give the end's league (steps undone before the end
// stay to be redone).
void checkUndoToStart(MonkeyScreen& screen, TLeagueApp& app) {
  LeagueFile& file = app.leagueFile();
  if (!file.isOpen() || file.history().dropped() != 0 || screen.start().empty()) return;
  const std::string end = leagueState(app.league());
  std::size_t undone = 0;
  for (; file.history().canUndo(); ++undone) file.undo(app.league());
  if (leagueState(app.league()) != screen.start()) {
    screen.fail("at the end: undone to its start, the league is not the one it started as");
    return;
  }
  std::string fault = recordFault(app.teams(), app.games());
  for (; undone > 0; --undone) file.redo(app.league());
  if (fault.empty() && leagueState(app.league()) != end) {
    fault = "redone to the end, the league is not the one it ended as";
  }
  if (!fault.empty()) screen.fail("at the end: " + fault);
}

// The checks of the end: the open league undoes to its start and redoes to its end, then saves
// and loads back identical; every league file the program wrote loads (a test league it left as
// it was may be damaged on purpose).
void checkEnd(MonkeyScreen& screen, TLeagueApp& app, const std::string& fixtures) {
  const std::string fault = recordFault(app.teams(), app.games());
  if (!fault.empty()) {
    screen.fail("at the end: " + fault);
    return;
  }
  checkUndoToStart(screen, app);
  if (!screen.failureEmpty()) return;
  if (app.leagueFile().isOpen()) {
    const std::string before = describeLeague(app.league());
    const SaveResult saved = app.leagueFile().save(app.league());
    if (saved.status != 0) {
      if (gameOrderReadsBack(app.games())) {
        screen.fail("at the end: the open league cannot be saved (" + saved.refusal + ", error " +
                    std::to_string(saved.error) + ")");
      }
      return;
    }
    LeagueFile file;
    file.setFileName(app.leagueFile().fileName());
    League league;
    const LoadResult loaded = file.load(league);
    if (loaded.status != kLoaded) {
      screen.fail("at the end: the saved league does not load (line " +
                  std::to_string(loaded.line) + ")");
      return;
    }
    if (describeLeague(league) != before) {
      screen.fail("at the end: the saved league loads back as another league");
      return;
    }
  }
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (entry.path().extension() != ".LGE") continue;
    if (readFile(entry.path()) ==
        readFile(std::filesystem::path(fixtures) / entry.path().filename())) {
      continue;
    }
    LeagueFile file;
    file.setFileName(entry.path().stem().string());
    League league;
    if (file.load(league).status != kLoaded) {
      screen.fail("at the end: " + entry.path().filename().string() + " does not load");
      return;
    }
  }
}

}  // namespace

const std::map<ushort, std::string>& reachableCommands() {
  static const std::map<ushort, std::string> names = [] {
    std::map<ushort, std::string> out;
    // Keyed by command, so the names come out in the order of the command numbers and not of the
    // menus.
    for (const MenuCommand& c : menuCommands()) out[c.command] = c.name;
    return out;
  }();
  return names;
}

// A command outside the table is still given a readable name, such as "command 300", so a report
// can list whatever arrived.
std::string commandName(ushort command) {
  const auto& names = reachableCommands();
  const auto found = names.find(command);
  return found != names.end() ? found->second : "command " + std::to_string(command);
}

MonkeyReport runMonkey(std::uint32_t seed, int steps, const std::string& fixtures) {
  MonkeyReport report;
  report.seed = seed;
  // The position is set before the handlers are installed and the run begins, so a crash message
  // cannot show the seed of an earlier run.
  gSeed.store(seed);
  gStep.store(0);
  watchForDeath();
  ScratchFolder folder;
  for (const char* name : {"CITY.LGE", "RIVER.LGE", "WEEKS.LGE", "ORDER.LGE", "CUTOFF.LGE"}) {
    // A test league that cannot be copied is left out without stopping the run.
    std::error_code ignored;
    std::filesystem::copy_file(std::filesystem::path(fixtures) / name, folder.path() / name,
                               ignored);
  }
  // Kept in a variable because the size of this file is read again at the end.
  const std::string printer = (folder.path() / "PRINTER").string();
  const ScopedVariable printerVariable("TABULON_PRINTER", printer);
  // Should the shell still be reached, nothing runs.
  const ScopedVariable comspec("COMSPEC", (folder.path() / "no-shell").string());
  {
    // The screen is declared first because the application holds on to it, and the reverse order
    // of destruction takes the application down before its driver.
    MonkeyScreen screen(seed, steps, report);
    MonkeyApp app(screen, report.commands);
    screen.attach(app);
    TView::disableCommands([] {
      TCommandSet shell;
      shell += cmDosShell;
      return shell;
    }());
    gRunning.store(true);
    {
      // Its scope also takes in checkEnd, which hands out no input: the end checks must therefore
      // finish within the hang bound, counted from the last step.
      const Watchdog watchdog;
      // run() returns both when the program quits and when the input has ended, so finished()
      // decides whether to start it again. With zero steps it is never started and just the end
      // checks run.
      while (!screen.finished()) {
        app.run();
        ++report.runs;
      }
      // Skipped after a failure, which would be kept in any case and may have left the model in a
      // state not worth saving.
      if (report.failure.empty()) checkEnd(screen, app, fixtures);
    }
    gRunning.store(false);
  }
  // Counted after the application is gone, so that files it writes while closing are included.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().extension() == ".LGE") ++report.leagueFiles;
    if (entry.path().extension() == ".TXT") ++report.reportFiles;
  }
  std::error_code ignored;
  const auto size = std::filesystem::file_size(printer, ignored);
  // If nothing was printed there is no file and file_size reports an error, which counts as 0
  // bytes.
  report.printerBytes = ignored ? 0 : static_cast<long>(size);
  return report;
}
