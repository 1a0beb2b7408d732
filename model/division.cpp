/*
 * Orders divisions and keeps each one's team numbers ascending and unique by passing
 * compareTeamNumbers to every insertion. The walk's position is held in the division's list, so
 * reset and next change the division.
 */
#include "model/division.h"

#include <utility>

#include "model/text.h"

Division::Division(std::string conference, std::string division)
    : conferenceName(std::move(conference)), divisionName(std::move(division)) {}

std::int16_t compareDivisions(const Division& a, const Division& b) {
  const std::int16_t conference = compareText(a.conferenceName, b.conferenceName);
  // The division name counts only when the conferences match: West/Central comes after East/North.
  return conference != 0 ? conference : compareText(a.divisionName, b.divisionName);
}

std::int16_t compareTeamNumbers(const std::int16_t& a, const std::int16_t& b) {
  if (a < b) {
    return -1;
  }
  return a > b ? 1 : 0;
}

std::int16_t addTeamNumber(Division& division, std::int16_t number) {
  return division.teamNumbers.insert(number, compareTeamNumbers);
}

void resetTeamNumbers(Division& division) { division.teamNumbers.reset(); }

std::int16_t nextTeamNumber(Division& division, std::int16_t& number) {
  return division.teamNumbers.next(number);
}

void clearTeamNumbers(Division& division) { division.teamNumbers.clear(); }
