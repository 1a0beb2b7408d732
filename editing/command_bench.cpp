// The model work of every editing command on leagues of 100,000 and 1,000,000 games: what the
// command does to the league once its pick list and dialogs are answered — the chosen line's
// element found, the checks, the change and the teams' records — each timed alone on a game in
// the middle of the list, the first run right after the league was made and the slowest of
// several (the league put back between runs) beside its bound: one frame (16 ms) at 100,000
// games, 100 ms at 1,000,000.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "editing/gamepick.h"
#include "editing/teampick.h"
#include "model/clash.h"
#include "model/league.h"
#include "reports/benchleague.h"

namespace {

// Runs per command. The slowest of them is what gets compared with the bound, so raising this
// makes the check stricter as well as longer.
constexpr int kRuns = 7;
// Used both to build the league and to compute a date for Modify Game. The two must agree for that
// date to fall where the league has its games.
constexpr int kGamesPerDate = 40;

// Uses the steady clock, which setting the system time cannot move, and a floating-point duration,
// so fractions of a millisecond are kept.
double milliseconds(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// The first and the slowest of kRuns runs of `command`, each followed by `undo` (not timed).
struct Runs {
  double first = 0;
  double slowest = 0;
};

// The undo must put the league back exactly, since the next run picks its game again from the same
// list; a leftover change would make the runs measure different work. The first run counts towards
// the slowest as well.
Runs timed(const std::function<void()>& command, const std::function<void()>& undo) {
  Runs runs;
  for (int run = 0; run < kRuns; ++run) {
    const double took = milliseconds(command);
    if (run == 0) runs.first = took;
    runs.slowest = std::max(runs.slowest, took);
    undo();
  }
  return runs;
}

// The game of the pick list's line, as the pick list gives it.
Game picked(const League& league, GameFilter filter, int line) {
  Game game;
  // A line without a game means the league is not what the bench expects. Stopping is better than
  // printing the time of a command that did nothing.
  if (gameFromPickLine(league.games, filter, line, game) != 0) std::abort();
  return game;
}

int middleLine(const League& league, GameFilter filter) {
  const auto count =
      std::count_if(league.games.begin(), league.games.end(),
                    [filter](const Game& game) { return passesFilter(game, filter); });
  return static_cast<int>(count / 2);
}

// What Add and Modify Game check before storing: both teams there, and the day's games for the
// same game and for clashes.
void checkNewGame(const League& league, const Game& game, const Game* replaced) {
  // Search keys: only the team number is filled in, which is what compareTeams has to go by.
  Team home(game.home);
  Team visitor(game.visitor);
  if (league.teams.find(home, compareTeams) != 0 || league.teams.find(visitor, compareTeams) != 0) {
    std::abort();
  }
  // Only the date is set, because the key serves just to gather the games of that day.
  Game key;
  key.date = game.date;
  std::vector<Game> day;
  // Goes through the whole list rather than stopping after the day, so this check grows with the
  // league and not with the games on a date.
  for (const Game& stored : league.games) {
    if (sameDate(key, stored) == 0) day.push_back(stored);
  }
  // The answer is dropped: only the work of finding a clash matters here, and a clash does not
  // keep the game from being stored. `replaced` is null for a new game and the old game for a
  // modified one.
  firstClash(game, day, replaced);
}

// Reads the scores from `game`, so they must be in it before the call. takeBackResultOf undoes
// this only when it is given the same teams and scores.
void addResultOf(League& league, const Game& game) {
  applyResult(league.teams, game.home, game.visitor, game.homeScore, game.visitorScore);
}

void takeBackResultOf(League& league, const Game& game) {
  takeBackResult(league.teams, game.home, game.visitor, game.homeScore, game.visitorScore);
}

// The name is kept as a plain pointer, which is enough because the names are string literals.
struct Figure {
  const char* command;
  Runs runs;
};

// Times the commands one after another on the same league. Each undo restores the games and
// records, so the order hardly matters until the end: team 61 is added for good before Delete Team
// and stays in the league.
std::vector<Figure> commandTimes(League& league) {
  std::vector<Figure> figures;
  const Game middle = picked(league, GameFilter::all, middleLine(league, GameFilter::all));

  // A new game at the middle game's slot.
  Game added = middle;
  // The copy may come from a played game; without its score it is a new, unplayed game, and adding
  // it leaves the team records alone.
  clearScore(added);
  // An equal game would make the insertion fail, so the visitor changes until none is found.
  // Numbers run from 1 to 60 and wrap: 7 becomes 8, 60 becomes 1. The search works on a copy that
  // is renewed each round, so `added` itself is never handed to it.
  for (Game stored = added; league.games.find(stored, compareGames) == 0; stored = added) {
    added.visitor = static_cast<std::int16_t>(added.visitor % 60 + 1);
  }
  figures.push_back({"Add Game", timed(
                                     [&] {
                                       checkNewGame(league, added, nullptr);
                                       if (league.games.insert(added, compareGames) != 0) {
                                         std::abort();
                                       }
                                     },
                                     [&] { league.games.remove(added, sameGame); })});

  // Declared outside the two steps because the command fills it and the undo needs it; the steps
  // hold it by reference. The same holds for the games declared before the later commands.
  Game deleted;
  figures.push_back({"Delete Game", timed(
                                        [&] {
                                          deleted = picked(league, GameFilter::all,
                                                           middleLine(league, GameFilter::all));
                                          league.games.remove(deleted, sameGame);
                                          // Only a played game has gone into the team records, so
                                          // only then is there a result to take back. The undo
                                          // makes the same distinction.
                                          if (deleted.played == 1)
                                            takeBackResultOf(league, deleted);
                                        },
                                        [&] {
                                          league.games.insert(deleted, compareGames);
                                          if (deleted.played == 1) addResultOf(league, deleted);
                                        })});

  // The old game and its moved copy are both kept: the command needs each to insert and remove,
  // and the undo swaps their roles.
  Game old;
  Game moved;
  figures.push_back({"Modify Game (to another date)",
                     timed(
                         [&] {
                           old =
                               picked(league, GameFilter::all, middleLine(league, GameFilter::all));
                           moved = old;
                           // A date from a quarter of the way in, while the picked game is from
                           // the middle: with 100,000 games this is dateOfGame(25000, 40). The
                           // game really has to change its place in the list.
                           moved.date =
                               dateOfGame(static_cast<int>(league.games.size() / 4), kGamesPerDate);
                           checkNewGame(league, moved, &old);
                           // For a moment the list holds both games; they differ in date, so the
                           // removal takes the old one. The team records need no change, because
                           // teams and score stay the same.
                           league.games.insert(moved, compareGames);
                           league.games.remove(old, sameGame);
                         },
                         [&] {
                           league.games.remove(moved, sameGame);
                           league.games.insert(old, compareGames);
                         })});

  Game scored;
  figures.push_back({"Set Score", timed(
                                      [&] {
                                        scored = picked(league, GameFilter::unplayed,
                                                        middleLine(league, GameFilter::unplayed));
                                        // The score must end up in `scored` as well as in the
                                        // list, since the next step reads 3 and 2 from there for
                                        // the team records.
                                        if (setGameScore(league.games, scored, 3, 2) != 0) {
                                          std::abort();
                                        }
                                        addResultOf(league, scored);
                                      },
                                      [&] {
                                        // The result comes off the records first, while `scored`
                                        // still holds its score; clearing the game's score before
                                        // that would leave nothing to take back.
                                        takeBackResultOf(league, scored);
                                        clearGameScore(league.games, scored);
                                      })});

  Game unscored;
  figures.push_back({"Remove Score", timed(
                                         [&] {
                                           unscored =
                                               picked(league, GameFilter::played,
                                                      middleLine(league, GameFilter::played));
                                           // Clearing the score also changes the game passed in,
                                           // so a copy keeps the old score for the team records.
                                           const Game was = unscored;
                                           if (clearGameScore(league.games, unscored) != 0) {
                                             std::abort();
                                           }
                                           takeBackResultOf(league, was);
                                           // Puts the old score back into the outer variable,
                                           // where the undo looks for it.
                                           unscored = was;
                                         },
                                         [&] {
                                           // Works on a copy so that `unscored` keeps the scores
                                           // that are passed on here and then added to the
                                           // records.
                                           Game again = unscored;
                                           setGameScore(league.games, again, unscored.homeScore,
                                                        unscored.visitorScore);
                                           addResultOf(league, unscored);
                                         })});

  Game changed;
  Game before;
  figures.push_back({"Change Score", timed(
                                         [&] {
                                           changed = picked(league, GameFilter::played,
                                                            middleLine(league, GameFilter::played));
                                           // The old score is needed twice: to take the old result
                                           // off the records, and in the undo to restore it.
                                           before = changed;
                                           clearGameScore(league.games, changed);
                                           takeBackResultOf(league, before);
                                           // A change is a removal followed by a new score, so
                                           // both the list and the records are updated twice. The
                                           // 7-7 tie then enters the records as a fresh result.
                                           setGameScore(league.games, changed, 7, 7);
                                           addResultOf(league, changed);
                                         },
                                         [&] {
                                           // The 7-7 result has to go before the old score is set,
                                           // because setting it overwrites the scores in
                                           // `changed`.
                                           takeBackResultOf(league, changed);
                                           setGameScore(league.games, changed, before.homeScore,
                                                        before.visitorScore);
                                           addResultOf(league, before);
                                         })});

  // Team 61 plays no game, but Add Team looks through every played game for its number.
  const Team newcomer(61, "Newcomer", "", "", "");
  figures.push_back(
      {"Add Team", timed(
                       [&] {
                         if (league.teams.insert(newcomer, compareTeams) != 0) {
                           std::abort();
                         }
                         // This pass over all games is the main cost of the command. No game
                         // matches, so no result is added, and the undo can simply remove the
                         // team.
                         for (const Game& game : league.games) {
                           if (game.played == 1 &&
                               (game.home == newcomer.number || game.visitor == newcomer.number)) {
                             addResultOf(league, game);
                           }
                         }
                       },
                       [&] { league.teams.remove(newcomer, compareTeams); })});

  // Delete Team needs the team present at the start of every run, so it is inserted outside the
  // timing.
  league.teams.insert(newcomer, compareTeams);
  figures.push_back({"Delete Team", timed(
                                        [&] {
                                          Team team;
                                          if (teamFromPickLine(league.teams, 60, team) != 0) {
                                            std::abort();
                                          }
                                          league.teams.remove(team, compareTeams);
                                        },
                                        [&] { league.teams.insert(newcomer, compareTeams); })});
  return figures;
}

}  // namespace

int main() {
  struct Size {
    int games;
    double bound;
  };
  bool within = true;
  // Ten times the games is allowed only about six times the time: 100 ms against 16 ms.
  for (const Size size : {Size{100000, 16.0}, Size{1000000, 100.0}}) {
    // Made anew for each size and released at the end of the round, so the small league does not
    // take up memory beside the large one.
    League league;
    buildLeague(league, size.games, kGamesPerDate);
    for (const Figure& figure : commandTimes(league)) {
      // The bound itself still passes: exactly 16.0 ms at 100,000 games is "ok".
      const bool ok = figure.runs.slowest <= size.bound;
      // One miss keeps this false for the rest of the run, yet the remaining commands are still
      // timed and printed.
      within &= ok;
      std::printf(
          "command_bench: %-30s %8d games  first %8.3f ms, slowest %8.3f ms  (bound %5.1f ms) %s\n",
          figure.command, size.games, figure.runs.first, figure.runs.slowest, size.bound,
          ok ? "ok" : "OVER");
    }
  }
  // The verdict is only in the printed text: the exit status is 0 whether or not a bound was
  // exceeded.
  std::printf("command_bench: %s\n", within ? "all within their bounds" : "OVER A BOUND");
  return 0;
}
