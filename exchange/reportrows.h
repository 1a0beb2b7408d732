#pragma once

#include <cstdint>
#include <span>

#include "exchange/rows.h"
#include "model/datetime.h"
#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"
#include "reports/reportkind.h"

// The rows of each report, one per line of its text report, in the same order, with typed
// columns (see tabulon(1) for the list):
//   Standings   conference,division,number,name,won,lost,tied,points_for,points_against,
//               percentage (the winning percentage the league keeps)
//   Table       conference,division,position,number,name,played,won,tied,lost,points_for,
//               points_against,difference,points,percentage,decision (why the team stands above
//               the next: "Hawks above Lions: head-to-head 4 points to 1"; empty when the
//               ranking alone set them apart)
//   Team List   conference,division,number,name,coach,phone,comment
//   Schedule, Game Results, Date Scores (the games of that date)
//               date,time,home,home_name,visitor,visitor_name,location,comment,home_score,
//               visitor_score (both scores empty for a game not played)
//   Team Record date,time,side (home or visitor),result (win, loss, tie; empty when not
//               played),own_score,opponent_score,opponent,opponent_name,opponent_won,
//               opponent_lost,opponent_tied,location
// A team number that no team bears gives an empty name and a zero record, as in the text.
void writeReportRows(RowSink& sink, Report report, const League& league,
                     const ReportChoice& choice);

// The Team Record rows of team `teamNumber` over `games`: the games it plays, in game-list order
// (the site finds every team's games in one walk and writes each team's page from its own).
void writeTeamRecordRows(RowSink& sink, std::span<const Game* const> games,
                         const OrderedList<Team>& teams, std::int16_t teamNumber);

// The order in which writeDayGameRows walks its games.
enum class GameWalk { oldestFirst, newestFirst };

// The rows of the site's game tables over `games` (a run of the game list), walked as `walk`
// says, only the played ones when `playedOnly`: kDayGameColumns, where day is the date with its
// weekday ("Sat 4/11/26"; a week date or a date that is no real one as dayText,
// exchange/cellformats.h, gives it) and score the two scores ("21-14", empty for a game not
// played).
void writeDayGameRows(RowSink& sink, std::span<const Game> games, const OrderedList<Team>& teams,
                      GameWalk walk, bool playedOnly);
inline constexpr std::string_view kDayGameColumns[] = {
    "day", "time", "home", "home_name", "visitor", "visitor_name", "location", "comment", "score"};

// The column names of the game reports, which the game import reads back.
inline constexpr std::string_view kGameColumns[] = {
    "date",         "time",     "home",    "home_name",  "visitor",
    "visitor_name", "location", "comment", "home_score", "visitor_score"};
// The column names of the Team List, which the team import reads back.
inline constexpr std::string_view kTeamListColumns[] = {"conference", "division", "number", "name",
                                                        "coach",      "phone",    "comment"};
