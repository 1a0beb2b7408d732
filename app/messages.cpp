/*
 * Builds the texts of the message boxes as strings and shows nothing itself. The questions and the
 * damage message go through threeLines(), the lists of fields through fieldListMessage(), and open
 * and save errors through fileErrorText(). The first two helpers convert the name from UTF-8 to
 * code page 437 and append their other arguments as they are.
 */
#include "app/messages.h"

#include <algorithm>

#include "leaguefile/filesystem.h"
#include "leaguefile/leagueformat.h"
#include "reportviews/savereport.h"
#include "terminal/codepage437.h"

namespace {

// For CITY and "Has Been Modified" the first line reads 'CITY' Has Been Modified ..., the second
// holds only the centring mark, and `last` follows on the third. `last` may contain line breaks,
// but must then bring the mark for each further line.
std::string threeLines(std::string_view name, std::string_view what, std::string_view last) {
  std::string text = "\x03'";
  text += utf8ToCp437(name);
  text += "' ";
  text += what;
  text += " ...\n\x03\n\x03";
  text += last;
  return text;
}

}  // namespace

std::string undoDroppedMessage() {
  return "\x03Undo Keeps The Last " + std::to_string(UndoHistory::kBoundMegabytes) +
         " MB Of Changes ...\n\x03\n\x03The Oldest Changes Can No Longer Be Undone";
}

std::string modifiedQuestion(std::string_view name) {
  return threeLines(name, "Has Been Modified", "Save?");
}

std::string overwriteQuestion(std::string_view name) {
  return threeLines(name, "Already Exists", "Overwrite?");
}

std::string changedOnDiskQuestion(std::string_view name) {
  return threeLines(name, "Was Changed By Another Program", "Overwrite?");
}

std::string recoveredQuestion(std::string_view name, bool leagueFileNewer) {
  return threeLines(name,
                    leagueFileNewer ? "Was Recovered, The League File Is Newer" : "Was Recovered",
                    "Open The Recovered Version?");
}

std::string rulesRefusedQuestion(std::string_view baseName, std::string_view problem) {
  // The problem is converted here because threeLines() converts only the name. A problem of one
  // line makes a text of five lines, with the question as the last.
  return threeLines(baseName, "Rules Cannot Be Used",
                    utf8ToCp437(problem) + "\n\x03\n\x03Open The League Without Its Rules?");
}

std::string damagedMessage(std::string_view name, const LoadResult& result) {
  return threeLines(name, "Is Damaged",
                    "Line " + std::to_string(result.line) + ": " + damageReason(result.damage));
}

std::string openErrorMessage(std::string_view path, int error) {
  return fileErrorText("No Such File ...", fileProblem(path, error));
}

std::string saveErrorMessage(std::string_view path, const SaveResult& result) {
  // A refusal takes precedence; the error number is used only when there is none. The place of the
  // backup is added in either case.
  std::string problem = result.refusal.empty() ? fileProblem(path, result.error) : result.refusal;
  if (!result.backup.empty()) problem += "\nThe old file is kept in '" + result.backup + "'";
  return fileErrorText("Error Closing File ...", problem);
}

namespace {

// "'NAME' WHAT", an empty line, the first kCutFieldsShown fields and how many more.
std::string fieldListMessage(std::string_view name, std::string_view what,
                             const std::vector<CutField>& cuts) {
  std::string text = "\x03'";
  text += utf8ToCp437(name);
  text += "' ";
  text += what;
  text += "\n\x03";
  const std::size_t shown = std::min(cuts.size(), kCutFieldsShown);
  for (std::size_t i = 0; i < shown; ++i) {
    text += "\n\x03Line " + std::to_string(cuts[i].line) + ": " + textFieldName(cuts[i].field);
  }
  // Seven cuts give five lines and "And 2 More"; exactly five give no such line. The literal is
  // split after the mark because the A is a hex digit and would become part of the escape.
  if (cuts.size() > shown)
    text +=
        "\n\x03"
        "And " +
        std::to_string(cuts.size() - shown) + " More";
  return text;
}

}  // namespace

std::string cutFieldsMessage(std::string_view name, const std::vector<CutField>& cuts) {
  return fieldListMessage(
      name, "Fields Cut To " + std::to_string(kMaxTextLength) + " Characters ...", cuts);
}

std::string controlFieldsMessage(std::string_view name, const std::vector<CutField>& fields) {
  return fieldListMessage(name, "Texts With Control Characters ...", fields);
}
