/*
 * Writes a list of games as text lines, shows them as a pick list and turns the chosen line back
 * into a game. The lines carry no key, so the link between line and game is position alone. It
 * holds because writing and looking up walk the same list and skip games by the same passesFilter;
 * a change to one side's skipping would return the wrong game.
 */
#include "editing/gamepick.h"

#include <sstream>

#include "editing/message_internal.h"
#include "editing/picklist_internal.h"
#include "model/datetime.h"
#include "reports/field.h"
#include "reports/teamlookup.h"
#include "tui/commands.h"

namespace {

constexpr short kGamePickWidth = 70;
constexpr std::string_view kGamePickHeading =
    "    Date    Time   No Home Team         Score      No Visiting Team";

}  // namespace

// A game counts as played only when its flag is exactly 1, so played and unplayed together cover
// the whole list without overlap.
bool passesFilter(const Game& game, GameFilter filter) {
  switch (filter) {
    case GameFilter::played:
      return game.played == 1;
    case GameFilter::unplayed:
      return game.played != 1;
    case GameFilter::all:
      break;
  }
  return true;
}

void writeGamePickLines(const OrderedList<Game>& games, std::ostream& out,
                        const OrderedList<Team>& teams, GameFilter filter) {
  for (const Game& game : games) {
    if (!passesFilter(game, filter)) {
      continue;
    }
    writeDate(out, game.date);
    out << ' ';
    writeTime(out, game.time);
    out << ' ' << alignRight(game.home, 3) << ' '
        << alignLeft(lookUpTeam(teams, game.home).name, 16) << ' ';
    if (game.played == 1) {
      out << alignRight(game.homeScore, 3) << ' ' << alignRight(game.visitorScore, 3) << blanks(4);
    } else {
      // Eleven blanks match the played branch's 3 + 1 + 3 + 4 columns, which keeps the visitors
      // aligned.
      out << blanks(11);
    }
    out << alignRight(game.visitor, 3) << ' ' << alignLeft(lookUpTeam(teams, game.visitor).name, 16)
        << '\n';
  }
}

std::int16_t gameFromPickLine(const OrderedList<Game>& games, GameFilter filter, int line,
                              Game& game) {
  return elementAtLine(games, line, game,
                       [filter](const Game& listed) { return passesFilter(listed, filter); });
}

ushort pickGame(const League& league, Game& game, std::string_view action, std::string_view title,
                GameFilter filter) {
  std::ostringstream lines;
  writeGamePickLines(league.games, lines, league.teams, filter);
  const PickChoice choice =
      runPickList(kGamePickWidth, title, kGamePickHeading, action, lines.str());
  if (choice.command != cmOK) {
    return cmCancel;
  }
  // An empty list can still end in cmOK, with line -1, which matches no game.
  if (gameFromPickLine(league.games, filter, choice.line, game) != 0) {
    showError("Nonexistent Game ...");
    return cmCancel;
  }
  return cmOK;
}
