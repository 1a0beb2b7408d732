/*
 * Writes a whole league to a stream as one JSON document: its name, then its divisions, teams and
 * games. The brackets and commas between elements are written by hand, and only one element at a
 * time is built as a JSON value, so the document is never held in memory as a whole. League texts
 * are turned into UTF-8 before they enter a value.
 */
#include "exchange/leaguejson.h"

#include <nlohmann/json.hpp>

#include "exchange/cellformats.h"
#include "exchange/formats.h"
#include "terminal/codepage437.h"

namespace {

using Json = nlohmann::ordered_json;

// An indent of -1 keeps each value on one line. The replace handler puts a replacement character
// for invalid UTF-8, where the default would throw with the document half written.
std::string dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json teamObject(const Team& team) {
  return Json{{"number", team.number},
              {"name", cp437ToUtf8(team.name)},
              {"coach", cp437ToUtf8(team.coach)},
              {"phone", cp437ToUtf8(team.phone)},
              {"comment", cp437ToUtf8(team.comment)},
              {"won", team.won},
              {"lost", team.lost},
              {"tied", team.tied},
              {"points_for", team.pointsFor},
              {"points_against", team.pointsAgainst},
              {"percentage", jsonDecimal(team.percentage)}};
}

Json gameObject(const Game& game) {
  // Scores of a game not played are null, so that a 0 is a real score.
  const bool played = game.played == 1;
  return Json{{"date", dateCellText(game.date)},
              {"time", timeCellText(game.time)},
              {"home", game.home},
              {"visitor", game.visitor},
              {"location", cp437ToUtf8(game.location)},
              {"comment", cp437ToUtf8(game.comment)},
              {"played", played},
              {"home_score", played ? Json(game.homeScore) : Json(nullptr)},
              {"visitor_score", played ? Json(game.visitorScore) : Json(nullptr)}};
}

// Every element of the list as one object per line, separated by commas.
template <typename T>
void writeObjects(std::ostream& out, const OrderedList<T>& list, Json (*toJson)(const T&)) {
  // Written before each element, so no comma follows the last one, and an empty list leaves just
  // the two brackets.
  const char* separator = "\n";
  for (const T& element : list) {
    out << separator << dump(toJson(element));
    separator = ",\n";
  }
}

}  // namespace

void writeLeagueJson(std::ostream& out, const League& league) {
  out << "{\"format\":\"tabulon-league\",\"version\":1,\"name\":"
      << dump(cp437ToUtf8(league.leagueName)) << ",\n\"divisions\":[";
  const char* separator = "\n";
  for (const Division& division : league.divisions) {
    // Made an array explicitly, so a division without teams gives [] and not null.
    Json numbers = Json::array();
    for (const std::int16_t number : division.teamNumbers) numbers.push_back(number);
    out << separator
        << dump(Json{{"conference", cp437ToUtf8(division.conferenceName)},
                     {"division", cp437ToUtf8(division.divisionName)},
                     {"teams", std::move(numbers)}});
    separator = ",\n";
  }
  out << "],\n\"teams\":[";
  writeObjects(out, league.teams, teamObject);
  out << "],\n\"games\":[";
  writeObjects(out, league.games, gameObject);
  out << "]}\n";
}
