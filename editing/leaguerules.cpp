/*
 * Turns a league's rules into the flat record of a dialog and back, and runs the dialog that edits
 * them. Outward, rulesRecord writes numbers and tie-breakers as text; inward, readRulesRecord
 * passes each text to setRule, whose message becomes the refusal. editLeagueRules joins the two
 * with a callback that leaves the parsed rules in a local, and only a cmYes ending with a real
 * difference reaches the league and its file.
 */
#include "editing/leaguerules.h"

#include <cstddef>
#include <string>

#include "editing/recordfield_internal.h"
#include "editing/stepname.h"
#include "leaguefile/rulesfile.h"
#include "tui/cluster.h"
#include "tui/commands.h"
#include "tui/sitem.h"

namespace {

std::string tieBreakersText(const std::vector<TieBreaker>& tieBreakers) {
  std::string text;
  for (const TieBreaker tieBreaker : tieBreakers) {
    if (!text.empty()) text += ", ";
    text += tieBreakerName(tieBreaker);
  }
  return text;
}

// The error box of a refused rule: a heading, then the reason ("'win' must be a whole number").
std::string refusalText(std::string_view reason) {
  // The heading has no centring mark of its own here, while the blank line and the reason carry
  // theirs; in the box the heading too appears with a mark in front.
  std::string text = "Invalid Rule ...\n\x03\n\x03";
  text += reason;
  return text;
}

}  // namespace

RulesRecord rulesRecord(const LeagueRules& rules) {
  RulesRecord record{};
  record.rankBy = rules.standings.rankBy == RankBy::points ? 1 : 0;
  fillField(record.win, std::to_string(rules.standings.win));
  fillField(record.tie, std::to_string(rules.standings.tie));
  fillField(record.loss, std::to_string(rules.standings.loss));
  fillField(record.tieBreakers, tieBreakersText(rules.standings.tieBreakers));
  record.onceAWeek = rules.schedule.onceAWeek ? 1 : 0;
  return record;
}

// Everything is parsed into a copy that replaces the caller's rules only after the last field has
// passed, so a refusal leaves them untouched.
TRefusal readRulesRecord(const RulesRecord& record, LeagueRules& rules) {
  LeagueRules read = rules;
  read.standings.rankBy = record.rankBy == 1 ? RankBy::points : RankBy::percentage;
  read.schedule.onceAWeek = (record.onceAWeek & 1) != 0;
  // Each row ties a rule key to its text and to the byte offset of its field in the record, which
  // tells the dialog where the refused value sits. Rows are tried in order, so with several bad
  // values the first one is reported.
  const struct {
    const char* key;
    std::string value;
    std::size_t field;
  } fields[] = {
      {"standings.win", fieldText(record.win), offsetof(RulesRecord, win)},
      {"standings.tie", fieldText(record.tie), offsetof(RulesRecord, tie)},
      {"standings.loss", fieldText(record.loss), offsetof(RulesRecord, loss)},
      {"standings.tiebreakers", fieldText(record.tieBreakers), offsetof(RulesRecord, tieBreakers)},
  };
  for (const auto& [key, value, field] : fields) {
    if (std::string problem = setRule(read, key, value); !problem.empty()) {
      return TRefusal{refusalText(problem), field};
    }
  }
  rules = std::move(read);
  return {};
}

ushort rulesDialog(RulesRecord& record, const Acceptance<RulesRecord>& accept) {
  // The controls that carry data must be inserted in the order of RulesRecord's fields, since the
  // record is transferred control by control: radio, win, tie, loss, tie-breakers, check box. The
  // limits of 3 and 90 characters go with the arrays of 4 and 91, which leave room for the NUL.
  auto dialog = makeDialog(TRect(0, 0, 62, 15), "Rules");
  insertStaticText(*dialog, TRect(3, 2, 12, 3), "Rank By");
  dialog->insert(new TRadioButtons(
      TRect(14, 2, 40, 4), new TSItem("Winning percentage", new TSItem("Points", nullptr))));
  TInputLine* win = insertInputLine(*dialog, TRect(18, 5, 23, 6), 3);
  insertLabel(*dialog, TRect(3, 5, 17, 6), "Points: Win", win);
  TInputLine* tie = insertInputLine(*dialog, TRect(30, 5, 35, 6), 3);
  insertLabel(*dialog, TRect(25, 5, 29, 6), "Tie", tie);
  TInputLine* loss = insertInputLine(*dialog, TRect(43, 5, 48, 6), 3);
  insertLabel(*dialog, TRect(37, 5, 42, 6), "Loss", loss);
  TInputLine* tieBreakers = insertInputLine(*dialog, TRect(17, 7, 59, 8), 90);
  insertLabel(*dialog, TRect(3, 7, 16, 8), "Tie-Breakers", tieBreakers);
  insertStaticText(*dialog, TRect(3, 8, 60, 10),
                   "In order, from head-to-head, head-to-head-difference,\n"
                   "difference, points-for, wins; then the team number");
  dialog->insert(
      new TCheckBoxes(TRect(3, 10, 40, 11), new TSItem("One game per team per week", nullptr)));
  insertButton(*dialog, TRect(17, 12, 27, 14), "OK", cmYes, bfDefault);
  insertButton(*dialog, TRect(33, 12, 43, 14), "Cancel", cmCancel, bfNormal);
  return runDialog(*dialog, record, accept);
}

void editLeagueRules(League& league, LeagueFile& file) {
  const LeagueRules current = league.rules.value_or(LeagueRules{});
  LeagueRules typed = current;
  RulesRecord record = rulesRecord(current);
  // Every attempt restarts from the current rules, so the result depends only on the record last
  // handed over.
  const Acceptance<RulesRecord> accept = [&typed, &current](const RulesRecord& filled) {
    typed = current;
    return readRulesRecord(filled, typed);
  };
  if (rulesDialog(record, accept) != cmYes) return;
  // A league without rules keeps none while nothing is changed from the defaults.
  if (typed == current) return;
  LeagueChange change;
  change.setRules(league, typed);
  file.record({"League Rules", std::move(change)});
}
