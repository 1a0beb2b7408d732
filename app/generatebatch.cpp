/*
 * Turns the choices of a --generate command line into a schedule and either prints it or puts its
 * games into the league in memory. Control runs one way: warnings are told, the choices get their
 * team groups, the generator works around the games already there, and its result is then refused,
 * previewed or inserted. The steps that can fail come before the insert, so a return of 1 leaves
 * the league as it was. Writing the league to disk is left to the caller, which gets the summary
 * text through `added`.
 */
#include "app/generatebatch.h"

#include <sstream>
#include <vector>

#include "reports/gamereports.h"
#include "schedule/schedule.h"
#include "schedule/teamgroups.h"

namespace {

// The limits are spelled out in these texts (4 cycles, 4 times, 4 locations, 1000000 games), so a
// limit changed in the generator has to be changed here by hand. The switch has no default, which
// lets a compiler warn about an enumerator without a case; `none` or an unlisted value falls
// through to the general text at the end.
const char* problemText(ScheduleProblem problem) {
  switch (problem) {
    case ScheduleProblem::noTeams:
      return "no teams to schedule";
    case ScheduleProblem::oneTeam:
      return "a schedule needs two teams";
    case ScheduleProblem::badCycles:
      return "cycles must be 1 to 4";
    case ScheduleProblem::noPlayDay:
      return "no day of the week is played";
    case ScheduleProblem::badFirstDate:
      return "the first date is not a real date";
    case ScheduleProblem::noStartTime:
      return "no start time given";
    case ScheduleProblem::tooManyTimes:
      return "more than 4 start times";
    case ScheduleProblem::tooManyLocations:
      return "more than 4 locations";
    case ScheduleProblem::tooManyGames:
      return "more than 1000000 games";
    case ScheduleProblem::none:
      break;
  }
  return "invalid choices";
}

// The groups of the command line's teams; false (and the problem told) for a division the
// league does not have.
bool readGroups(const CommandLine& commandLine, const std::string& path, const League& league,
                ScheduleChoices& choices, std::ostream& err) {
  // --each-division is tested first, so a division name set beside it would have no effect here;
  // the command-line parser refuses the two together.
  if (commandLine.eachDivision) {
    choices.groups = eachDivisionTeams(league);
    return true;
  }
  if (commandLine.division.empty()) {
    choices.groups = {allTeams(league.teams)};
    return true;
  }
  for (const Division& division : league.divisions) {
    // The name must match the joined "conference/division" byte for byte, case included:
    // "East/north" does not find East and North. The comparison is made in the league's code page,
    // which is why the message below passes the name through printedText. The first match wins.
    if (division.conferenceName + "/" + division.divisionName == commandLine.division) {
      choices.groups = {divisionTeams(division, league.teams)};
      return true;
    }
  }
  err << "tabulon: '" << path << "' has no division '"
      << printedText(commandLine.division, commandLine) << "'\n";
  return false;
}

}  // namespace

int generateIntoLeague(const CommandLine& commandLine, const std::string& path, bool cut,
                       League& league, std::string& added, std::ostream& out, std::ostream& err) {
  for (const std::string& warning : commandLine.warnings) err << "tabulon: " << warning << '\n';
  // A copy, because the command line is const and readGroups still has to fill in the groups.
  ScheduleChoices choices = commandLine.schedule;
  if (!readGroups(commandLine, path, league, choices, err)) return 1;
  const Schedule schedule = generateSchedule(choices, allGames(league.games), league.rules);
  if (schedule.problem != ScheduleProblem::none) {
    err << "tabulon: " << problemText(schedule.problem) << '\n';
    return 1;
  }
  // Each game without a date is named before the branches below, so a dry run reports them as well
  // as a real one.
  for (const Pairing& pairing : schedule.unplaced) {
    err << "tabulon: no date left for " << pairing.home << " against " << pairing.visitor << '\n';
  }
  // This branch stands before the test of `cut`, so a league whose reading cut a text can still be
  // previewed. The schedule is printed even when games are left over, but the status is then 1.
  if (commandLine.dryRun) {
    // The new games alone, named by the league's teams.
    League preview;
    preview.teams = league.teams;
    preview.games.insertAll(schedule.games, compareGames);
    std::ostringstream text;
    writeSchedule(text, preview);
    out << printedText(text.view(), commandLine);
    return schedule.unplaced.empty() ? 0 : 1;
  }
  // All or nothing: one unplaced game keeps out the placed ones too, and a cut reading refuses the
  // insert because writing the league back would lose the cut text for good.
  if (!schedule.unplaced.empty() || cut) {
    err << "tabulon: nothing added; '" << path << "' is unchanged\n";
    return 1;
  }
  league.games.insertAll(schedule.games, compareGames);
  // The span of dates is taken from the first and last generated game, so the schedule must be in
  // date order and hold at least one game. Two teams meeting once would read "1 games on 1 dates",
  // as the words are not adapted to the number.
  added = std::to_string(schedule.games.size()) + " games on " + std::to_string(schedule.dates) +
          " dates (" + dateText(schedule.games.front().date) + " to " +
          dateText(schedule.games.back().date) + ", " + std::to_string(schedule.byes) + " byes)";
  return 0;
}
