#include "app/batch.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "app/batch_internal.h"
#include "app/generatebatch.h"
#include "app/leaguelookup.h"
#include "app/reschedulebatch.h"
#include "exchange/calendar.h"
#include "exchange/csvimport.h"
#include "exchange/formats.h"
#include "exchange/leaguejson.h"
#include "exchange/reportrows.h"
#include "exchange/site.h"
#include "leaguefile/filesystem.h"
#include "leaguefile/leaguefile.h"
#include "leaguefile/leagueformat.h"
#include "leaguefile/leaguelock.h"
#include "leaguefile/rulesfile.h"
#include "reports/clashlist.h"
#include "reports/teamlookup.h"

std::function<void()> beforeLeagueWrite;

namespace {

template <typename T>
std::size_t countOf(const OrderedList<T>& list) {
  return list.size();
}

std::size_t playedCount(const OrderedList<Game>& games) {
  return static_cast<std::size_t>(
      std::count_if(games.begin(), games.end(), [](const Game& game) { return game.played == 1; }));
}

}  // namespace

namespace {

// "tabulon: cannot open 'X.LGE': No such file or directory", but "tabulon: 'X.LGE' is a folder".
void tellCannotOpen(std::ostream& err, const std::string& path, int error) {
  // EISDIR is a real errno value, but fileProblem words it as a full statement ("'X' is a
  // folder"), so it must not follow "cannot open".
  const bool systemReason = error > 0 && error != EISDIR;
  err << "tabulon: " << (systemReason ? "cannot open " : "") << fileProblem(path, error) << '\n';
}

// The file a command's league is loaded from, which keeps its stamp; the league's lock for an
// action that writes it.
struct BatchFile {
  std::optional<LeagueLock> lock;
  LeagueFile file;
  std::string path;
  bool cut = false;  // a text of the file was cut in reading, or holds a control byte
};

bool isImport(CommandLine::Action action) {
  return action == CommandLine::Action::importTeams || action == CommandLine::Action::importGames;
}

// Whether the action writes the league: it then holds the league's lock from before the read
// until after the write.
bool writesLeague(const CommandLine& commandLine) {
  using Action = CommandLine::Action;
  return !commandLine.dryRun &&
         (isImport(commandLine.action) || commandLine.action == Action::generate ||
          commandLine.action == Action::setRule || commandLine.action == Action::postpone ||
          commandLine.action == Action::deleteGames);
}

// Whether nothing at all bears the name: not even a link to nothing, nor a name the folder hides.
bool nameIsFree(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

// The league file as Open finds it (the name as given, else the one name that differs only in
// case), loaded. An import into a name no file bears starts a new, empty league, as
// `tabulon NAME` does, and says so. An action that writes the league takes its lock first.
// 0 loaded; 1 with the problem told on `err`.
int loadLeague(const CommandLine& commandLine, BatchFile& loaded, League& league,
               std::ostream& err) {
  const LeagueLookupResult found =
      findLeagueFile({leagueBaseName(commandLine.league), leagueExtension(commandLine.league)});
  loaded.file.setFileName(found.name.baseName, found.name.extension);
  loaded.path = loaded.file.path();
  if (writesLeague(commandLine)) loaded.lock.emplace(loaded.path);
  if (found.found == LeagueLookup::none && isImport(commandLine.action) &&
      nameIsFree(loaded.path)) {
    err << "tabulon: no file is named '" << loaded.path << "'; the import starts a new league\n";
    return 0;
  }
  const LoadResult result = loaded.file.load(league);
  if (result.status == kCannotOpen) {
    tellCannotOpen(err, loaded.path, result.error);
    return 1;
  }
  if (result.status == kDamaged) {
    err << "tabulon: '" << loaded.path << "' is damaged at " << damageText(result) << '\n';
    return 1;
  }
  for (const std::string& warning : loadWarnings(loaded.path, result)) {
    err << "tabulon: " << warning << '\n';
  }
  // A league that differs from its file, or holds control bytes, is not written by an action.
  loaded.cut = !result.cutFields.empty() || !result.controlFields.empty();
  if (!result.rulesProblem.empty()) {
    err << "tabulon: " << result.rulesProblem << '\n';
    return 1;
  }
  return 0;
}

// Whether the league has a team of that number; when not, says so on `err`.
bool hasTeam(const BatchFile& loaded, const League& league, std::int16_t number,
             std::ostream& err) {
  Team team(number);
  if (league.teams.find(team, compareTeams) == 0) return true;
  err << "tabulon: no team of '" << loaded.path << "' has the number " << number << '\n';
  return false;
}

int writeReport(const CommandLine& commandLine, const BatchFile& loaded, const League& league,
                std::ostream& out, std::ostream& err) {
  if (commandLine.report == Report::teamRecord &&
      !hasTeam(loaded, league, commandLine.choice.teamNumber, err)) {
    return 1;
  }
  switch (commandLine.format) {
    case CommandLine::Format::text: {
      std::ostringstream text;
      writeReportText(text, commandLine.report, league, commandLine.choice);
      out << printedText(text.view(), commandLine);
      break;
    }
    case CommandLine::Format::csv: {
      CsvFormat csv(out);
      writeReportRows(csv, commandLine.report, league, commandLine.choice);
      break;
    }
    case CommandLine::Format::json: {
      JsonFormat json(out);
      writeReportRows(json, commandLine.report, league, commandLine.choice);
      break;
    }
  }
  return 0;
}

// The largest CSV file an import reads: far beyond any league, small enough to hold.
constexpr off_t kMaxImportBytes = 256L << 20;

// Reads a whole CSV file (a regular file only, so a FIFO never hangs the import); 0 read, 1 with
// the problem told on `err`.
int readImportFile(const std::string& path, std::string& bytes, std::ostream& err) {
  FileSystem& fileSystem = systemFileSystem();
  // O_NONBLOCK makes opening a FIFO for reading return at once instead of waiting for a writer;
  // the fstat below then turns it away. For a regular file the flag changes nothing here.
  const int fd = fileSystem.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC, 0);
  struct stat status {};
  // errno is copied right after the call that set it, since the close further down may overwrite
  // it. From here on `error` being 0 means that the steps so far succeeded, and each later step is
  // skipped once it is not.
  int error = fd < 0 ? errno : 0;
  if (error == 0 && fileSystem.fstat(fd, &status) != 0) error = errno;
  if (error == 0 && !S_ISREG(status.st_mode)) {
    error = S_ISDIR(status.st_mode) ? EISDIR : kNotARegularFile;
  }
  if (error != 0) {
    if (fd >= 0) fileSystem.close(fd);
    tellCannotOpen(err, path, error);
    return 1;
  }
  // Checked before the resize, so the size of the file bounds the memory taken. A file of exactly
  // 256 MiB still passes.
  if (status.st_size > kMaxImportBytes) {
    fileSystem.close(fd);
    err << "tabulon: '" << path << "' is larger than 256 MiB\n";
    return 1;
  }
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t done = 0;
  // A file that ends early (another program cut it while it was read) has no system reason.
  int readError = 0;
  // One read may deliver less than asked, so the loop goes on from `done`. An interrupted call is
  // repeated, and a count of 0 means the end came before the size that fstat gave. Bytes added to
  // the file after fstat are not read.
  while (done < bytes.size()) {
    const ssize_t count = fileSystem.read(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) readError = errno;
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  fileSystem.close(fd);
  if (done != bytes.size()) {
    err << "tabulon: cannot read "
        << (readError != 0 ? fileProblem(path, readError) : "'" + path + "'") << '\n';
    return 1;
  }
  return 0;
}

// Picks the singular for exactly 1: "1 team", but "0 teams" and "2 teams".
std::string count(int number, std::string_view one, std::string_view many) {
  return std::to_string(number) + " " + std::string(number == 1 ? one : many);
}

int exportLeague(const CommandLine& commandLine, const BatchFile& loaded, const League& league,
                 std::ostream& out, std::ostream& err) {
  if (commandLine.exportFormat == CommandLine::ExportFormat::json) {
    writeLeagueJson(out, league);
    return 0;
  }
  if (commandLine.team && !hasTeam(loaded, league, *commandLine.team, err)) return 1;
  const CalendarWriter calendar(league, calendarStamp());
  if (!calendar.unknownZone().empty()) {
    err << "tabulon: this system knows no time zone '" << calendar.unknownZone()
        << "'; the calendar's times are local times of no zone\n";
  }
  const std::size_t leftOut = calendar.write(out, commandLine.team);
  if (leftOut > 0) {
    err << "tabulon: " << count(static_cast<int>(leftOut), "game", "games")
        << " left out of the calendar: " << (leftOut == 1 ? "it has" : "they have")
        << " no real date (a week, say)\n";
  }
  return 0;
}

// Writes the changed league back to its file through the safe writer unless another program
// changed the file since it was read; 0 written, 1 (told on `err`) when the old file is as it was.
int writeChanged(BatchFile& loaded, const League& league, std::ostream& err) {
  if (beforeLeagueWrite) beforeLeagueWrite();
  if (loaded.file.changedOnDisk()) {
    err << "tabulon: '" << loaded.path
        << "' was changed by another program while it was read; nothing written\n";
    return 1;
  }
  const SaveResult saved = loaded.file.save(league);
  if (saved.status != 0) {
    err << "tabulon: cannot write "
        << (saved.refusal.empty() ? fileProblem(loaded.path, saved.error)
                                  : "'" + loaded.path + "': " + saved.refusal)
        << "; it is as it was\n";
    return 1;
  }
  return 0;
}

// Writes the league back to its file when it `changed` and says what was added; 0 done, 1 (told
// on `err`) when the old file is as it was.
int saveChanged(BatchFile& loaded, const League& league, const std::string& added, bool changed,
                std::ostream& out, std::ostream& err) {
  if (changed) {
    if (const int status = writeChanged(loaded, league, err)) return status;
  }
  out << "added " << added << " to '" << loaded.path << "'\n";
  return 0;
}

int importFile(const CommandLine& commandLine, BatchFile& loaded, League& league, std::ostream& out,
               std::ostream& err) {
  // Saving would make the cuts for good; the user decides that in the program, not an import.
  if (loaded.cut) {
    err << "tabulon: nothing imported; '" << loaded.path << "' is unchanged\n";
    return 1;
  }
  std::string bytes;
  if (readImportFile(commandLine.target, bytes, err) != 0) return 1;
  const bool teams = commandLine.action == CommandLine::Action::importTeams;
  const ImportResult result =
      teams ? importTeams(bytes, commandLine.target, league)
            : importGames(bytes, commandLine.target, league, commandLine.allowClashes);
  for (const std::string& warning : result.warnings) err << warning << '\n';
  if (result.status != 0) {
    for (const std::string& problem : result.problems) err << problem << '\n';
    err << "tabulon: nothing imported; '" << loaded.path << "' is unchanged\n";
    return 1;
  }
  std::string added = teams ? count(result.teams, "team", "teams")
                            : count(result.games, "game", "games") + " (" +
                                  std::to_string(result.played) + " played)";
  if (result.divisions > 0) added += " and " + count(result.divisions, "division", "divisions");
  if (commandLine.dryRun) {
    out << "would add " << added << " to '" << loaded.path << "'\n";
    return 0;
  }
  return saveChanged(loaded, league, added, result.teams + result.divisions + result.games > 0, out,
                     err);
}

// --check: the games `write` lists (the clashes, the games against the league's rules), then how
// many on `err` ("tabulon: 'CITY.LGE' holds 2 clashes"). True when there is one.
bool tellGames(std::size_t (*write)(std::ostream&, const League&),
               std::pair<std::string_view, std::string_view> counted,
               const CommandLine& commandLine, const BatchFile& loaded, const League& league,
               std::ostream& out, std::ostream& err) {
  std::ostringstream list;
  const std::size_t listed = write(list, league);
  out << printedText(list.view(), commandLine);
  if (listed == 0) return false;
  err << "tabulon: '" << loaded.path << "' holds "
      << count(static_cast<int>(listed), counted.first, counted.second) << '\n';
  return true;
}

// --check: each team with games that no division holds ("in no division:    team 7 Owls, 3
// games"), then how many on `err`. True when there is one.
bool tellTeamsInNoDivision(const CommandLine& commandLine, const BatchFile& loaded,
                           const League& league, std::ostream& out, std::ostream& err) {
  const std::vector<TeamInNoDivision> teams = teamsInNoDivision(league);
  for (const TeamInNoDivision& team : teams) {
    out << printedText("in no division:    team " + std::to_string(team.number) + " " +
                           lookUpTeam(league.teams, team.number).name + ", " +
                           count(static_cast<int>(team.games), "game", "games") + "\n",
                       commandLine);
  }
  if (teams.empty()) return false;
  err << "tabulon: '" << loaded.path << "' has "
      << count(static_cast<int>(teams.size()), "team", "teams")
      << " with games in no division: no Standings or Team List shows "
      << (teams.size() == 1 ? "it" : "them") << '\n';
  return true;
}

// --rules-set KEY=VALUE: the league's rules (the defaults for a league without any) with that key
// set, written to its rules file; 0 written, 1 (told on `err`) when the file is as it was.
int setLeagueRule(const std::string& setting, const BatchFile& loaded, const League& league,
                  std::ostream& out, std::ostream& err) {
  const std::size_t equals = setting.find('=');
  LeagueRules rules = league.rules.value_or(LeagueRules{});
  if (const std::string problem = setRule(rules, std::string_view(setting).substr(0, equals),
                                          std::string_view(setting).substr(equals + 1));
      !problem.empty()) {
    err << "tabulon: --rules-set " << setting << ": " << problem << '\n';
    return 1;
  }
  const std::string path = loaded.file.rulesPath();
  if (const int error = writeRulesFile(path, rules, systemFileSystem()); error != 0) {
    err << "tabulon: cannot write " << fileProblem(path, error) << "; it is as it was\n";
    return 1;
  }
  out << "set " << setting << " in '" << path << "'\n";
  return 0;
}

// The site's options: published now (the local time), around --today or else this day.
SiteOptions siteOptions(const CommandLine& commandLine) {
  SiteOptions options;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) != nullptr) {
    setCalendar(options.updatedDate, static_cast<std::int16_t>(local.tm_mon + 1),
                static_cast<std::int16_t>(local.tm_mday),
                static_cast<std::int16_t>((local.tm_year + 1900) % 100));
    setTime(options.updatedTime, static_cast<std::int16_t>((local.tm_hour + 11) % 12 + 1),
            static_cast<std::int16_t>(local.tm_min),
            local.tm_hour < 12 ? DayHalf::am : DayHalf::pm);
  }
  options.today = commandLine.today.value_or(options.updatedDate);
  options.logo = commandLine.logo;
  return options;
}

}  // namespace

