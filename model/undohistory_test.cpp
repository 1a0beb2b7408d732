/*
 * Drives an UndoHistory with changes made on real leagues and checks that undo and redo bring back
 * the same leagues. One test draws random commands from a seed, records each change that is not
 * empty and compares text snapshots at each place, then lets a league taken back and a plain copy
 * run on side by side. The others follow the saved place and the byte bound through fixed
 * sequences. A change alters the league while it is being built, so it is recorded after the fact.
 */
#include "model/undohistory.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Every field of every element, in the lists' order: two leagues that give the same text are the
// same league to everything that reads one.
std::string leagueText(const League& league) {
  std::string text = "name " + league.leagueName + "\n";
  for (const Division& division : league.divisions) {
    text += "division " + division.conferenceName + "|" + division.divisionName;
    for (const std::int16_t number : division.teamNumbers) text += " " + std::to_string(number);
    text += "\n";
  }
  for (const Team& team : league.teams) {
    text += "team " + std::to_string(team.number) + "|" + team.name + "|" + team.coach + "|" +
            team.phone + "|" + team.comment + "|" + std::to_string(team.won) + "|" +
            std::to_string(team.lost) + "|" + std::to_string(team.tied) + "|" +
            std::to_string(team.pointsFor) + "|" + std::to_string(team.pointsAgainst) + "|" +
            std::to_string(team.percentage) + "\n";
  }
  for (const Game& game : league.games) {
    text += "game " + std::to_string(static_cast<int>(game.date.kind)) + "/" +
            std::to_string(game.date.month) + "/" + std::to_string(game.date.day) + "/" +
            std::to_string(game.date.year) + "/" + std::to_string(game.date.week) + " " +
            std::to_string(game.time.hour) + ":" + std::to_string(game.time.minute) +
            (game.time.half == DayHalf::am ? "am " : "pm ") + std::to_string(game.home) + "-" +
            std::to_string(game.visitor) + " " + std::to_string(game.homeScore) + "-" +
            std::to_string(game.visitorScore) + " " + std::to_string(game.played) + " " +
            game.location + "|" + game.comment + "\n";
  }
  return text;
}

// Asks compareGames both ways round, so that a match seen from one side alone does not count. The
// result is 0 or 1 and gives no order, only whether the two are the same.
std::int16_t sameGameExactly(const Game& key, const Game& stored) {
  return compareGames(key, stored) == 0 && compareGames(stored, key) == 0 ? 0 : 1;
}

// A seeded user of the league's operations: few dates, times and teams, so that games tie and
// operations are refused; now and then an hour outside 1-12, which leaves the game list out of
// its consistent order.
class RandomCommands {
 public:
  explicit RandomCommands(unsigned seed) : random_(seed) {}

  // Gives 0 to count - 1. The count must be at least 1, which is why the commands that choose a
  // stored game leave early when the list is empty. The same seed gives the same draws only with
  // the same standard library, as the distribution's method is left to it.
  int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  Game someGame() {
    Date date;
    // Two months of three days give six dates, and with two usual hours twelve slots, so a long
    // run soon repeats them.
    setCalendar(date, static_cast<std::int16_t>(1 + pick(2)),
                static_cast<std::int16_t>(1 + pick(3)), 26);
    Time time;
    const int hour = pick(20) == 0 ? 13 : 1 + pick(2);
    setTime(time, static_cast<std::int16_t>(hour), 0, DayHalf::pm);
    // Home and visitor are drawn apart from each other and may be the same team. Neither needs to
    // be in the league yet.
    return Game(date, time, static_cast<std::int16_t>(1 + pick(4)),
                static_cast<std::int16_t>(1 + pick(4)), "Field " + std::to_string(pick(3)), "");
  }

