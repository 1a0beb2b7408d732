#ifndef TABULON_MODEL_DIVISION_H
#define TABULON_MODEL_DIVISION_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/orderedlist.h"

// A division of a conference and the numbers of its teams (not checked
// against the team list). Copies are independent: the team-number list is
// copied with the division.
struct Division {
  std::string conferenceName;
  std::string divisionName;
  OrderedList<std::int16_t> teamNumbers;

  Division() = default;
  // Both names and no team numbers.
  Division(std::string conference, std::string division);
};

// The longest conference or division name the Division dialog takes, and so an import.
inline constexpr std::size_t kDivisionNameLength = 20;

// -1, 0 or 1 by conference name, then division name, in text order: the
// order and the match of the division list.
std::int16_t compareDivisions(const Division& a, const Division& b);
// -1, 0 or 1 by signed value: the order of a division's team numbers.
std::int16_t compareTeamNumbers(const std::int16_t& a, const std::int16_t& b);

// 0 inserted in ascending order, 1 refused because the number is there.
std::int16_t addTeamNumber(Division& division, std::int16_t number);
// A walk of the team numbers: `nextTeamNumber` gives 0 and a number, or 1 at
// the end.
void resetTeamNumbers(Division& division);
std::int16_t nextTeamNumber(Division& division, std::int16_t& number);
void clearTeamNumbers(Division& division);

#endif  // TABULON_MODEL_DIVISION_H
