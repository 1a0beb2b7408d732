#include "editing/scheduleediting.h"

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "editing/divisionpick.h"
#include "editing/message_internal.h"
#include "editing/recordfield_internal.h"
#include "editing/scheduledialog.h"
#include "editing/stepname.h"
#include "reports/gamereports.h"
#include "reportviews/reportwindow.h"
#include "schedule/choicetext.h"
#include "schedule/schedule.h"
#include "schedule/teamgroups.h"
#include "tui/commands.h"

namespace {

// The refusal of a problem the generator finds, naming the field to mend (a 16-bit field of the
// packed record by its offset: a reference to it would be one to a copy).
TRefusal problemRefusal(ScheduleProblem problem, const ScheduleRecord& record) {
  switch (problem) {
    case ScheduleProblem::noTeams:
      return TRefusal{"No Teams To Schedule ...", offsetof(ScheduleRecord, teams)};
    case ScheduleProblem::oneTeam:
      return TRefusal{"A Schedule Needs Two Teams ...", offsetof(ScheduleRecord, teams)};
    case ScheduleProblem::badCycles:
      return refuse("Cycles Must Be 1 To 4 ...", record, record.cycles);
    case ScheduleProblem::noPlayDay:
      return TRefusal{"No Day Of The Week Chosen ...", offsetof(ScheduleRecord, days)};
    case ScheduleProblem::badFirstDate:
      return refuse("Invalid First Date ...", record, record.month);
    case ScheduleProblem::noStartTime:
      return refuse("No Start Time Given ...", record, record.times[0]);
    case ScheduleProblem::tooManyGames:
      return TRefusal{"Too Many Games ...", offsetof(ScheduleRecord, teams)};
    case ScheduleProblem::tooManyTimes:
    case ScheduleProblem::tooManyLocations:
    case ScheduleProblem::none:
      break;
  }
  // An empty refusal counts as acceptance, so the dialog may close.
  return TRefusal{};
}

// The choices the record gives, but for the teams; a refusal names the first field that cannot
// be read.
TRefusal readRecord(const ScheduleRecord& record, ScheduleChoices& choices) {
  const std::string cycles = fieldText(record.cycles);
  // Anything but a single digit becomes 0, which is not refused here: the later check of the
  // choices reports it as bad cycles, just as it does a typed 5.
  choices.cycles = cycles.size() == 1 && cycles[0] >= '0' && cycles[0] <= '9' ? cycles[0] - '0' : 0;
  choices.weeks = (record.weeks & 1U) != 0;
  for (std::size_t day = 0; day < choices.playDays.size(); ++day) {
    // Bit 0 is Sunday, so Wednesday and Saturday (bits 3 and 6) arrive as 8 + 64 = 72.
    choices.playDays[day] = (record.days & (1U << day)) != 0;
  }
  // With week numbers the date fields are not read at all, so leftover text in them cannot cause a
  // refusal.
  if (!choices.weeks) {
    const std::string first =
        fieldText(record.month) + "/" + fieldText(record.day) + "/" + fieldText(record.year);
    // The result is not tested here, unlike that of a skip date: an unreadable first date is
    // refused by the check of the choices that follows.
    readCalendarDate(first, choices.first);
    for (const std::string& text : splitList(fieldText(record.skipDates), true)) {
      Date skip;
      if (!readCalendarDate(text, skip))
        return refuse("Invalid Skip Date ...", record, record.skipDates);
      choices.skipDates.push_back(skip);
    }
  }
  for (const auto& field : record.times) {
    const std::string text = fieldText(field);
    // Blank lines are passed over, so times may stand in any of the fields with gaps between them.
    // If all are blank the list stays empty, and the check of the choices asks for a start time.
    if (text.find_first_not_of(' ') == std::string::npos) continue;
    Time time;
    if (!readClockTime(text, time)) return refuse("Invalid Start Time ...", record, field);
    choices.times.push_back(time);
  }
  for (const auto& field : record.locations) {
    const std::string text = fieldText(field);
    if (text.find_first_not_of(' ') != std::string::npos) choices.locations.push_back(text);
  }
  return TRefusal{};
}

std::string counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The confirmation's lines: how many games on how many dates, from which date to which, the
// byes, the games that find no date, and the question.
std::vector<std::string> confirmation(const Schedule& schedule) {
  std::vector<std::string> lines;
  lines.push_back(counted(schedule.games.size(), "Game", "Games") + " On " +
                  counted(static_cast<std::size_t>(schedule.dates), "Date", "Dates") + " ...");
  // The span is read from the two ends of the list, so the caller has to rule out an empty
  // schedule first.
  lines.push_back("From " + dateText(schedule.games.front().date) + " To " +
                  dateText(schedule.games.back().date));
  lines.push_back(schedule.byes == 0
                      ? std::string("No Byes")
                      : counted(static_cast<std::size_t>(schedule.byes), "Bye", "Byes"));
  if (!schedule.unplaced.empty()) {
    lines.push_back(counted(schedule.unplaced.size(), "Game Finds", "Games Find") + " No Date");
  }
  lines.emplace_back();
  lines.emplace_back("Add Them?");
  return lines;
}

// The Schedule report of the generated games alone, with the league's teams for their names.
std::string schedulePreview(const League& league, const std::vector<Game>& games) {
  League preview;
  preview.leagueName = league.leagueName;
  preview.divisions = league.divisions;
  preview.teams = league.teams;
  preview.games.insertAll(games, compareGames);
  std::ostringstream text;
  writeSchedule(text, preview);
  return std::move(text).str();
}

// The confirmation until Yes or No (or Esc) ends it; Preview shows the games in a window first.
ushort confirmSchedule(const League& league, const Schedule& schedule) {
  for (;;) {
    const ushort answer = askYesNo(confirmation(schedule), "~P~review");
    if (answer != cmOK) return answer;
    viewReport("Schedule Preview", schedulePreview(league, schedule.games));
  }
}

}  // namespace

