#include "app/messages.h"

#include "terminal/codepage437.h"

namespace {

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

std::string modifiedQuestion(std::string_view name) {
  return threeLines(name, "Has Been Modified", "Save?");
}

std::string overwriteQuestion(std::string_view name) {
  return threeLines(name, "Already Exists", "Overwrite?");
}

std::string damagedMessage(std::string_view name, LineNumber line) {
  return threeLines(name, "Is Damaged", "Line " + std::to_string(line));
}
