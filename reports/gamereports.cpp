#include "reports/gamereports.h"

#include <optional>

#include "reports/field.h"
#include "reports/teamlookup.h"

namespace {

// Whether a game line starts a date group.
enum class GroupStart { no, yes };

// The date column of a game line: at a group start an empty line, then the 8-character date text
// and `gap` blanks; otherwise as many blanks as that takes.
void writeDateColumn(ReportLine& line, const Date& date, GroupStart groupStart, int gap) {
  if (groupStart == GroupStart::no) {
    line << blanks(8 + gap);
    return;
  }
  line << '\n';
  appendDate(line.text(), date);
  line << blanks(gap);
}

void writeScheduleLine(ReportLine& line, const Game& game, GroupStart groupStart,
                       const TeamNames& teams) {
  writeDateColumn(line, game.date, groupStart, 1);
  appendTime(line.text(), game.time);
  line << blanks(2) << alignRight(game.home, 3) << blanks(1) << alignLeft(teams.of(game.home), 16)
       << blanks(3) << alignRight(game.visitor, 3) << blanks(1)
       << alignLeft(teams.of(game.visitor), 16) << blanks(3) << alignLeft(game.location, 10)
       << '\n';
}

void writeResultsLine(ReportLine& line, const Game& game, GroupStart groupStart,
                      const TeamNames& teams) {
  writeDateColumn(line, game.date, groupStart, 2);
  line << alignLeft(teams.of(game.home), 16) << blanks(1);
  if (game.played == 1) {
    line << alignRight(game.homeScore, 3) << blanks(2) << alignRight(game.visitorScore, 3)
         << blanks(4);
  } else {
    line << blanks(12);
  }
  line << alignLeft(teams.of(game.visitor), 16) << blanks(4) << alignLeft(game.comment, 12) << '\n';
}

using GameLineWriter = void (*)(ReportLine&, const Game&, GroupStart, const TeamNames&);

// Every game in list order; a game starts a date group when it is the first one or its date is
// unequal to the date of the game before (the game's date on the left).
void writeGameLines(std::ostream& text, const League& league, GameLineWriter writeLine) {
  const TeamNames names(league.teams);
  ReportLine line;
  std::optional<Date> runningDate;
  for (const Game& game : league.games) {
    const bool startsGroup = !runningDate || game.date != *runningDate;
    if (startsGroup) runningDate = game.date;
    writeLine(line, game, startsGroup ? GroupStart::yes : GroupStart::no, names);
    line.writeTo(text);
  }
}

}  // namespace

void writeSchedule(std::ostream& text, const League& league) {
  text << alignLeft(" Date", 9) << alignLeft("  Time", 9) << alignLeft(" No", 4)
       << alignLeft("Home Team", 19) << alignLeft(" No", 4) << alignLeft("Visiting Team", 19)
       << alignLeft("Location", 10) << '\n';
  writeGameLines(text, league, writeScheduleLine);
}

void writeResults(std::ostream& text, const League& league) {
  text << alignLeft(" Date", 10) << alignLeft("Home Team", 17) << alignLeft("  Score", 12)
       << alignLeft("Visiting Team", 20) << alignLeft("Comment", 12) << '\n';
  writeGameLines(text, league, writeResultsLine);
}

void writeDateScores(std::ostream& text, const League& league, const Date& date) {
  text << blanks(28);
  writeDate(text, date);
  text << '\n' << blanks(28) << "--------" << '\n' << '\n';
  const TeamNames names(league.teams);
  for (const Game& game : league.games) {
    if (!(date == game.date)) continue;
    ReportLine line;
    writeResultsLine(line, game, GroupStart::no, names);
    line.writeTo(text);
  }
}
