#include "reports/clashlist.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/clash.h"
#include "reports/gametext.h"

namespace {

struct ClashPair {
  ClashKind kind;
  std::size_t earlier;
  std::size_t later;
};

std::string_view label(ClashKind kind) {
  return kind == ClashKind::slotTaken ? "field taken twice: " : "team plays twice:  ";
}

}  // namespace

std::size_t writeClashList(std::ostream& out, OrderedList<Game>& games,
                           const OrderedList<Team>& teams) {
  std::vector<ClashPair> pairs;
  {
    ClashIndex index;
    Game game;
    games.reset();
    for (std::size_t at = 0; games.next(game) == 0; ++at) {
      const ClashIndex::Clashes clashes = index.clashesOf(game);
      for (std::size_t i = 0; i < clashes.count; ++i) {
        pairs.push_back({clashes.found[i].kind, clashes.found[i].id, at});
      }
      index.add(game, at);
    }
  }
  if (pairs.empty()) return 0;
  // Only the games named are kept, found again by their place in the list.
  std::vector<std::size_t> named;
  for (const ClashPair& pair : pairs) {
    named.push_back(pair.earlier);
    named.push_back(pair.later);
  }
  std::sort(named.begin(), named.end());
  named.erase(std::unique(named.begin(), named.end()), named.end());
  std::unordered_map<std::size_t, Game> byPlace;
  {
    Game game;
    games.reset();
    auto wanted = named.begin();
    for (std::size_t at = 0; wanted != named.end() && games.next(game) == 0; ++at) {
      if (at == *wanted) {
        byPlace.emplace(at, game);
        ++wanted;
      }
    }
  }
  const TeamNames names(teams);
  for (const ClashPair& pair : pairs) {
    out << label(pair.kind) << gameText(byPlace.at(pair.earlier), names) << '\n'
        << "              and: " << gameText(byPlace.at(pair.later), names) << '\n';
  }
  return pairs.size();
}
