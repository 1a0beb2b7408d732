/*
 * Turns the outcome of reading a league file into text for people. Damage and field codes map to
 * fixed phrases, and a line number is put in front of them. A damaged file gives one such text,
 * while a loaded file gives a list of warnings that is empty when no field was cut or holds a
 * control byte.
 */
#include "leaguefile/loadresult.h"

#include "leaguefile/leagueformat.h"

const char* damageReason(Damage damage) {
  switch (damage) {
    case Damage::endMissing:
      return "the file ends before its end record";
    case Damage::badNumber:
      return "a number cannot be read";
    case Damage::badDate:
      return "a date cannot be read";
    case Damage::badTime:
      return "a time cannot be read";
    case Damage::unreadable:
      return "the file cannot be read";
    case Damage::none:
      break;
  }
  // Reached for Damage::none and for a value outside the enumeration; with no default case, a
  // compiler can warn about an enumerator left out.
  return "damaged";
}

std::string damageText(const LoadResult& result) {
  return "line " + std::to_string(result.line) + ": " + damageReason(result.damage);
}

const char* textFieldName(TextField field) {
  switch (field) {
    case TextField::teamName:
      return "team name";
    case TextField::teamCoach:
      return "team coach";
    case TextField::teamPhone:
      return "team phone";
    case TextField::teamComment:
      return "team comment";
    case TextField::gameLocation:
      return "game location";
    case TextField::gameComment:
      return "game comment";
    case TextField::leagueName:
      return "league name";
    case TextField::conferenceName:
      return "conference name";
    case TextField::divisionName:
      return "division name";
  }
  return "text";
}

std::string cutFieldText(const CutField& cut) {
  return "line " + std::to_string(cut.line) + ": " + textFieldName(cut.field);
}

std::vector<std::string> loadWarnings(std::string_view path, const LoadResult& result) {
  std::vector<std::string> lines;
  const std::string file = "'" + std::string(path) + "' ";
  for (const CutField& cut : result.cutFields) {
    lines.push_back(file + cutFieldText(cut) + " cut to " + std::to_string(kMaxTextLength) +
                    " characters");
  }
  // A field in both lists gets two warnings, the cut ones coming first.
  for (const CutField& field : result.controlFields) {
    lines.push_back(file + cutFieldText(field) + " holds a control character");
  }
  return lines;
}
