#include "editing/scoreediting.h"

#include <string>

#include "editing/gamepick.h"
#include "editing/recordfield_internal.h"
#include "editing/scoredialog.h"
#include "reports/teamlookup.h"
#include "tui/commands.h"

namespace {

// Runs the score dialog for the game with its two teams as the team list holds them.
ushort askScores(const Game& game, const OrderedList<Team>& teams, ScoreRecord& record,
                 std::string_view action) {
  return scoreDialog(record, lookUpTeam(teams, game.home), lookUpTeam(teams, game.visitor), action);
}

// Stores the scores in the game of the game list and adds the result to its teams' records.
void scoreGame(OrderedList<Game>& games, OrderedList<Team>& teams, Game& game,
               std::int16_t homeScore, std::int16_t visitorScore, LeagueFile& file) {
  if (setGameScore(games, game, homeScore, visitorScore) != 0) {
    return;
  }
  applyResult(teams, game.home, game.visitor, homeScore, visitorScore);
  file.setModified(true);
}

// Takes the game's result back from its teams' records and clears its score in the game list.
bool unscoreGame(OrderedList<Game>& games, OrderedList<Team>& teams, Game& game) {
  const Game scored = game;
  if (clearGameScore(games, game) != 0) {
    return false;
  }
  takeBackResult(teams, scored.home, scored.visitor, scored.homeScore, scored.visitorScore);
  return true;
}

}  // namespace

void setScores(OrderedList<Game>& games, OrderedList<Team>& teams, LeagueFile& file) {
  Game game;
  while (pickGame(games, teams, game, "Set", "Set Score", GameFilter::unplayed) == cmOK) {
    ScoreRecord record{};
    if (askScores(game, teams, record, "Set") == cmYes) {
      scoreGame(games, teams, game, typedNumber(record.home), typedNumber(record.visitor), file);
    }
  }
}

void removeScore(OrderedList<Game>& games, OrderedList<Team>& teams, LeagueFile& file) {
  Game game;
  if (pickGame(games, teams, game, "Remove", "Remove Score", GameFilter::played) != cmOK) {
    return;
  }
  if (unscoreGame(games, teams, game)) {
    file.setModified(true);
  }
}

void changeScore(OrderedList<Game>& games, OrderedList<Team>& teams, LeagueFile& file) {
  Game game;
  if (pickGame(games, teams, game, "Change", "Change Score", GameFilter::played) != cmOK) {
    return;
  }
  ScoreRecord record{};
  fillField(record.home, std::to_string(game.homeScore));
  fillField(record.visitor, std::to_string(game.visitorScore));
  if (askScores(game, teams, record, "Change") != cmYes) {
    return;
  }
  const std::int16_t homeScore = keptOrTypedNumber(record.home, game.homeScore);
  const std::int16_t visitorScore = keptOrTypedNumber(record.visitor, game.visitorScore);
  if (!unscoreGame(games, teams, game)) {
    return;
  }
  scoreGame(games, teams, game, homeScore, visitorScore, file);
}
