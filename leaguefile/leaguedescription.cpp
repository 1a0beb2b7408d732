/*
 * Writes a league as text for comparison: teams, games, the league's name, then divisions, in list
 * order, so a changed order shows as a difference. The bar after each text makes an empty one or a
 * trailing space visible. The league's rules are not in the text, so leagues that differ only
 * there come out equal.
 */
#include "leaguefile/leaguedescription.h"

#include <cstdio>
#include <sstream>

#include "model/division.h"

std::string describeLeague(const League& league) {
  std::ostringstream text;
  for (const Team& team : league.teams) {
    char percentage[32];
    // The %a form is exact, where the stream's default six digits would make 0.3333333 and
    // 0.3333334 look alike.
    std::snprintf(percentage, sizeof percentage, "%a", static_cast<double>(team.percentage));
    text << "team " << team.number << ' ' << team.name << '|' << team.coach << '|' << team.phone
         << '|' << team.comment << "| " << team.won << '-' << team.lost << '-' << team.tied << ' '
         << team.pointsFor << ':' << team.pointsAgainst << ' ' << percentage << '\n';
  }
  for (const Game& game : league.games) {
    text << "game " << static_cast<int>(game.date.kind) << ' ' << game.date.month << '/'
         << game.date.day << '/' << game.date.year << " w" << game.date.week << ' '
         << static_cast<int>(game.time.half) << ' ' << game.time.hour << ':' << game.time.minute
         << ' ' << game.home << " v " << game.visitor << ' ' << game.played << ' ' << game.homeScore
         << '-' << game.visitorScore << ' ' << game.location << '|' << game.comment << "|\n";
  }
  text << "league " << league.leagueName << "|\n";
  for (const Division& division : league.divisions) {
    text << "division " << division.conferenceName << '|' << division.divisionName << '|';
    for (const std::int16_t number : division.teamNumbers) text << ' ' << number;
    text << '\n';
  }
  return text.str();
}
