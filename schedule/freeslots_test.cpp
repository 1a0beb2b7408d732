/*
 * Checks freeSlots and planPostponement in two ways. Small hand-made seasons have their expected
 * slots written out as text, so that an expectation reads like a printed schedule. Random leagues
 * are then compared with `allowed`, a plain check that goes through the games and rule lists one
 * by one instead of using the indexes of the code under test. For freeSlots the property test also
 * lists the candidates itself, day by day, to show that none was missed or put out of order.
 */
#include "schedule/freeslots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "model/clash.h"
#include "model/testdates.h"

namespace {

// The hour is taken as pm, so clock(9) is 9:00pm.
Time clock(std::int16_t hour, std::int16_t minute = 0) {
  Time time;
  setTime(time, hour, minute, DayHalf::pm);
  return time;
}

// These constants are set at run time in the order they are declared, so they must stay above
// kRainedOut and kSaturdays, which copy them.
const Time k6pm = clock(6);
const Time k730pm = clock(7, 30);

Game game(const Date& date, const Time& time, std::int16_t home, std::int16_t visitor,
          std::string location) {
  return Game(date, time, home, visitor, std::move(location), "");
}

// The score marks the game as played, which is what makes planPostponement leave it on its day.
Game played(Game game) {
  setScore(game, 3, 1);
  return game;
}

// Inserting with compareGames puts the games in the list's own order whatever the order given
// here, and planPostponement returns its moves in that list order.
League leagueOf(const std::vector<Game>& games) {
  League league;
  for (const Game& each : games) league.games.insert(each, compareGames);
  return league;
}

// "1/17/26 6:00pm North", as the command line prints a slot.
std::string slotText(const Game& game) {
  std::string time;
  appendTime(time, game.time);
  time.erase(0, time.find_first_not_of(' '));
  std::string text = dateText(game.date) + " " + time;
  if (!game.location.empty()) text += " " + game.location;
  return text;
}

std::vector<std::string> slotTexts(const std::vector<Game>& games) {
  std::vector<std::string> texts;
  for (const Game& each : games) texts.push_back(slotText(each));
  return texts;
}

// Saturdays of January 2026 (the 3rd is one) at two times on two fields.
const Game kRainedOut = game(calendar(1, 3), k6pm, 1, 2, "North");
// Two start times and two fields give four slots a Saturday. For teams 1 and 2 the whole of 1/10
// is out, since team 1 plays there at 7:30pm; on 1/17 only 7:30pm North is taken, which leaves
// three slots.
const std::vector<Game> kSaturdays = {
    kRainedOut,
    game(calendar(1, 3), k6pm, 3, 4, "South"),
    game(calendar(1, 10), k6pm, 5, 6, "North"),
    game(calendar(1, 10), k730pm, 1, 3, "South"),
    game(calendar(1, 17), k730pm, 7, 8, "North"),
};

// Index 0 is Sunday, the same numbering that weekday() returns.
Weekdays sundays() {
  Weekdays days{};
  days[0] = true;
  return days;
}

// Lets a table row state just the rule it is about, with the others at their defaults. The
// parameter is a plain function pointer, so the lambdas passed in cannot capture anything.
LeagueRules rulesWith(void (*change)(LeagueRules&)) {
  LeagueRules rules;
  change(rules);
  return rules;
}

// A row whose game has an empty date and time stands for two teams without a game: it matches
// nothing in the league, so no place is given up before the search. For 2 v 4 on 1/10 two of the
// four slots are taken, 6:00pm North and 7:30pm South, and the other two are proposed.
TEST(FreeSlotsTest, SlotsAsATable) {
  // In the once-a-week row Sunday 1/04 falls in the week of team 2's game on 1/03, and 1/11 in the
  // week of team 5's game on 1/10. The week of 1/18 starts on Monday 1/12 and holds only 7 v 8, so
  // 1/18 is the first day open.
  const struct {
    const char* what;
    Game game;
    std::optional<Weekdays> weekdays;
    std::optional<LeagueRules> rules;
    std::size_t count;
    std::vector<std::string> expected;
  } rows[] = {
      {"nearest first; a day one team plays is skipped",
       kRainedOut,
       {},
       {},
       3,
       {"1/17/26 6:00pm North", "1/17/26 6:00pm South", "1/17/26 7:30pm South"}},
      {"two teams that have no game: taken slots skipped",
       game(Date(), Time(), 2, 4, ""),
       {},
       {},
       3,
       {"1/10/26 6:00pm South", "1/10/26 7:30pm North", "1/17/26 6:00pm North"}},
      {"the weekdays given instead of the league's",
       kRainedOut,
       sundays(),
       {},
       2,
       {"1/04/26 6:00pm North", "1/04/26 6:00pm South"}},
      {"no slot on a holiday",
       kRainedOut,
       {},
       rulesWith([](LeagueRules& r) { r.schedule.holidays = {calendar(1, 17)}; }),
       1,
       {"1/24/26 6:00pm North"}},
      {"none on a day the visiting team cannot play",
       kRainedOut,
       {},
       rulesWith([](LeagueRules& r) { r.unavailable = {{2, {calendar(1, 17)}}}; }),
       1,
       {"1/24/26 6:00pm North"}},
      {"none at a location closed that day",
       kRainedOut,
       {},
       rulesWith([](LeagueRules& r) { r.closed = {{" north ", {calendar(1, 17)}}}; }),
       3,
       {"1/17/26 6:00pm South", "1/17/26 7:30pm South", "1/24/26 6:00pm North"}},
      {"once a week: no Sunday of a week either team plays in",
       game(Date(), Time(), 2, 5, ""),
       sundays(),
       rulesWith([](LeagueRules& r) { r.schedule.onceAWeek = true; }),
       1,
       {"1/18/26 6:00pm North"}},
      {"without the rule the first Sunday",
       game(Date(), Time(), 2, 5, ""),
       sundays(),
       {},
       1,
       {"1/04/26 6:00pm North"}},
      {"none wanted", kRainedOut, {}, {}, 0, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    League league = leagueOf(kSaturdays);
    league.rules = row.rules;
    // The search starts after 1/03, so the day of the rained-out game is itself never proposed.
    // Slots on 1/24 can appear although the last game is on 1/17, because the search walks the
    // calendar and not the days already in use.
    EXPECT_EQ(slotTexts(freeSlots(league, row.game, {calendar(1, 3), row.weekdays, row.count})),
              row.expected);
  }
}

TEST(FreeSlotsTest, WeeksCalendarEndAndLeaguesWithoutPlaces) {
  // The league has one start time and one place, so the game of week 2 fills that week and the
  // first free one is week 3.
  const League weeks = leagueOf({game(week(1), k6pm, 1, 2, "North"),
                                 game(week(2), k6pm, 3, 4, "North")});
  EXPECT_EQ(slotTexts(freeSlots(weeks, weeks.games.begin()[0], {week(1), {}, 2})),
            (std::vector<std::string>{"Week 03 6:00pm North", "Week 04 6:00pm North"}));
  // Five slots are wanted but only week 99 is left after week 98, so the result is shorter than
  // the count.
  EXPECT_EQ(slotTexts(freeSlots(weeks, weeks.games.begin()[0], {week(98), {}, 5})),
            std::vector<std::string>{"Week 99 6:00pm North"});

  // 12/26/99 is the last Saturday there is.
  const League last = leagueOf({game(calendar(12, 26, 99), k6pm, 1, 2, "North")});
  EXPECT_TRUE(freeSlots(last, last.games.begin()[0], {calendar(12, 26, 99), {}, 1}).empty());
  // An empty date is neither a calendar day nor a week, so there is nowhere to start from and the
  // result is empty.
  EXPECT_TRUE(freeSlots(last, last.games.begin()[0], {Date(), {}, 1}).empty());

  // Without a location only the teams decide; a location of blanks is none.
  const League noPlaces = leagueOf({game(calendar(1, 3), k6pm, 1, 2, ""),
                                    game(calendar(1, 10), k6pm, 3, 4, "  ")});
  // Team 3 plays on 1/10, which rules that day out. Each later Saturday then gives one slot with
  // an empty location, which slotText leaves out.
  EXPECT_EQ(slotTexts(freeSlots(noPlaces, game(Date(), Time(), 3, 5, ""), {calendar(1, 3), {}, 2})),
            (std::vector<std::string>{"1/17/26 6:00pm", "1/24/26 6:00pm"}));
  // The start times come from the league's games and not from the game being moved, so a league
  // without games offers nothing.
  EXPECT_TRUE(freeSlots(League(), kRainedOut, {calendar(1, 3), {}, 5}).empty());
}

// The game at 7:30pm has a score and must not be among the moves, although it is on the postponed
// date.
TEST(PostponeTest, UnplayedGamesOfTheDateMoveAndPlayedOnesStay) {
  League league = leagueOf(kSaturdays);
  league.games.insert(played(game(calendar(1, 3), k730pm, 5, 6, "North")), compareGames);
  const PostponePlan plan = planPostponement(league, calendar(1, 3), "");
  ASSERT_EQ(plan.moves.size(), 2U);
  EXPECT_TRUE(plan.stranded.empty());
  EXPECT_EQ(slotText(plan.moves[0].from), "1/03/26 6:00pm North");
  EXPECT_EQ(slotText(plan.moves[1].from), "1/03/26 6:00pm South");
  for (const GameMove& move : plan.moves) {
    EXPECT_EQ(move.to.home, move.from.home);
    EXPECT_EQ(move.to.visitor, move.from.visitor);
  }
  // 3 v 4 cannot take 1/10 (3 plays there) nor the slot 1 v 2 took on 1/17.
  EXPECT_EQ(plan.moves[1].to.date, calendar(1, 17));
  // The first move holds its slot while the second is planned. Both land on 1/17, so they must
  // differ in time or in location.
  EXPECT_FALSE(plan.moves[0].to.time == plan.moves[1].to.time &&
               plan.moves[0].to.location == plan.moves[1].to.location);

  // Planning again from the same league works because the first plan changed nothing in it. The
  // location is compared without regard to case.
  const PostponePlan south = planPostponement(league, calendar(1, 3), "SOUTH");
  ASSERT_EQ(south.moves.size(), 1U);
  EXPECT_EQ(south.moves[0].from.home, 3);
}

TEST(PostponeTest, TheFairestSlotOfTheNearestDay) {
  // Teams 1 and 2 have played at 6:00pm at North only.
  const League league = leagueOf({played(game(calendar(12, 20, 25), k6pm, 2, 4, "North")),
                                  played(game(calendar(12, 27, 25), k6pm, 1, 3, "North")),
                                  game(calendar(12, 27, 25), k730pm, 5, 6, "South"),
                                  kRainedOut});
  // The four slots of 1/10 are all free. Teams 1 and 2 have each had 6:00pm once and North once,
  // and neither has had 7:30pm or South, so 7:30pm South costs the least.
  const PostponePlan plan = planPostponement(league, calendar(1, 3), "");
  ASSERT_EQ(plan.moves.size(), 1U);
  EXPECT_EQ(slotText(plan.moves[0].to), "1/10/26 7:30pm South");
  // freeSlots does not weigh balance: for the same game it gives the first slot by time and then
  // by location.
  EXPECT_EQ(slotText(freeSlots(league, kRainedOut, {calendar(1, 3), {}, 1}).front()),
            "1/10/26 6:00pm North");
}

TEST(PostponeTest, AGameWithoutASlotIsStranded) {
  const League league = leagueOf({game(calendar(12, 26, 99), k6pm, 1, 2, "South"),
                                  game(calendar(12, 19, 99), k6pm, 3, 4, "North")});
  // 3 v 4 can go to 12/26, where North is still free at 6:00pm. For 1 v 2, already on 12/26, no
  // Saturday follows before the calendar ends, so the second plan has only a stranded game.
  const PostponePlan plan = planPostponement(league, calendar(12, 19, 99), "");
  ASSERT_EQ(plan.moves.size(), 1U);
  const PostponePlan last = planPostponement(league, calendar(12, 26, 99), "");
  EXPECT_TRUE(last.moves.empty());
  ASSERT_EQ(last.stranded.size(), 1U);
  EXPECT_EQ(last.stranded[0].home, 1);
}

// Properties over random leagues: a random season on the Saturdays and Sundays of two months,
// clashes and all, with random rules.
struct RandomLeague {
  // `days` holds the weekend days of the two months in order, including those without a game, so
  // that the property test can walk them as candidates.
  League league;
  std::vector<Date> days;
};

RandomLeague randomLeague(std::mt19937& random) {
  RandomLeague made;
  const std::vector<Time> times = {k6pm, k730pm, clock(9)};
  // "north " counts as the same place as "North", and the empty name as no place, so the random
  // games also exercise how locations are compared.
  const std::vector<std::string> places = {"North", "South", "", "north "};
  for (Date day = calendar(1, 1); day.month < 3; day = nextDay(day)) {
    if (weekday(day) == 0 || weekday(day) == 6) made.days.push_back(day);
  }
  const auto pick = [&random](std::size_t size) {
    return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
  };
  const int teams = 4 + static_cast<int>(pick(8));
  const std::size_t games = 5 + pick(60);
  for (std::size_t i = 0; i < games; ++i) {
    const auto home = static_cast<std::int16_t>(1 + pick(static_cast<std::size_t>(teams)));
    auto visitor = static_cast<std::int16_t>(1 + pick(static_cast<std::size_t>(teams)));
    // A team cannot play itself, so the next team steps in, wrapping round at the end: with 6
    // teams home 3 gets visitor 4, and home 6 gets 6 % 6 + 1 = 1.
    if (visitor == home) visitor = static_cast<std::int16_t>(home % teams + 1);
    // Only the first half of the days gets games: of the 17 weekend days the first 8, up to 1/25.
    // The later days stay empty, which leaves room for games to move to.
    Game each = game(made.days[pick(made.days.size() / 2)], times[pick(times.size())], home,
                     visitor, places[pick(places.size())]);
    if (pick(4) == 0) setScore(each, 2, 2);
    made.league.games.insert(each, compareGames);
  }
  // About half of the leagues have no rules at all, and about half of the others play once a week.
  if (pick(2) == 0) {
    LeagueRules rules;
    rules.schedule.onceAWeek = pick(2) == 0;
    rules.schedule.holidays = {made.days[pick(made.days.size())]};
    // The team is one of 1 to 4, numbers that exist in each random league because the smallest has
    // four teams.
    rules.unavailable = {{static_cast<std::int16_t>(1 + pick(4)), {made.days[pick(made.days.size())]}}};
    rules.closed = {{"NORTH", {made.days[pick(made.days.size())], made.days[pick(made.days.size())]}}};
    made.league.rules = rules;
  }
  return made;
}

std::vector<Game> gamesOf(const League& league) {
  return {league.games.begin(), league.games.end()};
}

bool contains(const std::vector<Date>& dates, const Date& date) {
  return std::any_of(dates.begin(), dates.end(), [&date](const Date& d) { return sameDay(d, date); });
}

// Days from 1/01/26 (the random seasons lie in 2026).
int dayOf(const Date& date) {
  // The count only goes forward, so the date must be a calendar day from 1/01/26 on.
  int days = 0;
  for (Date d = calendar(1, 1); d != date; d = nextDay(d)) ++days;
  return days;
}

// Whether `moved` may stand beside `games` (which no longer hold it): the oracle, pair by pair.
bool allowed(const Game& moved, const std::vector<Game>& games, const std::optional<LeagueRules>& rules) {
  for (const Game& other : games) {
    // Both tests are needed: the clash rules take the same game for no clash, yet a move must not
    // repeat a game that is already there.
    if (clashBetween(moved, other) != ClashKind::none || sameScheduledGame(moved, other)) {
      return false;
    }
  }
  if (!rules) return true;
  if (contains(rules->schedule.holidays, moved.date)) return false;
  for (const TeamDates& team : rules->unavailable) {
    if ((team.team == moved.home || team.team == moved.visitor) && contains(team.dates, moved.date)) {
      return false;
    }
  }
  for (const LocationDates& closed : rules->closed) {
    if (sameLocation(closed.location, moved.location) && contains(closed.dates, moved.date)) {
      return false;
    }
  }
  if (!rules->schedule.onceAWeek) return true;
  // Steps back to the Monday of the week, with Sunday as its last day: Sunday gives (0 + 6) % 7 =
  // 6 days back and Monday gives 0. For Sunday 1/18, day 17, the result is 11, which is Monday
  // 1/12. Early in January it may be negative, which does no harm to the comparison below.
  const int monday = dayOf(moved.date) - (weekday(moved.date) + 6) % 7;
  return std::none_of(games.begin(), games.end(), [&](const Game& other) {
    const bool shared = other.home == moved.home || other.home == moved.visitor ||
                        other.visitor == moved.home || other.visitor == moved.visitor;
    const int day = dayOf(other.date);
    return shared && day >= monday && day <= monday + 6;
  });
}

std::vector<Game> without(std::vector<Game> games, const Game& gone) {
  std::erase_if(games, [&gone](const Game& g) { return sameScheduledGame(g, gone); });
  return games;
}

// The random seasons' start times in order, and their places (in the order of their names
// whatever their case), or no place when no game has one.
std::vector<Time> timesOf(const std::vector<Game>& games) {
  // The times are tried from the earliest to the latest, so the result needs no sorting. They must
  // be the same times that randomLeague draws from.
  std::vector<Time> times;
  for (const Time& time : {k6pm, k730pm, clock(9)}) {
    if (std::any_of(games.begin(), games.end(), [&time](const Game& g) { return g.time == time; })) {
      times.push_back(time);
    }
  }
  return times;
}

std::vector<std::string> placesOf(const std::vector<Game>& games) {
  std::vector<std::string> places;
  for (const char* place : {"North", "South"}) {
    // sameLocation also finds games stored as "north ", so a league with only that spelling still
    // has the place North here.
    if (std::any_of(games.begin(), games.end(),
                    [place](const Game& g) { return sameLocation(g.location, place); })) {
      places.emplace_back(place);
    }
  }
  if (places.empty()) places.emplace_back();
  return places;
}

TEST(FreeSlotsPropertyTest, EveryProposalIsFreeAndNoFreeSlotBeforeTheLastIsMissed) {
  // The fixed seed makes a failing run repeatable, and the trace gives its number. The leagues may
  // differ between standard libraries, which are free to draw differently from
  // uniform_int_distribution.
  std::mt19937 random(2026);
  for (int run = 0; run < 300; ++run) {
    SCOPED_TRACE(run);
    const RandomLeague made = randomLeague(random);
    const std::vector<Game> games = gamesOf(made.league);
    const Game& moving = games[random() % games.size()];
    // The moved game's own place counts as free for the search, so the check must not hold it
    // against the proposals either.
    const std::vector<Game> others = without(games, moving);
    const std::vector<Game> proposals =
        freeSlots(made.league, moving, {moving.date, {}, 1 + random() % 12});
    for (const Game& proposal : proposals) {
      EXPECT_TRUE(moving.date < proposal.date) << slotText(proposal);
      EXPECT_TRUE(allowed(proposal, others, made.league.rules)) << slotText(proposal);
    }
    // Without a proposal there is no last day to compare up to, and back() below must not be
    // called on an empty vector.
    if (proposals.empty()) continue;
    // Every free slot up to the last one proposed is among the proposals, in order.
    std::vector<Game> expected;
    for (const Date& day : made.days) {
      // Keeps the days after the moved game up to and including the day of the last proposal.
      if (!(moving.date < day) || proposals.back().date < day) continue;
      for (const Time& time : timesOf(games)) {
        for (const std::string& place : placesOf(games)) {
          Game candidate = moving;
          candidate.date = day;
          candidate.time = time;
          candidate.location = place;
          if (allowed(candidate, others, made.league.rules)) expected.push_back(candidate);
        }
      }
    }
    // The last day may have more free slots than the count let through. With 3 proposals and 4
    // free slots on one day, the fourth is cut here; as both lists run in the same order, the cut
    // falls at the same slot. A list that is too short is left alone and fails the comparison.
    if (expected.size() > proposals.size()) expected.resize(proposals.size());
    EXPECT_TRUE(std::equal(proposals.begin(), proposals.end(), expected.begin(), expected.end(),
                           [](const Game& a, const Game& b) {
                             // A proposal carries the spelling one of the league's games uses,
                             // perhaps "north ", while the candidates say "North", so the
                             // locations are compared by oneLocation and not as strings.
                             return sameDay(a.date, b.date) && a.time == b.time &&
                                    oneLocation(a.location, b.location);
                           }))
        << testing::PrintToString(slotTexts(proposals)) << " against "
        << testing::PrintToString(slotTexts(expected));
  }
}

TEST(PostponePropertyTest, NoMoveEverClashesAndEveryUnplayedGameOfTheDayIsPlanned) {
  std::mt19937 random(1903);
  for (int run = 0; run < 300; ++run) {
    SCOPED_TRACE(run);
    const RandomLeague made = randomLeague(random);
    const std::vector<Game> games = gamesOf(made.league);
    // Taking the date from a random game makes sure that at least one game is on it, though that
    // game may already be played.
    const Date date = games[random() % games.size()].date;
    // About one run in three postpones a single location, spelled in lower case while the games
    // say "South".
    const std::string location = random() % 3 == 0 ? "south" : "";
    const PostponePlan plan = planPostponement(made.league, date, location);
    std::size_t postponed = 0;
    std::vector<Game> after;
    for (const Game& each : games) {
      // Restates the condition by which planPostponement picks its games, so that the two can be
      // compared: a change to one needs the same change here.
      const bool moves = each.played != 1 && sameDay(each.date, date) &&
                         (location.empty() || sameLocation(each.location, location));
      postponed += moves ? 1 : 0;
      if (!moves) after.push_back(each);
    }
    EXPECT_EQ(plan.moves.size() + plan.stranded.size(), postponed);
    // Stranded games keep their old place, so they are added before the moves are checked against
    // what remains.
    after.insert(after.end(), plan.stranded.begin(), plan.stranded.end());
    for (const GameMove& move : plan.moves) {
      EXPECT_TRUE(date < move.to.date);
      EXPECT_TRUE(allowed(move.to, after, made.league.rules)) << slotText(move.to);
      // Each move joins the list only after its own check, so that it is not compared with itself,
      // and each later move is checked against it.
      after.push_back(move.to);
    }
  }
}

}  // namespace
