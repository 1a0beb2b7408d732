#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>

#include "model/datetime.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// A small league for the report tests, built with the model's own operations.
struct TestLeague {
  League league;

  void addTeam(std::int16_t number, const std::string& name, const std::string& coach = "",
               const std::string& phone = "", const std::string& comment = "");
  // Teams numbered 1, 2, ... in the order of the names, with empty other texts.
  void addTeams(std::initializer_list<const char*> names);
  // A team whose record is won-lost-tied with those points, as its games would have left it.
  void addTeamWithRecord(std::int16_t number, const std::string& name, std::int16_t won,
                         std::int16_t lost, std::int16_t tied, std::int16_t pointsFor,
                         std::int16_t pointsAgainst);
  void addDivision(const std::string& conference, const std::string& division,
                   std::initializer_list<std::int16_t> teamNumbers);
  void addGame(const Date& date, const Time& time, std::int16_t home, std::int16_t visitor,
               const std::string& location = "", const std::string& comment = "");
  // Adds the game and plays it: the score is stored and counted in both teams' records.
  void addPlayedGame(const Date& date, const Time& time, std::int16_t home, std::int16_t visitor,
                     std::int16_t homeScore, std::int16_t visitorScore,
                     const std::string& location = "", const std::string& comment = "");
};

// A writer's whole text for the league.
using LeagueWriter = void (*)(std::ostream&, const League&);
std::string written(LeagueWriter write, const TestLeague& league);

Date calendarDate(std::int16_t month, std::int16_t day, std::int16_t year);
Date weekDate(std::int16_t week);
Time timeOfDay(std::int16_t hour, std::int16_t minute, DayHalf half);

// The expected report text from its lines, each written with a "|" after its last character so
// that trailing blanks can be seen; the marks are taken off and every line gets its new-line. A
// line without the mark (an empty line) is taken as it is.
std::string reportLines(std::initializer_list<std::string> markedLines);
