/*
 * Carries out three command-line actions on a league already read: listing free slots for two
 * teams, postponing a date's games and deleting chosen games. Each returns 0 when done and 1 with
 * a message on `err` when it cannot go on. Postponing and deleting work out everything first,
 * append their lines to `report` and change the league last, so a refusal or a dry run leaves it
 * as it was.
 */
#include "app/reschedulebatch.h"

#include <ctime>
#include <vector>

#include "reports/gametext.h"
#include "reports/teamlookup.h"
#include "schedule/freeslots.h"
#include "schedule/gameselection.h"

namespace {

// The local date. tm_mon counts from 0 and tm_year from 1900, so month 0 of year 126 becomes 1 and
// 26.
Date today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  Date date;
  setCalendar(date, static_cast<std::int16_t>(local.tm_mon + 1),
              static_cast<std::int16_t>(local.tm_mday),
              static_cast<std::int16_t>(local.tm_year % 100));
  return date;
}

// A team made from the number alone serves as the search key; find() returns 0 on a match.
bool hasTeam(const League& league, std::int16_t number) {
  Team team(number);
  return league.teams.find(team, compareTeams) == 0;
}

// Gives "1 game", but "0 games" and "2 games".
std::string count(std::size_t number, std::string_view one, std::string_view many) {
  return std::to_string(number) + " " + std::string(number == 1 ? one : many);
}

}  // namespace

int printFreeSlots(const CommandLine& commandLine, const std::string& path, const League& league,
                   std::ostream& out, std::ostream& err) {
  for (const std::int16_t number : {commandLine.home, commandLine.visitor}) {
    if (!hasTeam(league, number)) {
      err << "tabulon: no team of '" << path << "' has the number " << number << '\n';
      return 1;
    }
  }
  // Only the two team numbers matter here; date and time stay at their defaults.
  const Game game(Date(), Time(), commandLine.home, commandLine.visitor);
  const Date after = commandLine.after.value_or(today());
  const std::vector<Game> slots = freeSlots(league, game, {after, std::nullopt, commandLine.count});
  for (const Game& slot : slots) out << printedText(slotText(slot) + "\n", commandLine);
  // Fewer slots than asked for still count as success; only an empty list fails.
  if (slots.empty()) {
    err << "tabulon: no slot after " << dateText(after) << " is free for " << commandLine.home
        << " against " << commandLine.visitor << '\n';
    return 1;
  }
  return 0;
}

// All or nothing: a single stranded game stops the other moves too, in a dry run as well, after
// each stranded game has been named.
int postponeInLeague(const CommandLine& commandLine, const std::string& path, bool cut,
                     League& league, std::string& report, std::ostream& err) {
  const PostponePlan plan = planPostponement(league, commandLine.date, commandLine.location);
  const TeamNames names(league.teams);
  for (const Game& game : plan.stranded) {
    err << printedText("tabulon: no free slot for " + gameText(game, names) + "\n", commandLine);
  }
  if (plan.moves.empty() && plan.stranded.empty()) {
    err << printedText(
        "tabulon: '" + path + "' has no unplayed game on " + dateText(commandLine.date) +
            (commandLine.location.empty() ? "" : " at " + commandLine.location) + "\n",
        commandLine);
    return 1;
  }
  // `cut` alone stops only a real run; a dry run changes nothing and may still report.
  if (!plan.stranded.empty() || (cut && !commandLine.dryRun)) {
    err << "tabulon: nothing moved; '" << path << "' is unchanged\n";
    return 1;
  }
  for (const GameMove& move : plan.moves) {
    report +=
        printedText(gameText(move.from, names) + " -> " + slotText(move.to) + "\n", commandLine);
  }
  const std::string what = count(plan.moves.size(), "game", "games") + " in '" + path + "'\n";
  report += (commandLine.dryRun ? "would move " : "moved ") + what;
  if (!commandLine.dryRun) {
    LeagueChange change;
    moveGames(league, plan.moves, change);
  }
  return 0;
}

int deleteFromLeague(const CommandLine& commandLine, const std::string& path, bool cut,
                     League& league, std::string& report, std::ostream& err) {
  GameSelection selection{commandLine.from, commandLine.to, std::nullopt, commandLine.unplayedOnly};
  if (!commandLine.division.empty()) {
    // Named as --generate names it.
    for (const Division& division : league.divisions) {
      // Conference "East" with division "North" is matched by "East/North".
      if (division.conferenceName + "/" + division.divisionName == commandLine.division) {
        selection.division = division;
      }
    }
    // An unknown name must stop here: with no division set, the selection would cover games of
    // every division.
    if (!selection.division) {
      err << "tabulon: '" << path << "' has no division '"
          << printedText(commandLine.division, commandLine) << "'\n";
      return 1;
    }
  }
  const std::vector<Game> games = selectGames(league, selection);
  if (games.empty()) {
    err << "tabulon: no game of '" << path << "' is chosen; nothing deleted\n";
    return 1;
  }
  if (cut && !commandLine.dryRun) {
    err << "tabulon: nothing deleted; '" << path << "' is unchanged\n";
    return 1;
  }
  // The lines are written before the deletion, while the league still holds the games.
  const TeamNames names(league.teams);
  std::size_t played = 0;
  for (const Game& game : games) {
    report += printedText(gameText(game, names) + "\n", commandLine);
    // Counted for the closing line, such as "deleted 3 games (1 played) from 'CITY'".
    played += game.played == 1 ? 1 : 0;
  }
  report += (commandLine.dryRun ? "would delete " : "deleted ") +
            count(games.size(), "game", "games") + " (" + std::to_string(played) +
            " played) from '" + path + "'\n";
  if (!commandLine.dryRun) {
    LeagueChange change;
    deleteGames(league, games, change);
  }
  return 0;
}
