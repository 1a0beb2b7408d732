#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/orderedlist.h"
#include "model/team.h"

// The team of the list with that number; for a number that no team bears, a team with only that
// number: empty texts and a reset record, which the reports, pick lists and dialogs show as a
// blank name and a zero record.
inline Team lookUpTeam(const OrderedList<Team>& teams, std::int16_t number) {
  Team team(number);
  teams.find(team, compareTeams);
  return team;
}

// The names of the list's teams by number, taken once, for writers that name two teams on every
// line of a long report: `of` gives what lookUpTeam(teams, number).name gives, without a walk of
// the list. The names are copies; the list may change or go afterwards.
class TeamNames {
 public:
  explicit TeamNames(const OrderedList<Team>& teams) {
    for (const Team& team : teams) names_.emplace_back(team.number, team.name);
    // The first team of a number is the one lookUpTeam finds.
    std::stable_sort(names_.begin(), names_.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
  }

  const std::string& of(std::int16_t number) const {
    static const std::string kNone;
    const auto found = std::lower_bound(
        names_.begin(), names_.end(), number,
        [](const Entry& entry, std::int16_t wanted) { return entry.first < wanted; });
    return found != names_.end() && found->first == number ? found->second : kNone;
  }

 private:
  using Entry = std::pair<std::int16_t, std::string>;
  std::vector<Entry> names_;
};
