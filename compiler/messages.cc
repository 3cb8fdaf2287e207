#include "compiler/messages.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

namespace qv::compiler {
namespace {

// Numbers 201..289; numbers missing here, and those with an empty text, show no text.
constexpr std::pair<int, std::string_view> kErrorTexts[] = {
    {201, "IF statement not correct"},
    {202, "Out of memory for string constants"},
    {204, "Array already defined"},
    {206, "Array not dimensioned"},
    {207, "FOR statement not correct"},
    {208, "No FOR"},
    {210, "Illegal Input"},
    {211, "LOCATE statement not correct"},
    {213, "Executable file not made"},
    {214, "PRINT USING statement not correct"},
    {215, "OPEN statement not correct"},
    {216, "'AS' part of OPEN statement not correct"},
    {217, "Bad OPEN MODE"},
    {218, "For limit exceeded"},
    {219, "CLOSE statement not correct"},
    {222, "Out of constant space"},
    {223, "Out of string literal space"},
    {224, "Out of string space"},
    {225, "Out of v space"},
    {226, "Out of sv space"},
    {228, "Out of label space"},
    {229, "Out of svdata space"},
    {230, "Out of numeric constant space"},
    {231, "Out of integer space"},
    {232, "Out of float precision space"},
    {233, "Heap big problem"},
    {234, "Invalid Windowsize problem"},
    {237, "Invalid COLOR statement"},
    {238, "Invalid INPUT statement"},
    {239, "Unrecognizable Statement"},
    {240, "Source Input line too long"},
    {246, "Invalid SETERRLEVEL statement"},
    {247, "Missing NEXT"},
    {248, "Invalid GET statement"},
    {249, "Invalid PUT statement"},
    {250, "Invalid DIM statement"},
    {252, "Syntax error"},
    {253, "Not enough space for integer constants"},
    {254, "Invalid WRITE statement"},
    {255, "Invalid FIELD statement"},
    {256, "Invalid SETCOM statement"},
    {257, "Invalid CBUTTON statement"},
    {258, "Invalid SCROLLAREA statement"},
    {259, "Invalid LEN specifier"},
    {260, "Invalid ADDSUBMENU statement"},
    {261, "Incompatible types"},
    {262, "Invalid SCREEN statement"},
    {263, "Invalid LINE statement"},
    {264, "Invalid CIRCLE statement"},
    {266, "Invalid PAINT statement"},
    {267, "Invalid PSET or PRESET statement"},
    {268, "Invalid Graphics GET statement"},
    {269, "Invalid Graphics PUT statement"},
    {270, "Invalid DO statement"},
    {271, "Invalid LOOP statement"},
    {272, "LOOP without DO"},
    {273, "EXIT DO without DO"},
    {274, "Nested SUB not allow"},
    {275, "END SUB without SUB"},
    {276, "Parameter error in SUB"},
    {277, "Error in subroutine parameter"},
    {278, "# parameters in call not same as in subroutine or function"},
    {279, "Too many functions"},
    {280, "DO without LOOP"},
    {281, "SUB without END SUB"},
    {282, "For without NEXT"},
    {283, "Bad of Missing ICON file"},
    {284, "ICON file does not have correct format for Quorvel"},
    {285, "IF statement without ENDIF"},
    {286, "Mismatched parenthesis"},
    {287, "Parameters different in DECLARE and FUNCTION"},
    {288, "DECLARE without required FUNCTION"},
    {289, "Bad LOCK in Open"},
};

}  // namespace

std::string_view ErrorText(int number) {
  for (const auto& [n, text] : kErrorTexts)
    if (n == number) return text;
  return {};
}

std::string WarningText(int number) {
  switch (number) {
    case 1: return "++Warning: Label defined more than once";
    case 3: return "++Warning: Statement not recognized and ignored";
    case 4:
    case 5: return "++Warning: Cannot access include file";
    case kWarnExpressionTextIgnored: return "++Warning: Rest of expression ignored";
    case kWarnKeywordLabel: return "++Warning: Statement name defines a label";
    default: {
      char text[40];
      std::snprintf(text, sizeof text, "  Warning error #%u", static_cast<unsigned>(number));
      return text;
    }
  }
}

std::string WarningMeaning(int number) {
  std::string text = WarningText(number);
  constexpr std::string_view kFixed = "++Warning: ";
  if (text.starts_with(kFixed)) return text.substr(kFixed.size());
  // The generic form only names a number; the error of that number says what it is.
  if (std::string_view meaning = ErrorText(number); !meaning.empty()) return std::string(meaning);
  return "warning #" + std::to_string(number);
}

}  // namespace qv::compiler
