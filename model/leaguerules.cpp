/*
 * Gives tie-breakers their text names and picks out the two head-to-head kinds.
 */
#include "model/leaguerules.h"

std::string_view tieBreakerName(TieBreaker tieBreaker) {
  switch (tieBreaker) {
    case TieBreaker::headToHead:
      return "head-to-head";
    case TieBreaker::headToHeadDifference:
      return "head-to-head-difference";
    case TieBreaker::difference:
      return "difference";
    case TieBreaker::pointsFor:
      return "points-for";
    case TieBreaker::wins:
      return "wins";
  }
  // Reached only by a value outside the enumerators, since each has its case.
  return "";
}

bool isHeadToHead(TieBreaker tieBreaker) {
  return tieBreaker == TieBreaker::headToHead || tieBreaker == TieBreaker::headToHeadDifference;
}
