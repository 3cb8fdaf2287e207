/*
 * Finds message texts by number, errors in a table expanded from QV_COMPILE_ERRORS and warnings in
 * a switch, with WarningMeaning turning to the error table when a warning has no fixed text.
 */
#include "compiler/messages.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace qv::compiler {
namespace {

constexpr std::pair<int, std::string_view> kErrorTexts[] = {
#define QV_COMPILE_ERROR_TEXT(name, number, text) {number, text},
    QV_COMPILE_ERRORS(QV_COMPILE_ERROR_TEXT)
#undef QV_COMPILE_ERROR_TEXT
};

}  // namespace

// An unknown number and one listed with an empty text look the same to the caller.
std::string_view ErrorText(int number) {
  for (const auto& [n, text] : kErrorTexts)
    if (n == number) return text;
  return {};
}

std::string WarningText(int number) {
  switch (number) {
    case kWarnDuplicateLabel: return "++Warning: Label defined more than once";
    case kWarnUnrecognized: return "++Warning: Statement not recognized and ignored";
    case kWarnIncludeMissing:
    case kWarnIncludeTooDeep: return "++Warning: Cannot access include file";
    case kWarnExpressionTextIgnored: return "++Warning: Rest of expression ignored";
    case kWarnKeywordLabel: return "++Warning: Statement name defines a label";
    default: {
      char text[40];
      // The 17 fixed characters, up to 10 digits and the terminator take 28 of the 40 bytes.
      std::snprintf(text, sizeof text, "  Warning error #%u", static_cast<unsigned>(number));
      return text;
    }
  }
}

std::string WarningMeaning(int number) {
  std::string text = WarningText(number);
  constexpr std::string_view kFixed = "++Warning: ";
  // Warning 234 has no such prefix, so it goes on to the error table and gives "Invalid Windowsize
  // problem".
  if (text.starts_with(kFixed)) return text.substr(kFixed.size());
  // The generic form only names a number; the error of that number says what it is.
  if (std::string_view meaning = ErrorText(number); !meaning.empty()) return std::string(meaning);
  // Neither source has a text: 2 gives "warning #2".
  return "warning #" + std::to_string(number);
}

}  // namespace qv::compiler
