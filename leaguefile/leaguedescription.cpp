/*
 * Writes a league as lines of text: teams, then games, then the league's name, then the divisions
 * with their team numbers. Each list is reset before its walk and read until next() returns
 * nonzero, so a caller's own place in the lists is lost. Bars end the free texts, which keeps an
 * empty one visible.
 */
#include "leaguefile/leaguedescription.h"

#include <cstdio>
#include <sstream>

#include "model/division.h"

std::string describeLeague(OrderedList<Team>& teams, OrderedList<Game>& games, League& league) {
  std::ostringstream text;
  Team team;
  teams.reset();
  while (teams.next(team) == 0) {
    char percentage[32];
    // %a loses no bits: 0.5 gives 0x1p-1, while the stream's default six digits could make two
    // different values look equal.
    std::snprintf(percentage, sizeof percentage, "%a", static_cast<double>(team.percentage));
    text << "team " << team.number << ' ' << team.name << '|' << team.coach << '|' << team.phone
         << '|' << team.comment << "| " << team.won << '-' << team.lost << '-' << team.tied << ' '
         << team.pointsFor << ':' << team.pointsAgainst << ' ' << percentage << '\n';
  }
  Game game;
  games.reset();
  while (games.next(game) == 0) {
    text << "game " << static_cast<int>(game.date.kind) << ' ' << game.date.month << '/'
         << game.date.day << '/' << game.date.year << " w" << game.date.week << ' '
         << static_cast<int>(game.time.half) << ' ' << game.time.hour << ':' << game.time.minute
         << ' ' << game.home << " v " << game.visitor << ' ' << game.played << ' ' << game.homeScore
         << '-' << game.visitorScore << ' ' << game.location << '|' << game.comment << "|\n";
  }
  text << "league " << league.leagueName << "|\n";
  Division division;
  league.divisions.reset();
  while (league.divisions.next(division) == 0) {
    text << "division " << division.conferenceName << '|' << division.divisionName << '|';
    std::int16_t number = 0;
    // The numbers have a cursor of their own, apart from that of the divisions.
    resetTeamNumbers(division);
    while (nextTeamNumber(division, number) == 0) text << ' ' << number;
    text << '\n';
  }
  return text.str();
}
