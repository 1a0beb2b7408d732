#include "model/clash.h"

#include <algorithm>
#include <compare>
#include <tuple>
#include <utility>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::uint64_t timeKey(const Time& time) {
  return std::uint64_t{static_cast<std::uint16_t>(time.half)} << 32 |
         std::uint64_t{static_cast<std::uint16_t>(time.hour)} << 16 |
         static_cast<std::uint16_t>(time.minute);
}

// A hash of the location as sameLocation compares it (FNV-1a); 0 for no place.
std::uint64_t locationHash(std::string_view location) {
  location = trimmed(location);
  if (location.empty()) return 0;
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : location) {
    hash = (hash ^ static_cast<unsigned char>(lowered(c))) * 1099511628211ULL;
  }
  return hash | 1;
}

// A game of one day by the key of its slot, or by one of its teams; `place` in the sequence.
struct SlotEntry {
  std::uint64_t time;
  std::uint64_t location;
  std::size_t place;
  auto operator<=>(const SlotEntry&) const = default;
};

struct TeamEntry {
  std::int16_t team;
  std::size_t place;
  auto operator<=>(const TeamEntry&) const = default;
};

// The clashes of one day's games (their places, in sequence order) into `pairs`. The vectors
// are the caller's, so that a league's days reuse their room.
void dayClashes(std::span<const Game* const> games, std::span<const std::size_t> day,
                std::vector<SlotEntry>& slots, std::vector<TeamEntry>& teams,
                std::vector<std::size_t>& holders, std::vector<ClashPair>& pairs) {
  const auto note = [&](ClashKind kind, std::size_t earlier, std::size_t later) {
    if (!sameScheduledGame(*games[earlier], *games[later])) {
      pairs.push_back({kind, earlier, later});
    }
  };
  slots.clear();
  teams.clear();
  for (const std::size_t place : day) {
    const Game& game = *games[place];
    if (const std::uint64_t location = locationHash(game.location); location != 0) {
      slots.push_back({timeKey(game.time), location, place});
    }
    teams.push_back({game.home, place});
    if (game.visitor != game.home) teams.push_back({game.visitor, place});
  }
  std::sort(slots.begin(), slots.end());
  for (std::size_t first = 0; first < slots.size();) {
    std::size_t last = first;
    while (last < slots.size() && slots[last].time == slots[first].time &&
           slots[last].location == slots[first].location) {
      ++last;
    }
    // The first game of each location among those of one hash (almost always one location).
    holders.clear();
    for (std::size_t at = first; at < last; ++at) {
      const std::size_t place = slots[at].place;
      const auto holder = std::find_if(holders.begin(), holders.end(), [&](std::size_t held) {
        return sameLocation(games[held]->location, games[place]->location);
      });
      if (holder == holders.end()) {
        holders.push_back(place);
      } else {
        note(ClashKind::slotTaken, *holder, place);
      }
    }
    first = last;
  }
  std::sort(teams.begin(), teams.end());
  for (std::size_t first = 0; first < teams.size();) {
    std::size_t at = first + 1;
    for (; at < teams.size() && teams[at].team == teams[first].team; ++at) {
      note(ClashKind::teamPlays, teams[first].place, teams[at].place);
    }
    first = at;
  }
}

// The pairs in the order of the later game, its slot clash first, then its team clashes, one
// pair for each earlier game.
std::vector<ClashPair> eachPairOnce(std::vector<ClashPair> pairs) {
  std::sort(pairs.begin(), pairs.end(), [](const ClashPair& a, const ClashPair& b) {
    return std::tie(a.later, a.kind, a.earlier) < std::tie(b.later, b.kind, b.earlier);
  });
  std::vector<ClashPair> once;
  std::size_t ofLater = 0;  // where the pairs of the current later game begin in `once`
  for (const ClashPair& pair : pairs) {
    if (once.empty() || once.back().later != pair.later) ofLater = once.size();
    const bool named =
        std::any_of(once.begin() + static_cast<std::ptrdiff_t>(ofLater), once.end(),
                    [&pair](const ClashPair& kept) { return kept.earlier == pair.earlier; });
    if (!named) once.push_back(pair);
  }
  return once;
}

}  // namespace

// The kind in the top bits, then the fields.
std::uint64_t dayKey(const Date& date) {
  const auto bits = [](std::int16_t number) {
    return std::uint64_t{static_cast<std::uint16_t>(number)};
  };
  switch (date.kind) {
    case DateKind::calendar:
      return std::uint64_t{1} << 48 | bits(date.year) << 32 | bits(date.month) << 16 |
             bits(date.day);
    case DateKind::week:
      return std::uint64_t{2} << 48 | bits(date.week);
    case DateKind::none:
      break;
  }
  return 0;
}

bool sameDay(const Date& a, const Date& b) {
  const std::uint64_t day = dayKey(a);
  return day != 0 && day == dayKey(b);
}

bool sameLocation(std::string_view a, std::string_view b) {
  a = trimmed(a);
  b = trimmed(b);
  if (a.empty() || a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowered(a[i]) != lowered(b[i])) return false;
  }
  return true;
}

bool oneLocation(std::string_view a, std::string_view b) { return a == b || sameLocation(a, b); }

std::string locationKey(std::string_view location) {
  std::string key(trimmed(location));
  for (char& c : key) c = lowered(c);
  return key;
}

bool sameScheduledGame(const Game& a, const Game& b) {
  return sameDay(a.date, b.date) && a.time == b.time && a.home == b.home && a.visitor == b.visitor;
}

ClashKind clashBetween(const Game& a, const Game& b) {
  if (!sameDay(a.date, b.date) || sameScheduledGame(a, b)) return ClashKind::none;
  if (a.time == b.time && sameLocation(a.location, b.location)) return ClashKind::slotTaken;
  const bool sharedTeam =
      a.home == b.home || a.home == b.visitor || a.visitor == b.home || a.visitor == b.visitor;
  return sharedTeam ? ClashKind::teamPlays : ClashKind::none;
}

std::vector<ClashPair> findClashes(std::span<const Game* const> games) {
  std::vector<std::size_t> byDay;
  byDay.reserve(games.size());
  bool inDayOrder = true;
  std::uint64_t lastDay = 0;
  for (std::size_t place = 0; place < games.size(); ++place) {
    const std::uint64_t day = dayKey(games[place]->date);
    if (day == 0) continue;
    inDayOrder = inDayOrder && day >= lastDay;
    lastDay = day;
    byDay.push_back(place);
  }
  // A league's list is in date order, each day's games together; anything else is sorted once.
  if (!inDayOrder) {
    std::stable_sort(byDay.begin(), byDay.end(), [&games](std::size_t a, std::size_t b) {
      return dayKey(games[a]->date) < dayKey(games[b]->date);
    });
  }
  std::vector<ClashPair> pairs;
  std::vector<SlotEntry> slots;
  std::vector<TeamEntry> teams;
  std::vector<std::size_t> holders;
  for (std::size_t first = 0; first < byDay.size();) {
    const std::uint64_t day = dayKey(games[byDay[first]]->date);
    std::size_t last = first + 1;
    while (last < byDay.size() && dayKey(games[byDay[last]]->date) == day) ++last;
    if (last - first > 1) {
      dayClashes(games, std::span(byDay).subspan(first, last - first), slots, teams, holders,
                 pairs);
    }
    first = last;
  }
  return eachPairOnce(std::move(pairs));
}
