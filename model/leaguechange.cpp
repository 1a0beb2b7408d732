/*
 * Changes a league's name, rules or ordered lists and records each change as a part, enough to
 * reverse or repeat it later. List operations search for the places or get them from the list; a
 * call that finds or inserts nothing returns early and records no part. `keep` and `keepInPlace`
 * append list parts to `parts_` and add to the estimate in `bytes_`. `turn` flips one part between
 * its two states: `takeBack` runs it from the last part to the first, `makeAgain` from first to
 * last, so the two must alternate, starting with `takeBack`.
 */
#include "model/leaguechange.h"

#include <algorithm>
#include <type_traits>
#include <utility>

namespace {

// The unnamed pointer only selects the overload by element type; it is not read, so a null one
// will do.
OrderedList<Division>& listOf(League& league, const Division*) { return league.divisions; }
OrderedList<Team>& listOf(League& league, const Team*) { return league.teams; }
OrderedList<Game>& listOf(League& league, const Game*) { return league.games; }

template <typename T>
OrderedList<T>& listOf(League& league) {
  return listOf(league, static_cast<const T*>(nullptr));
}

// What a text holds beyond its object: nothing while it fits the object itself.
std::size_t heapBytes(const std::string& text) {
  // An empty string's capacity is what fits inside the object. Where that is 15, a capacity of 30
  // counts as 31 with the terminating null, and a capacity of 15 as 0.
  return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

// Ten team numbers add 20 bytes to the object and its two texts.
std::size_t elementBytes(const Division& division) {
  return sizeof(Division) + heapBytes(division.conferenceName) + heapBytes(division.divisionName) +
         division.teamNumbers.size() * sizeof(std::int16_t);
}

std::size_t elementBytes(const Team& team) {
  return sizeof(Team) + heapBytes(team.name) + heapBytes(team.coach) + heapBytes(team.phone) +
         heapBytes(team.comment);
}

std::size_t elementBytes(const Game& game) {
  return sizeof(Game) + heapBytes(game.location) + heapBytes(game.comment);
}

// The places of the teams of those numbers, ascending, one place for one team playing itself;
// empty when either number is not in the list.
std::vector<std::size_t> teamPlaces(const OrderedList<Team>& teams, std::int16_t home,
                                    std::int16_t visitor) {
  const std::size_t first = teams.indexOf(Team(home), compareTeams);
  const std::size_t second = teams.indexOf(Team(visitor), compareTeams);
  // `indexOf` answers the list's size when nothing matches.
  if (first == teams.size() || second == teams.size()) return {};
  if (first == second) return {first};
  // Home at place 7 and visitor at 3 give {3, 7}, the ascending order `keepInPlace` asks for.
  return first < second ? std::vector<std::size_t>{first, second}
                        : std::vector<std::size_t>{second, first};
}

}  // namespace

template <typename T>
void LeagueChange::keep(ListChange<T> part) {
  // Counts the places and the elements taken out, and must do so before `part` is moved away.
  // Elements put in are not in the part yet, so the callers count those.
  bytes_ += (part.outAt.size() + part.inAt.size()) * sizeof(std::size_t);
  for (const T& element : part.out) bytes_ += elementBytes(element);
  parts_.emplace_back(std::move(part));
}

template <typename T, typename Change>
void LeagueChange::keepInPlace(League& league, std::vector<std::size_t> at,
                               typename OrderedList<T>::Compare compare, Change change) {
  OrderedList<T>& list = listOf<T>(league);
  ListChange<T> part;
  part.compare = compare;
  // The copies must be made before `change` runs, as they are the only record of the old state.
  for (const std::size_t place : at) part.out.push_back(list[place]);
  change(list);
  bytes_ += part.out.size() * sizeof(T);
  // Both sides get the same places because the list keeps its size: taking back lifts out the
  // changed elements and puts the old ones where they stood. The copy comes first, since the next
  // line empties `at`.
  part.outAt = at;
  part.inAt = std::move(at);
  keep(std::move(part));
}

void LeagueChange::setLeagueName(League& league, const std::string& name) {
  bytes_ += sizeof(NameChange) + heapBytes(league.leagueName) + heapBytes(name);
  // The old name is stored before the model's function overwrites it.
  parts_.emplace_back(NameChange{league.leagueName});
  ::setLeagueName(league, name);
}

void LeagueChange::setRules(League& league, const std::optional<LeagueRules>& rules) {
  bytes_ += sizeof(RulesChange);
  // A league without rules is kept as an empty optional, so taking back its first rules leaves it
  // without any again.
  parts_.emplace_back(RulesChange{league.rules});
  league.rules = rules;
}

std::int16_t LeagueChange::addDivision(League& league, const Division& division) {
  return insert(league, division, compareDivisions);
}

std::int16_t LeagueChange::removeDivision(League& league, const Division& division) {
  return remove(league, division, compareDivisions);
}

template <typename T>
std::int16_t LeagueChange::insert(League& league, const T& element,
                                  typename OrderedList<T>::Compare compare) {
  std::size_t at = 0;
  // A nonzero answer means the list refused the element, so nothing is recorded. Otherwise `at`
  // receives its place, which is all `takeBack` needs to lift it out again.
  if (listOf<T>(league).insert(element, compare, &at) != 0) return 1;
  bytes_ += elementBytes(element);
  keep(ListChange<T>{{}, {}, {at}, {}, compare});
  return 0;
}

template <typename T>
std::size_t LeagueChange::insertAll(League& league, std::vector<T> elements,
                                    typename OrderedList<T>::Compare compare) {
  OrderedList<T>& list = listOf<T>(league);
  std::vector<std::size_t> at;
  const std::size_t refused = list.insertAll(std::move(elements), compare, &at);
  // With no element inserted there is no part, so `empty()` stays true for a change that did
  // nothing.
  if (at.empty()) return refused;
  // `elements` was moved into the list, so the sizes are read from the list at the new places.
  for (const std::size_t place : at) bytes_ += elementBytes(list[place]);
  keep(ListChange<T>{{}, {}, std::move(at), {}, compare});
  return refused;
}

template <typename T>
std::int16_t LeagueChange::remove(League& league, const T& key,
                                  typename OrderedList<T>::Compare match) {
  OrderedList<T>& list = listOf<T>(league);
  const std::size_t at = list.indexOf(key, match);
  if (at == list.size()) return 1;
  ListChange<T> part{{at}, {}, {}, {}, match};
  // The part already owns the places, and the elements taken out move into it, so `takeBack` can
  // put them back there.
  part.out = list.takeOut(part.outAt);
  keep(std::move(part));
  return 0;
}

template <typename T>
std::vector<T> LeagueChange::removeAll(League& league, std::span<const T> keys,
                                       typename OrderedList<T>::Compare match) {
  OrderedList<T>& list = listOf<T>(league);
  std::vector<std::size_t> at;
  // All keys are looked up before anything is taken out, so the places all refer to the same
  // unchanged list.
  for (const T& key : keys) {
    const std::size_t place = list.indexOf(key, match);
    if (place != list.size()) at.push_back(place);
  }
  // Two keys may match one element, which must be taken out once: places 5, 2, 5 become 2, 5.
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  if (at.empty()) return {};
  ListChange<T> part{std::move(at), {}, {}, {}, match};
  part.out = list.takeOut(part.outAt);
  // The caller gets its own copy, made before the part and its elements move into `parts_`.
  std::vector<T> removed = part.out;
  keep(std::move(part));
  return removed;
}

template <typename T>
std::int16_t LeagueChange::update(League& league, const T& record,
                                  typename OrderedList<T>::Compare match) {
  OrderedList<T>& list = listOf<T>(league);
  const std::size_t at = list.indexOf(record, match);
  if (at == list.size()) return 1;
  bytes_ += elementBytes(record);
  keepInPlace<T>(league, {at}, match,
                 [&record, match](OrderedList<T>& changed) { changed.update(record, match); });
  return 0;
}

std::int16_t LeagueChange::applyResult(League& league, std::int16_t home, std::int16_t visitor,
                                       std::int16_t homeScore, std::int16_t visitorScore) {
  // The leading `::` picks the model's function; without it the name would mean this member.
  return changeResult(league, {home, visitor, homeScore, visitorScore}, ::applyResult);
}

std::int16_t LeagueChange::takeBackResult(League& league, std::int16_t home, std::int16_t visitor,
                                          std::int16_t homeScore, std::int16_t visitorScore) {
  return changeResult(league, {home, visitor, homeScore, visitorScore}, ::takeBackResult);
}

std::int16_t LeagueChange::changeResult(League& league, const Result& result, ResultChange change) {
  // Both teams must be in the list before either is touched; otherwise the result is 1 and the
  // league stays as it was.
  std::vector<std::size_t> at = teamPlaces(league.teams, result.home, result.visitor);
  if (at.empty()) return 1;
  keepInPlace<Team>(league, std::move(at), compareTeams, [&](OrderedList<Team>& teams) {
    change(teams, result.home, result.visitor, result.homeScore, result.visitorScore);
  });
  return 0;
}

std::int16_t LeagueChange::setGameScore(League& league, Game& game, std::int16_t homeScore,
                                        std::int16_t visitorScore) {
  return changeGame(league, game, [&](OrderedList<Game>& games) {
    ::setGameScore(games, game, homeScore, visitorScore);
  });
}

std::int16_t LeagueChange::clearGameScore(League& league, Game& game) {
  return changeGame(league, game, [&](OrderedList<Game>& games) { ::clearGameScore(games, game); });
}

template <typename Change>
std::int16_t LeagueChange::changeGame(League& league, const Game& game, Change change) {
  // Finds the place first so that the stored game is copied before its score changes. `takeBack`
  // later restores the list's game, not the caller's `game` object.
  const std::size_t at = league.games.indexOf(game, compareGames);
  if (at == league.games.size()) return 1;
  keepInPlace<Game>(league, {at}, compareGames, change);
  return 0;
}

void LeagueChange::turn(Part& part, League& league, bool back) {
  std::visit(
      [&league, back](auto& change) {
        using Change = std::decay_t<decltype(change)>;
        if constexpr (std::is_same_v<Change, NameChange>) {
          // A swap undoes itself, so `back` is not needed here. After a rename from A to B,
          // `other` holds A; taking back leaves A in the league and B in `other`, and making again
          // reverses that.
          std::swap(change.other, league.leagueName);
        } else if constexpr (std::is_same_v<Change, RulesChange>) {
          std::swap(change.other, league.rules);
        } else {
          // The element type comes from the part's own `out` vector, so one branch serves all
          // three lists.
          auto& list = listOf<typename decltype(change.out)::value_type>(league);
          if (back) {
            change.takeBack(list);
          } else {
            change.makeAgain(list);
          }
        }
      },
      part);
}

void LeagueChange::takeBack(League& league) {
  // Each part's places count in the list as that part left it. After inserts at 0 and then at 3,
  // removing the first would shift the second to 2, so the later one must go first.
  for (auto part = parts_.rbegin(); part != parts_.rend(); ++part) turn(*part, league, true);
}

void LeagueChange::makeAgain(League& league) {
  for (Part& part : parts_) turn(part, league, false);
}

// The template bodies are in this source file, so callers elsewhere can link only to the forms
// instantiated here. Using another operation with another element type needs a line of its own.
template std::int16_t LeagueChange::insert(League&, const Division&,
                                           OrderedList<Division>::Compare);
template std::int16_t LeagueChange::insert(League&, const Team&, OrderedList<Team>::Compare);
template std::int16_t LeagueChange::insert(League&, const Game&, OrderedList<Game>::Compare);
template std::size_t LeagueChange::insertAll(League&, std::vector<Game>,
                                             OrderedList<Game>::Compare);
template std::int16_t LeagueChange::remove(League&, const Division&,
                                           OrderedList<Division>::Compare);
template std::int16_t LeagueChange::remove(League&, const Team&, OrderedList<Team>::Compare);
template std::int16_t LeagueChange::remove(League&, const Game&, OrderedList<Game>::Compare);
template std::vector<Game> LeagueChange::removeAll(League&, std::span<const Game>,
                                                   OrderedList<Game>::Compare);
template std::int16_t LeagueChange::update(League&, const Team&, OrderedList<Team>::Compare);
template std::int16_t LeagueChange::update(League&, const Game&, OrderedList<Game>::Compare);