  // One command's change of the league, maybe none.
  LeagueChange command(League& league) {
    // Each operation goes through this object, which alters the league and notes how to reverse
    // it. An operation that is refused, or a case that breaks off early, can leave it empty.
    LeagueChange change;
    switch (pick(11)) {
      case 0:
        change.setLeagueName(league, "League " + std::to_string(pick(100)));
        break;
      case 1: {
        Division division("Conf " + std::to_string(pick(2)), "Div " + std::to_string(pick(2)));
        addTeamNumber(division, static_cast<std::int16_t>(1 + pick(4)));
        change.addDivision(league, division);
        break;
      }
      case 2:
        // Draws from the same four name pairs as the case above, so the division is sometimes
        // there and sometimes not.
        change.removeDivision(
            league, Division("Conf " + std::to_string(pick(2)), "Div " + std::to_string(pick(2))));
        break;
      case 3: {
        Team team(static_cast<std::int16_t>(1 + pick(5)), "Team " + std::to_string(pick(9)), "", "",
                  "");
        // Games can be stored and played before their team exists. A team that is added therefore
        // gets the results of its played games in the same change, so that one undo takes back
        // both.
        if (change.insert(league, team, compareTeams) == 0) {
          for (const Game& game : league.games) {
            if (game.played == 1 && (game.home == team.number || game.visitor == team.number)) {
              change.applyResult(league, game.home, game.visitor, game.homeScore,
                                 game.visitorScore);
            }
          }
        }
        break;
      }
      case 4: {
        Team team(static_cast<std::int16_t>(1 + pick(5)));
        if (league.teams.find(team, compareTeams) == 0) {
          team.coach = "Coach " + std::to_string(pick(9));
          change.update(league, team, compareTeams);
        }
        break;
      }
      case 5:
        change.insert(league, someGame(), compareGames);
        break;
      case 6:
      case 7: {
        if (league.games.empty()) break;
        Game game =
            league.games[static_cast<std::size_t>(pick(static_cast<int>(league.games.size())))];
        // A played game loses its score and the teams lose its result; an unplayed one gets scores
        // of 0 to 4 and the teams get the result. Both halves go into one change, or an undo would
        // leave the standings out of step with the games.
        if (game.played == 1) {
          change.clearGameScore(league, game);
          change.takeBackResult(league, game.home, game.visitor, game.homeScore, game.visitorScore);
        } else {
          const auto home = static_cast<std::int16_t>(pick(5));
          const auto visitor = static_cast<std::int16_t>(pick(5));
          change.setGameScore(league, game, home, visitor);
          change.applyResult(league, game.home, game.visitor, home, visitor);
        }
        break;
      }
      case 8: {
        if (league.games.empty()) break;
        // A copy, not a reference: the element leaves the list in the remove, and its teams and
        // scores are still needed afterwards.
        const Game game =
            league.games[static_cast<std::size_t>(pick(static_cast<int>(league.games.size())))];
        if (change.remove(league, game, sameGameExactly) == 0 && game.played == 1) {
          change.takeBackResult(league, game.home, game.visitor, game.homeScore, game.visitorScore);
        }
        break;
      }
      case 9: {
        if (league.games.empty()) break;
        Game game =
            league.games[static_cast<std::size_t>(pick(static_cast<int>(league.games.size())))];
        game.location = "Moved " + std::to_string(pick(3));
        change.update(league, game, compareGames);
        break;
      }
      default: {
        // One to twelve games drawn without looking at each other, so a batch can hold games that
        // tie among themselves as well as with stored ones.
        std::vector<Game> batch;
        const int count = 1 + pick(12);
        for (int i = 0; i < count; ++i) batch.push_back(someGame());
        change.insertAll(league, std::move(batch), compareGames);
        break;
      }
    }
    return change;
  }

 private:
  std::mt19937 random_;
};

// Any sequence of commands taken back step by step passes through every league it made, back to
// the first, and made again ends where it ended; a league taken back behaves as the league it was
// (what the next inserts find and refuse, not only its elements).
TEST(UndoHistoryTest, AnySequenceUndoneAndRedoneRetracesItsLeagues) {
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE(seed);
    RandomCommands commands(seed);
    League league;
    UndoHistory history;
    // Entry 0 is the league before any step, so entry n of both lists is the league after n
    // recorded steps. The copies also keep what the text does not show, such as the state of the
    // lists.
    std::vector<std::string> seen{leagueText(league)};
    std::vector<League> copies{league};
    const int count = 1 + commands.pick(40);
    for (int step = 0; step < count; ++step) {
      LeagueChange change = commands.command(league);
      // An empty change must have left the league alone. It is not recorded, or the places in the
      // history and the entries in seen would drift apart.
      if (change.empty()) {
        EXPECT_EQ(leagueText(league), seen.back());
        continue;
      }
      history.record({"Step " + std::to_string(step), std::move(change)});
      seen.push_back(leagueText(league));
      copies.push_back(league);
    }
    // The loops below index seen by place, which holds only if no step was dropped; at most 40
    // steps stay under the default bound.
    ASSERT_EQ(history.size() + 1, seen.size());
    // With three steps seen has four entries: the first undo, at 3, must give entry 2, and the
    // last, at 1, the starting league.
    for (std::size_t at = seen.size() - 1; at > 0; --at) {
      history.undo(league);
      ASSERT_EQ(leagueText(league), seen[at - 1]);
    }
    EXPECT_FALSE(history.canUndo());
    for (std::size_t at = 1; at < seen.size(); ++at) {
      history.redo(league);
      ASSERT_EQ(leagueText(league), seen[at]);
    }
    EXPECT_FALSE(history.canRedo());
    // Halfway back, the league and the copy made then take the same further commands alike.
    const std::size_t back = seen.size() / 2;
    // For six steps seen has seven entries and back is 3: the undos run for 6, 5 and 4 and leave
    // the league at place 3, which copies[3] was taken at.
    for (std::size_t at = seen.size() - 1; at > back; --at) history.undo(league);
    // Two generators with one seed draw alike as long as the leagues are alike. A hidden
    // difference in a list shows up as soon as a command finds or refuses something in only one of
    // them.
    RandomCommands again(seed + 1000);
    RandomCommands twin(seed + 1000);
    League& copy = copies[back];
    for (int step = 0; step < 20; ++step) {
      // These changes are not recorded, so the history no longer fits the league and must not be
      // used again for this seed.
      again.command(league);
      twin.command(copy);
      ASSERT_EQ(leagueText(league), leagueText(copy));
    }
  }
}

