#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/game.h"
#include "model/league.h"
#include "model/orderedlist.h"
#include "model/team.h"

// Adds teams or games read from CSV text to the league, all or nothing.
//
// The first record names the columns, in any order (case and surrounding blanks do not matter);
// a column this import does not know, or one named twice, refuses the file, a missing optional
// column reads as empty. Every other record is one team or game and is checked by the rules the
// league's dialogs follow: team numbers 1-60 (isTeamNumber), real calendar dates and times
// (isRealDate, isRealTime; years of two digits or 2000-2099; "Week N" dates, N 1-99, as
// exported), scores 0-999 (isScore), texts no longer than the dialogs that edit them take
// (kTeamNameLength ...), teams that the league has, a game's two teams not the same, and no team
// or game that the league or an earlier row already has. Texts are UTF-8 and stored in the
// league's code page through leagueText (exchange/leaguetext.h): a character the code page lacks
// becomes its nearest form, with a warning; a control character, the bar or a character without
// a nearest form is a problem.
//
// Teams: number (required), name, coach, phone, comment, and conference and division (the Team
// List's columns): a row with either of those puts the team number in that division, which is
// added when the league lacks it. A team listed again, with the same texts, is the same team
// and not a duplicate: a new team may go into several divisions; a team of the league stays in
// the divisions it is in (a row naming one of those changes nothing). A new team that ends in
// no division is a warning.
// Games: date, time, home, visitor (required), location, comment, home_score, visitor_score, and
// the exported home_name and visitor_name, which are not read. Both scores empty: a game not
// played; both given: a played game, whose result counts in both teams' records.
//
// On any problem nothing changes and `problems` lists every bad row, each as
// "FILE:LINE: what is wrong" (FILE is `fileName`), the first 1000 problems and then
// "FILE: N more problems are not listed"; otherwise every row has been added. `warnings` lists
// what was taken all the same the same way ("FILE:LINE: 'São Paulo' kept as 'Sao Paulo'",
// "FILE: N more warnings are not listed"). A record keeps at most kKeptCsvFields fields
// (csvreader.h).
struct ImportResult {
  int status = 0;  // 0 added, 1 refused
  std::vector<std::string> problems;
  std::vector<std::string> warnings;
  int teams = 0;      // teams added
  int divisions = 0;  // divisions added
  int games = 0;      // games added
  int played = 0;     // of them played
};

ImportResult importTeams(std::string_view text, std::string_view fileName, League& league);
// A game row that clashes (model/clash.h) with a game of the league or of an earlier row is a
// bad row naming the other game ("FILE:LINE: field taken twice: 3/5/92 7:30pm 3-4 at 'North
// Field' and 3/5/92 7:30pm 1-2 at 'North Field' in the league", "FILE:LINE: team plays twice:
// ... on line 2"), after the rows' other problems; with `allowClashes` the same lines are warnings
// and the rows are added.
ImportResult importGames(std::string_view text, std::string_view fileName, League& league,
                         bool allowClashes = false);
