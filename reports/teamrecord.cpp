/*
 * Writes one team's games as seen from its own side. writeTeamRecord picks the team's games from
 * the league's list, and writeGameLine turns each one round with sideOf before printing it beside
 * the opponent's present record.
 */
#include "reports/teamrecord.h"

#include "reports/field.h"
#include "reports/headings.h"
#include "reports/teamlookup.h"

namespace {

void writeGameLine(std::ostream& text, const Game& game, std::int16_t teamNumber,
                   const OrderedList<Team>& teams) {
  const TeamSide side = sideOf(game, teamNumber);
  const Team opponent = lookUpTeam(teams, side.opponent);
  writeDate(text, game.date);
  text << blanks(2);
  if (game.played == 1) {
    text << alignLeft(resultWord(side), 6) << alignRight(side.ownScore, 3) << blanks(2)
         << alignRight(side.opponentScore, 3) << blanks(4);
  } else {
    // As wide as the result and score columns, 6 + 3 + 2 + 3 + 4, so that the opponent stays in
    // its column.
    text << blanks(18);
  }
  text << alignLeft(opponent.name, 16) << blanks(4) << "( " << alignRight(opponent.won, 3) << " - "
       << alignRight(opponent.lost, 3) << " - " << alignRight(opponent.tied, 3) << " )" << '\n';
}

}  // namespace

TeamSide sideOf(const Game& game, std::int16_t teamNumber) {
  // Home is tested first, which settles a game against itself; any other number is taken as the
  // visitor, so the team must play in the game.
  if (game.home == teamNumber) return {true, game.homeScore, game.visitor, game.visitorScore};
  return {false, game.visitorScore, game.home, game.homeScore};
}

std::string_view resultWord(const TeamSide& side) {
  if (side.ownScore > side.opponentScore) return "win";
  if (side.ownScore < side.opponentScore) return "loss";
  return "tie";
}

void writeTeamRecord(std::ostream& text, const League& league, std::int16_t teamNumber) {
  writeCentredTitle(text, lookUpTeam(league.teams, teamNumber).name);
  text << '\n'
       << alignLeft(" Date", 10) << alignLeft("Res", 6) << alignLeft("  Score", 12)
       << alignLeft("Opponent", 20) << alignLeft("       Record", 19) << '\n'
       << '\n';
  // A search key: only its home team matters, and teamPlays gives 0 for a game that team plays in.
  Game key;
  key.home = teamNumber;
  for (const Game& game : league.games) {
    if (teamPlays(key, game) == 0) writeGameLine(text, game, teamNumber, league.teams);
  }
}
