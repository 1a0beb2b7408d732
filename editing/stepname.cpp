/*
 * Builds the texts that undo steps are called by, from a command and the team, game, division or
 * count it worked on. Record texts are trimmed word by word, so an empty name leaves no stray
 * blank.
 */
#include "editing/stepname.h"

#include "model/datetime.h"
#include "reports/gametext.h"
#include "reports/teamlookup.h"

namespace {

// The words of a name with their blanks around them taken away; empty words are left out.
void appendWord(std::string& text, const std::string& word) {
  // For "  Hawks " the first letter is at 2 and the last at 6, so five characters are copied; a
  // word of blanks returns before its separating blank is added.
  const std::size_t first = word.find_first_not_of(' ');
  if (first == std::string::npos) return;
  text += ' ';
  text.append(word, first, word.find_last_not_of(' ') - first + 1);
}

// One game gives "(1 game)"; zero and two or more take the plural.
std::string counted(std::string_view command, std::size_t games) {
  return std::string(command) + " (" + std::to_string(games) + (games == 1 ? " game)" : " games)");
}

}  // namespace

std::string teamStepName(std::string_view command, const Team& team) {
  std::string name(command);
  name += ' ' + std::to_string(team.number);
  appendWord(name, team.name);
  return name;
}

std::string gameStepName(std::string_view command, const Game& game,
                         const OrderedList<Team>& teams) {
  return std::string(command) + ' ' + gameTeamsText(game, TeamNames(teams));
}

std::string divisionStepName(std::string_view command, const Division& division) {
  std::string name(command);
  appendWord(name, division.conferenceName);
  appendWord(name, division.divisionName);
  return name;
}

std::string scheduleStepName(std::size_t games) { return counted("Generate Schedule", games); }

std::string postponeStepName(const Date& date, std::size_t games) {
  return counted("Postpone " + dateText(date), games);
}

std::string deleteGamesStepName(std::size_t games) { return counted("Delete Games", games); }
