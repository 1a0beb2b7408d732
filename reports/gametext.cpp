/*
 * Joins date, time, place and team names into one-line texts. The slot and full game texts share
 * the same trimmed date and time and add the place only when there is one, while the shortest text
 * uses the date without a time.
 */
#include "reports/gametext.h"

#include "model/datetime.h"

namespace {

void appendTeam(std::string& text, const TeamNames& names, std::int16_t number) {
  const std::string& name = names.of(number);
  text += name.empty() ? "Team " + std::to_string(number) : name;
}

// The search finds nothing both in an empty location and in one made of blanks, so one test covers
// the two.
bool hasPlace(const Game& game) { return game.location.find_first_not_of(' ') != std::string::npos; }

// "5/03/26 9:00am": the date and the time without the blanks that pad them.
std::string whenText(const Game& game) {
  std::string text = dateText(game.date);
  std::string time;
  appendTime(time, game.time);
  text += ' ';
  // A time such as " 9:00am" is copied from its first character that is not a blank, which leaves
  // a single blank after the date.
  text.append(time, time.find_first_not_of(' '));
  while (text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

std::string slotText(const Game& game) {
  std::string text = whenText(game);
  if (hasPlace(game)) text += " " + game.location;
  return text;
}

std::string gameText(const Game& game, const TeamNames& names) {
  std::string text = whenText(game);
  text += ' ';
  appendTeam(text, names, game.home);
  text += " v ";
  appendTeam(text, names, game.visitor);
  if (hasPlace(game)) text += " at " + game.location;
  return text;
}

std::string gameTeamsText(const Game& game, const TeamNames& names) {
  std::string text = dateText(game.date) + ' ';
  appendTeam(text, names, game.home);
  text += " v ";
  appendTeam(text, names, game.visitor);
  return text;
}
