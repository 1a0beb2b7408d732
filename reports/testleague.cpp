/*
 * Builds leagues for the report tests and turns reports and expected lines into strings that can
 * be compared. The members fill the lists through the model's insert, score and result functions,
 * so a test works on the same order and counters as those functions produce. Teams have to be
 * added before their played games, because the results are counted in the records of teams already
 * in the list.
 */
#include "reports/testleague.h"

#include <sstream>

void TestLeague::addTeam(std::int16_t number, const std::string& name, const std::string& coach,
                         const std::string& phone, const std::string& comment) {
  league.teams.insert(Team(number, name, coach, phone, comment), compareTeams);
}

void TestLeague::addTeams(std::initializer_list<const char*> names) {
  std::int16_t number = 0;
  // The number is raised before use, so the first name gets 1.
  for (const char* name : names) addTeam(++number, name);
}

void TestLeague::addTeamWithRecord(std::int16_t number, const std::string& name, std::int16_t won,
                                   std::int16_t lost, std::int16_t tied, std::int16_t pointsFor,
                                   std::int16_t pointsAgainst) {
  Team team(number, name, "", "", "");
  // Scores of 1-0, 0-1 and 0-0 serve to raise the counters. They also add to the points, so the
  // real points are set after the loops: a 2-1-0 record would otherwise keep 2 for and 1 against.
  for (int game = 0; game < won; ++game) addResult(team, 1, 0);
  for (int game = 0; game < lost; ++game) addResult(team, 0, 1);
  for (int game = 0; game < tied; ++game) addResult(team, 0, 0);
  team.pointsFor = pointsFor;
  team.pointsAgainst = pointsAgainst;
  league.teams.insert(team, compareTeams);
}

void TestLeague::addDivision(const std::string& conference, const std::string& division,
                             std::initializer_list<std::int16_t> teamNumbers) {
  // Completed with its numbers first and then passed to the model's function of the same name,
  // which needs the leading :: because this member hides it.
  Division stored(conference, division);
  for (const std::int16_t number : teamNumbers) addTeamNumber(stored, number);
  ::addDivision(league, stored);
}

void TestLeague::addGame(const Date& date, const Time& time, std::int16_t home,
                         std::int16_t visitor, const std::string& location,
                         const std::string& comment) {
  league.games.insert(Game(date, time, home, visitor, location, comment), compareGames);
}

void TestLeague::addPlayedGame(const Date& date, const Time& time, std::int16_t home,
                               std::int16_t visitor, std::int16_t homeScore,
                               std::int16_t visitorScore, const std::string& location,
                               const std::string& comment) {
  addGame(date, time, home, visitor, location, comment);
  // Stands for the game just added, which must be in the list before it can be scored; location
  // and comment are left out here.
  Game game(date, time, home, visitor);
  setGameScore(league.games, game, homeScore, visitorScore);
  applyResult(league.teams, home, visitor, homeScore, visitorScore);
}

std::string written(LeagueWriter write, const TestLeague& league) {
  std::ostringstream text;
  write(text, league.league);
  return text.str();
}

Date calendarDate(std::int16_t month, std::int16_t day, std::int16_t year) {
  return {.month = month, .day = day, .year = year, .kind = DateKind::calendar};
}

Date weekDate(std::int16_t week) { return {.week = week, .kind = DateKind::week}; }

Time timeOfDay(std::int16_t hour, std::int16_t minute, DayHalf half) {
  return {.hour = hour, .minute = minute, .half = half};
}

std::string reportLines(std::initializer_list<std::string> markedLines) {
  std::string text;
  for (const std::string& line : markedLines) {
    // The test for an empty line must come first, as back() on an empty string is undefined. One
    // mark is taken off, so "win  |" becomes "win  " with its blanks kept.
    const bool marked = !line.empty() && line.back() == '|';
    text.append(line, 0, marked ? line.size() - 1 : line.size());
    text += '\n';
  }
  return text;
}
