#include "editing/scoreediting.h"

#include <string>
#include <utility>

#include "editing/gamepick.h"
#include "editing/recordfield_internal.h"
#include "editing/scoredialog.h"
#include "editing/stepname.h"
#include "reports/teamlookup.h"
#include "tui/commands.h"

namespace {

// Runs the score dialog for the game with its two teams as the team list holds them.
ushort askScores(const Game& game, const OrderedList<Team>& teams, ScoreRecord& record,
                 std::string_view action, const Acceptance<ScoreRecord>& accept) {
  return scoreDialog(record, lookUpTeam(teams, game.home), lookUpTeam(teams, game.visitor), action,
                     accept);
}

// Whether the field holds a score as it may be typed: digits only, 0 to 999.
bool isTypedScore(const char (&field)[4]) {
  const std::string text = fieldText(field);
  return isDigits(text) && isScore(typedNumber(text));
}

// The refusal of the first score field that is not a typed score, a field that is kept (came
// back as it was filled in) not being checked; none when both may be stored.
TRefusal refuseScores(const ScoreRecord& record, bool homeKept, bool visitorKept) {
  if (!homeKept && !isTypedScore(record.home)) {
    return refuse("Score Must Be 0 To 999 ...", record, record.home);
  }
  if (!visitorKept && !isTypedScore(record.visitor)) {
    return refuse("Score Must Be 0 To 999 ...", record, record.visitor);
  }
  return TRefusal{};
}

// Stores the scores in the game of the game list and adds the result to its teams' records.
bool scoreGame(League& league, Game& game, std::int16_t homeScore, std::int16_t visitorScore,
               LeagueChange& change) {
  if (change.setGameScore(league, game, homeScore, visitorScore) != 0) {
    return false;
  }
  change.applyResult(league, game.home, game.visitor, homeScore, visitorScore);
  return true;
}

// Takes the game's result back from its teams' records and clears its score in the game list.
bool unscoreGame(League& league, Game& game, LeagueChange& change) {
  const Game scored = game;
  if (change.clearGameScore(league, game) != 0) {
    return false;
  }
  change.takeBackResult(league, scored.home, scored.visitor, scored.homeScore, scored.visitorScore);
  return true;
}

}  // namespace

void setScores(League& league, LeagueFile& file) {
  const OrderedList<Team>& teams = league.teams;
  Game game;
  while (pickGame(league, game, "Set", "Set Score", GameFilter::unplayed) == cmOK) {
    ScoreRecord record{};
    askScores(game, teams, record, "Set", [&](const ScoreRecord& typed) {
      TRefusal refusal = refuseScores(typed, false, false);
      LeagueChange change;
      if (!refusal.refused() &&
          scoreGame(league, game, typedNumber(typed.home), typedNumber(typed.visitor), change)) {
        file.record({gameStepName("Set Score", game, teams), std::move(change)});
      }
      return refusal;
    });
  }
}

void removeScore(League& league, LeagueFile& file) {
  Game game;
  if (pickGame(league, game, "Remove", "Remove Score", GameFilter::played) != cmOK) {
    return;
  }
  LeagueChange change;
  if (unscoreGame(league, game, change)) {
    file.record({gameStepName("Remove Score", game, league.teams), std::move(change)});
  }
}

void changeScore(League& league, LeagueFile& file) {
  const OrderedList<Team>& teams = league.teams;
  Game game;
  if (pickGame(league, game, "Change", "Change Score", GameFilter::played) != cmOK) {
    return;
  }
  ScoreRecord record{};
  fillField(record.home, std::to_string(game.homeScore));
  fillField(record.visitor, std::to_string(game.visitorScore));
  askScores(game, teams, record, "Change", [&](const ScoreRecord& typed) {
    TRefusal refusal =
        refuseScores(typed, cameBackAsFilled(typed.home, std::to_string(game.homeScore)),
                     cameBackAsFilled(typed.visitor, std::to_string(game.visitorScore)));
    if (refusal.refused()) {
      return refusal;
    }
    const std::int16_t homeScore = keptOrTypedNumber(typed.home, game.homeScore);
    const std::int16_t visitorScore = keptOrTypedNumber(typed.visitor, game.visitorScore);
    LeagueChange change;
    if (unscoreGame(league, game, change) &&
        scoreGame(league, game, homeScore, visitorScore, change)) {
      file.record({gameStepName("Change Score", game, teams), std::move(change)});
    }
    return refusal;
  });
}
