/*
 * Turns the findings of the clash and rule searches into text. Both writers hand the search a list
 * of pointers to the games, and the findings come back as indexes into that list, from which the
 * lines are written. The team names are gathered only once there is something to write, so a
 * league without findings costs just the search.
 */
#include "reports/clashlist.h"

#include <string_view>
#include <vector>

#include "model/clash.h"
#include "model/rulebreaks.h"
#include "reports/gametext.h"

namespace {

// The labels and kAnd are all 19 characters wide, padding included, so that the game texts line
// up; a new label must keep that width.
std::string_view label(ClashKind kind) {
  return kind == ClashKind::slotTaken ? "field taken twice: " : "team plays twice:  ";
}

std::string_view label(RuleBreak kind) {
  switch (kind) {
    case RuleBreak::holiday:
      return "on a holiday:      ";
    case RuleBreak::teamUnavailable:
      return "team unavailable:  ";
    case RuleBreak::locationClosed:
      return "location closed:   ";
    case RuleBreak::twiceInAWeek:
      return "twice in a week:   ";
    case RuleBreak::none:
      break;
  }
  return "";
}

constexpr std::string_view kAnd = "              and: ";

// Pointers into the league's own list, in its order: they hold only while the games stay
// unchanged.
std::vector<const Game*> gamesOf(const League& league) {
  std::vector<const Game*> places;
  places.reserve(league.games.size());
  for (const Game& game : league.games) places.push_back(&game);
  return places;
}

}  // namespace

std::size_t writeClashList(std::ostream& out, const League& league) {
  const std::vector<const Game*> places = gamesOf(league);
  const std::vector<ClashPair> pairs = findClashes(places);
  if (pairs.empty()) return 0;
  const TeamNames names(league.teams);
  for (const ClashPair& pair : pairs) {
    out << label(pair.kind) << gameText(*places[pair.earlier], names) << '\n'
        << kAnd << gameText(*places[pair.later], names) << '\n';
  }
  return pairs.size();
}

std::size_t writeRuleBreakList(std::ostream& out, const League& league) {
  if (!league.rules) return 0;
  const std::vector<const Game*> places = gamesOf(league);
  const std::vector<RuleBreakAt> breaks = findRuleBreaks(RuleCheck(league.rules), places);
  if (breaks.empty()) return 0;
  const TeamNames names(league.teams);
  for (const RuleBreakAt& broken : breaks) {
    // Only this kind is about two games, so only here is the index of the earlier one read.
    if (broken.kind == RuleBreak::twiceInAWeek) {
      out << label(broken.kind) << gameText(*places[broken.earlier], names) << '\n'
          << kAnd << gameText(*places[broken.place], names) << '\n';
    } else {
      out << label(broken.kind) << gameText(*places[broken.place], names) << '\n';
    }
  }
  return breaks.size();
}
