#include "reports/gametext.h"

#include "model/datetime.h"

namespace {

void appendTeam(std::string& text, const TeamNames& names, std::int16_t number) {
  const std::string& name = names.of(number);
  text += name.empty() ? "Team " + std::to_string(number) : name;
}

}  // namespace

std::string gameText(const Game& game, const TeamNames& names) {
  std::string text = dateText(game.date);
  std::string time;
  appendTime(time, game.time);
  text += ' ';
  text.append(time, time.find_first_not_of(' '));
  while (text.back() == ' ') text.pop_back();
  text += ' ';
  appendTeam(text, names, game.home);
  text += " v ";
  appendTeam(text, names, game.visitor);
  if (game.location.find_first_not_of(' ') != std::string::npos) text += " at " + game.location;
  return text;
}