TEST(UndoHistoryTest, ANewStepDropsTheStepsUndoneAndTheSavedPlaceAmongThem) {
  League league;
  UndoHistory history;
  for (const char* name : {"A", "B", "C"}) {
    LeagueChange change;
    change.setLeagueName(league, name);
    history.record({std::string("Name ") + name, std::move(change)});
  }
  // The saved place is now 3. Two undos bring the league to place 1, and two redos bring it back
  // to 3.
  history.markSaved();
  history.undo(league);
  history.undo(league);
  EXPECT_EQ(league.leagueName, "A");
  EXPECT_EQ(history.undoName(), "Name A");
  EXPECT_EQ(history.redoName(), "Name B");
  EXPECT_FALSE(history.atSaved());
  history.redo(league);
  history.redo(league);
  EXPECT_TRUE(history.atSaved());
  history.undo(league);
  history.undo(league);
  LeagueChange change;
  change.setLeagueName(league, "D");
  // Recorded at place 1 while the saved place is 3, so the saved place is forgotten. Were it kept,
  // one more step after this one would reach place 3 and pass for the saved league.
  history.record({"Name D", std::move(change)});
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ(history.redoName(), "");
  EXPECT_FALSE(history.atSaved());
  history.undo(league);
  history.undo(league);
  EXPECT_EQ(league.leagueName, "");
  // The league is back at the start, but that was never the place marked, and the mark itself is
  // gone.
  EXPECT_FALSE(history.atSaved());
  history.clear();
  // No markSaved is needed here: clear sets both the place and the saved place to 0.
  EXPECT_TRUE(history.atSaved());
  EXPECT_FALSE(history.canUndo());
}

// Beyond the bound the oldest steps go, the newest always stays, and the drop is noticed once.
TEST(UndoHistoryTest, StepsBeyondTheBoundAreDroppedOldestFirstAndNoticedOnce) {
  League league;
  UndoHistory history(4096);
  EXPECT_FALSE(history.noticeDrop());
  for (int step = 0; step < 100; ++step) {
    LeagueChange change;
    change.insert(league,
                  Team(static_cast<std::int16_t>(step + 1), std::string(40, 'x'), "", "", ""),
                  compareTeams);
    history.record({"Add Team " + std::to_string(step + 1), std::move(change)});
    // Holds after each record because a single step here is smaller than the bound, so the
    // trimming never has to stop early at the newest one.
    EXPECT_LE(history.bytes(), 4096U);
  }
  EXPECT_LT(history.size(), 100U);
  EXPECT_GT(history.size(), 1U);
  EXPECT_EQ(history.undoName(), "Add Team 100");
  EXPECT_TRUE(history.noticeDrop());
  EXPECT_FALSE(history.noticeDrop());
  while (history.canUndo()) history.undo(league);
  // Each step added one team, and the dropped ones can no longer be taken back. If 20 steps are
  // left, 80 teams remain after undoing them all.
  EXPECT_EQ(league.teams.size(), 100U - history.size());
  // A new history counts place 0 as saved. After drops the earliest place within reach is
  // dropped(), which is above 0.
  EXPECT_FALSE(history.atSaved());

  // Any step is larger than one byte, yet record stops trimming when a single step is left.
  UndoHistory tiny(1);
  LeagueChange big;
  big.setLeagueName(league, "A name long enough to be held on the heap");
  tiny.record({"League Name", std::move(big)});
  EXPECT_TRUE(tiny.canUndo());
}

}  // namespace
