#include "reports/clashlist.h"

#include <string_view>
#include <vector>

#include "model/clash.h"
#include "reports/gametext.h"

namespace {

std::string_view label(ClashKind kind) {
  return kind == ClashKind::slotTaken ? "field taken twice: " : "team plays twice:  ";
}

}  // namespace

std::size_t writeClashList(std::ostream& out, const League& league) {
  std::vector<const Game*> places;
  places.reserve(league.games.size());
  for (const Game& game : league.games) places.push_back(&game);
  const std::vector<ClashPair> pairs = findClashes(places);
  if (pairs.empty()) return 0;
  const TeamNames names(league.teams);
  for (const ClashPair& pair : pairs) {
    out << label(pair.kind) << gameText(*places[pair.earlier], names) << '\n'
        << "              and: " << gameText(*places[pair.later], names) << '\n';
  }
  return pairs.size();
}
