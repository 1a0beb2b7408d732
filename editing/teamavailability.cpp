/*
 * Lets the user edit the dates on which a picked team cannot play, kept in the league's rules. The
 * team's dates go out as one line of text, come back through an acceptance check that parses them,
 * and are put into a copy of the rules. The league itself changes only at the end, through a
 * LeagueChange that is then recorded as one undo step.
 */
#include "editing/teamavailability.h"

#include <algorithm>
#include <string_view>

#include "editing/recordfield_internal.h"
#include "editing/stepname.h"
#include "editing/teampick.h"
#include "leaguefile/rulesfile.h"
#include "tui/commands.h"

namespace {

// The error box of a typed date that is not one.
std::string refusalText(std::string_view typed) {
  // Turbo Vision centres a static text line that starts with \x03, so each line after the first
  // carries its own.
  std::string text = "Invalid Date ...\n\x03\n\x03'";
  text += typed;
  text += "' is not a date such as 7/04/26";
  return text;
}

bool isSeparator(char c) { return c == ',' || c == ' '; }

// The team's dates in the rules, none when the rules do not name it.
std::vector<Date> unavailableDates(const LeagueRules& rules, std::int16_t team) {
  for (const TeamDates& entry : rules.unavailable) {
    if (entry.team == team) return entry.dates;
  }
  return {};
}

// The rules with the team's dates replaced in place, added last, or taken out when there are
// none.
LeagueRules withDates(LeagueRules rules, std::int16_t team, const std::vector<Date>& dates) {
  // The rules came in by value, so these edits touch the copy and the caller's rules stay as they
  // were.
  std::vector<TeamDates>& entries = rules.unavailable;
  const auto entry = std::find_if(entries.begin(), entries.end(),
                                  [team](const TeamDates& each) { return each.team == team; });
  if (entry == entries.end()) {
    if (!dates.empty()) entries.push_back({team, dates});
  } else if (dates.empty()) {
    entries.erase(entry);
  } else {
    entry->dates = dates;
  }
  return rules;
}

}  // namespace

std::string datesText(const std::vector<Date>& dates) {
  std::string text;
  for (const Date& date : dates) {
    if (!text.empty()) text += ", ";
    text += rulesDateText(date);
  }
  return text;
}

TRefusal readAvailabilityRecord(const AvailabilityRecord& record, std::vector<Date>& dates) {
  // Dates gather in a local list and reach the caller only when all were read, so a refusal at the
  // second word does not leave the first date behind.
  std::vector<Date> read;
  const std::string typed = fieldText(record.dates);
  auto word = typed.begin();
  while (true) {
    // Runs of separators are skipped as one: " 5/16/26,5/17/26  6/1/26 ," gives three words, and a
    // field of blanks gives none, which empties the list.
    word = std::find_if_not(word, typed.end(), isSeparator);
    if (word == typed.end()) break;
    const auto end = std::find_if(word, typed.end(), isSeparator);
    const std::string_view text(&*word, static_cast<std::size_t>(end - word));
    Date date;
    if (!readRulesDate(text, date)) return refuse(refusalText(text), record, record.dates);
    read.push_back(date);
    word = end;
  }
  dates = std::move(read);
  return {};
}

ushort availabilityDialog(AvailabilityRecord& record, const std::string& team,
                          const Acceptance<AvailabilityRecord>& accept) {
  auto dialog = makeDialog(TRect(0, 0, 62, 11), "Availability");
  insertStaticText(*dialog, TRect(3, 2, 59, 3), team + " cannot play on:");
  // One less than the array, 255 characters, leaves room for the closing NUL.
  TInputLine* dates = insertInputLine(*dialog, TRect(10, 4, 59, 5), sizeof record.dates - 1);
  insertLabel(*dialog, TRect(3, 4, 9, 5), "Dates", dates);
  insertStaticText(*dialog, TRect(11, 5, 59, 6), "Such as 5/16/26, between commas or blanks");
  insertButton(*dialog, TRect(17, 7, 27, 9), "OK", cmYes, bfDefault);
  insertButton(*dialog, TRect(33, 7, 43, 9), "Cancel", cmCancel, bfNormal);
  return runDialog(*dialog, record, accept);
}

void editTeamAvailability(League& league, LeagueFile& file) {
  Team team;
  if (pickTeam(league.teams, team, "Select", "Availability") != cmOK) return;
  // A league without rules is edited as if it had default ones; they become its own only if a
  // change is made below.
  const LeagueRules current = league.rules.value_or(LeagueRules{});
  const std::vector<Date> before = unavailableDates(current, team.number);
  const std::string shown = datesText(before);
  AvailabilityRecord record{};
  fillField(record.dates, shown);
  // Starts as the stored dates because the check leaves it alone when the field comes back
  // unchanged; the comparison after the dialog then finds no difference and records nothing.
  std::vector<Date> typed = before;
  const Acceptance<AvailabilityRecord> accept = [&typed, &shown](const AvailabilityRecord& filled) {
    // A list longer than the field comes back cut: unless changed, it stays whole.
    if (cameBackAsFilled(filled.dates, shown)) return TRefusal{};
    return readAvailabilityRecord(filled, typed);
  };
  const std::string stepName = teamStepName("Availability", team);
  if (availabilityDialog(record, teamStepName("Team", team), accept) != cmYes) return;
  if (typed == before) return;
  LeagueChange change;
  change.setRules(league, withDates(current, team.number, typed));
  file.record({stepName, std::move(change)});
}
