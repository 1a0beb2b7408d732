#include "model/clash.h"

#include <cstring>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

char lowered(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A number for each day (0 for a date on no day): its kind in the top bits, then its fields.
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

// The day, the time and the location key of a game's slot, as one text.
std::string slotKey(const Game& game, std::string_view location) {
  const std::uint64_t day = dayKey(game.date);
  const std::int16_t time[3] = {game.time.hour, game.time.minute,
                                static_cast<std::int16_t>(game.time.half)};
  std::string key(sizeof day + sizeof time, '\0');
  std::memcpy(key.data(), &day, sizeof day);
  std::memcpy(key.data() + sizeof day, time, sizeof time);
  for (const char c : location) key.push_back(lowered(c));
  return key;
}

}  // namespace

bool sameDay(const Date& a, const Date& b) {
  return a.kind != DateKind::none && a.kind == b.kind && a == b;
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

std::size_t ClashIndex::TeamDayHash::operator()(const TeamDay& key) const {
  return std::hash<std::uint64_t>{}(key.day * 0x9E3779B97F4A7C15ULL ^
                                    static_cast<std::uint16_t>(key.team));
}

void ClashIndex::reserve(std::size_t games) {
  slots_.reserve(games);
  teamDays_.reserve(2 * games);
}

ClashIndex::Clashes ClashIndex::clashesOf(const Game& game) const {
  Clashes clashes;
  const std::uint64_t day = dayKey(game.date);
  if (day == 0) return clashes;
  const auto note = [&](ClashKind kind, const Entry& entry) {
    const bool same =
        entry.time == game.time && entry.home == game.home && entry.visitor == game.visitor;
    for (std::size_t i = 0; i < clashes.count; ++i) {
      if (clashes.found[i].id == entry.id) return;
    }
    if (!same) clashes.found[clashes.count++] = Found{kind, entry.id};
  };
  if (const std::string_view location = trimmed(game.location); !location.empty()) {
    if (const auto slot = slots_.find(slotKey(game, location)); slot != slots_.end()) {
      note(ClashKind::slotTaken, slot->second);
    }
  }
  for (const std::int16_t team : {game.home, game.visitor}) {
    if (const auto found = teamDays_.find(TeamDay{day, team}); found != teamDays_.end()) {
      note(ClashKind::teamPlays, found->second);
    }
  }
  return clashes;
}

void ClashIndex::add(const Game& game, std::size_t id) {
  const std::uint64_t day = dayKey(game.date);
  if (day == 0) return;
  const Entry entry{id, game.home, game.visitor, game.time};
  if (const std::string_view location = trimmed(game.location); !location.empty()) {
    slots_.emplace(slotKey(game, location), entry);
  }
  teamDays_.emplace(TeamDay{day, game.home}, entry);
  if (game.visitor != game.home) teamDays_.emplace(TeamDay{day, game.visitor}, entry);
}
