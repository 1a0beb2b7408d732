#include "app/batch.h"

#include "leaguefile/filesystem.h"
#include "leaguefile/leaguefile.h"
#include "leaguefile/leagueformat.h"

namespace {

const char* damageReason(Damage damage) {
  switch (damage) {
    case Damage::endMissing:
      return "the file ends before its end record";
    case Damage::badNumber:
      return "a number cannot be read";
    case Damage::badDate:
      return "a date cannot be read";
    case Damage::badTime:
      return "a time cannot be read";
    case Damage::unreadable:
      return "the file cannot be read";
    case Damage::none:
      break;
  }
  return "damaged";
}

template <typename T>
int countOf(OrderedList<T>& list) {
  int count = 0;
  T element;
  list.reset();
  while (list.next(element) == 0) ++count;
  return count;
}

int playedCount(OrderedList<Game>& games) {
  int count = 0;
  Game game;
  games.reset();
  while (games.next(game) == 0) count += game.played == 1 ? 1 : 0;
  return count;
}

}  // namespace

std::string damageText(const LoadResult& result) {
  return "line " + std::to_string(result.line) + ": " + damageReason(result.damage);
}

int runBatch(const CommandLine& commandLine, std::ostream& out, std::ostream& err) {
  const std::string path = leaguePath(commandLine.league);
  OrderedList<Team> teams;
  OrderedList<Game> games;
  League league;
  const LoadResult loaded = loadLeagueFile(path, systemFileSystem(), teams, games, league);
  if (loaded.status == kCannotOpen) {
    err << "tabulon: cannot open '" << path << "'\n";
    return 1;
  }
  if (loaded.status == kDamaged) {
    err << "tabulon: '" << path << "' is damaged at " << damageText(loaded) << '\n';
    return 1;
  }
  for (const CutField& cut : loaded.cutFields) {
    err << "tabulon: '" << path << "' " << cutFieldText(cut) << " cut to " << kMaxTextLength
        << " characters\n";
  }
  if (commandLine.action == CommandLine::Action::check) {
    out << path << ": " << countOf(teams) << " teams, " << countOf(games) << " games, "
        << playedCount(games) << " played, " << countOf(league.divisions) << " divisions\n";
  } else {
    writeReportText(out, commandLine.report, league, games, teams, commandLine.choice);
  }
  out.flush();
  // A check fails on a file that does not keep all it holds; a report is made all the same.
  return commandLine.action == CommandLine::Action::check && !loaded.cutFields.empty() ? 1 : 0;
}
