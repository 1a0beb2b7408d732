/*
 * Writes the teams as text lines, lets the user pick one, and turns the picked line's position
 * back into a team, which works because both steps follow the same list order.
 */
#include "editing/teampick.h"

#include <sstream>

#include "editing/message_internal.h"
#include "editing/picklist_internal.h"
#include "reports/field.h"
#include "tui/commands.h"

namespace {

constexpr short kTeamPickWidth = 27;
constexpr std::string_view kTeamPickHeading = "  No   Team Name";

}  // namespace

void writeTeamPickLines(const OrderedList<Team>& teams, std::ostream& out) {
  for (const Team& team : teams) {
    out << alignRight(team.number, 3) << "   " << alignLeft(team.name, 16) << '\n';
  }
}

std::int16_t teamFromPickLine(const OrderedList<Team>& teams, int line, Team& team) {
  return elementAtLine(teams, line, team, [](const Team&) { return true; });
}

ushort pickTeam(const OrderedList<Team>& teams, Team& team, std::string_view action,
                std::string_view title) {
  std::ostringstream lines;
  writeTeamPickLines(teams, lines);
  const PickChoice choice =
      runPickList(kTeamPickWidth, title, kTeamPickHeading, action, lines.str());
  if (choice.command != cmOK) {
    return cmCancel;
  }
  // OK on an empty list still finds no team, so `team` counts as filled only on 0.
  if (teamFromPickLine(teams, choice.line, team) != 0) {
    showError("Nonexistent Team ...");
    return cmCancel;
  }
  return cmOK;
}
