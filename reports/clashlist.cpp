#include "reports/clashlist.h"

#include <string_view>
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

std::size_t writeClashList(std::ostream& out, const League& league) {
  const OrderedList<Game>& games = league.games;
  std::vector<ClashPair> pairs;
  ClashIndex index;
  std::size_t at = 0;
  for (const Game& game : games) {
    const ClashIndex::Clashes clashes = index.clashesOf(game);
    for (std::size_t i = 0; i < clashes.count; ++i) {
      pairs.push_back({clashes.found[i].kind, clashes.found[i].id, at});
    }
    index.add(game, at++);
  }
  const TeamNames names(league.teams);
  const auto placed = [&games](std::size_t place) -> const Game& {
    return *(games.begin() + static_cast<std::ptrdiff_t>(place));
  };
  for (const ClashPair& pair : pairs) {
    out << label(pair.kind) << gameText(placed(pair.earlier), names) << '\n'
        << "              and: " << gameText(placed(pair.later), names) << '\n';
  }
  return pairs.size();
}