void generateSeason(League& league, LeagueFile& file) {
  ScheduleRecord record{};
  fillField(record.cycles, "1");
  ScheduleChoices choices;
  // Every choice but the one division, which the pick list gives after the dialog: its teams are
  // checked then, two stand in for them here.
  const Acceptance<ScheduleRecord> accept = [&](const ScheduleRecord& typed) {
    choices = ScheduleChoices{};
    if (TRefusal refusal = readRecord(typed, choices); refusal.refused()) return refusal;
    if (typed.teams == kAllTeams) {
      choices.groups = {allTeams(league.teams)};
    } else if (typed.teams == kEachDivision) {
      choices.groups = eachDivisionTeams(league);
    } else {
      choices.groups = {{1, 2}};
    }
    return problemRefusal(checkScheduleChoices(choices), typed);
  };
  for (;;) {
    if (scheduleDialog(record, accept) != cmYes) {
      return;
    }
    if (record.teams == kOneDivision) {
      Division division;
      if (pickDivision(league, division, "Select", "Generate Schedule") != cmOK) {
        continue;
      }
      choices.groups = {divisionTeams(division, league.teams)};
    }
    const Schedule schedule = generateSchedule(choices, allGames(league.games), league.rules);
    if (schedule.problem != ScheduleProblem::none) {
      showError(problemRefusal(schedule.problem, record).message);
      continue;
    }
    if (schedule.games.empty()) {
      showError("No Date Left For Any Game ...");
      continue;
    }
    if (const std::size_t already = gamesWithinGroups(league.games, choices.groups);
        already > 0 &&
        askContinue("The League Already Holds " +
                    counted(already, "Game Of These Teams", "Games Of These Teams")) != cmOK) {
      return;
    }
    if (confirmSchedule(league, schedule) != cmYes) {
      return;
    }
    LeagueChange change;
    const std::size_t refused = change.insertAll(league, schedule.games, compareGames);
    file.record({scheduleStepName(schedule.games.size() - refused), std::move(change)});
    return;
  }
}