int runBatch(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  using Action = CommandLine::Action;
  BatchFile loaded;
  League league;
  if (loadLeague(commandLine, loaded, league, err) != 0) return 1;
  int status = 0;
  switch (commandLine.action) {
    case Action::check: {
      out << loaded.path << ": " << countOf(league.teams) << " teams, " << countOf(league.games)
          << " games, " << playedCount(league.games) << " played, " << countOf(league.divisions)
          << " divisions\n";
      // A check fails on a file that does not keep all it holds; a report is made all the same.
      status = loaded.cut ? 1 : 0;
      if (tellGames(writeClashList, {"clash", "clashes"}, commandLine, loaded, league, out, err)) {
        status = 1;
      }
      if (tellGames(writeRuleBreakList, {"game against its rules", "games against its rules"},
                    commandLine, loaded, league, out, err)) {
        status = 1;
      }
      if (tellTeamsInNoDivision(commandLine, loaded, league, out, err)) status = 1;
      break;
    }
    case Action::report:
      status = writeReport(commandLine, loaded, league, out, err);
      break;
    case Action::exportLeague:
      status = exportLeague(commandLine, loaded, league, out, err);
      break;
    case Action::publish: {
      const PublishResult published =
          publishSite(commandLine.target, league, siteOptions(commandLine));
      if (published.status != 0) {
        err << "tabulon: " << published.problem << '\n';
        status = 1;
      }
      break;
    }
    case Action::importTeams:
    case Action::importGames:
      status = importFile(commandLine, loaded, league, out, err);
      break;
    case Action::generate: {
      std::string added;
      const std::size_t before = countOf(league.games);
      status = generateIntoLeague(commandLine, loaded.path, loaded.cut, league, added, out, err);
      if (status == 0 && !added.empty()) {
        status = saveChanged(loaded, league, added, countOf(league.games) != before, out, err);
      }
      break;
    }
    case Action::setRule:
      status = setLeagueRule(commandLine.target, loaded, league, out, err);
      break;
    case Action::freeSlots:
      status = printFreeSlots(commandLine, loaded.path, league, out, err);
      break;
    case Action::postpone:
    case Action::deleteGames: {
      std::string report;
      status = commandLine.action == Action::postpone
                   ? postponeInLeague(commandLine, loaded.path, loaded.cut, league, report, err)
                   : deleteFromLeague(commandLine, loaded.path, loaded.cut, league, report, err);
      if (status == 0 && !commandLine.dryRun) status = writeChanged(loaded, league, err);
      if (status == 0) out << report;
      break;
    }
    default:
      break;
  }
  out.flush();
  return status;
}
