/*
 * Turns one DIALOG element string into a DialogItemSpec. ParseDialogItem cuts the element at its
 * first six commas, so the text after them may hold commas itself. KindOf picks the kind from the
 * upper-cased first word, and that kind decides whether a trailing number is split off the text.
 */
#include "runtime/dialog_spec.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace qv::runtime {

namespace {

bool StartsWith(std::string_view s, std::string_view p) {
  // substr stops at the end of s, so a word shorter than the prefix simply compares unequal.
  return s.substr(0, p.size()) == p;
}

// Expects the word trimmed and in upper case. An empty or unlisted word, such as "LX", falls
// through to a push button.
DialogItemKind KindOf(std::string_view k) {
  // The longer words first: "CH" before any "C...", "FN"/"FL"/"FP" before the rest.
  if (StartsWith(k, "OK")) return DialogItemKind::kOk;
  if (StartsWith(k, "CH")) return DialogItemKind::kCheck;
  if (StartsWith(k, "FP")) return DialogItemKind::kFilePath;
  if (StartsWith(k, "FL")) return DialogItemKind::kFileList;
  if (StartsWith(k, "FN")) return DialogItemKind::kFileName;
  if (StartsWith(k, "LT")) return DialogItemKind::kStatic;
  if (StartsWith(k, "LI")) return DialogItemKind::kList;
  if (StartsWith(k, "R")) return DialogItemKind::kOption;
  if (StartsWith(k, "G")) return DialogItemKind::kGroup;
  if (StartsWith(k, "E")) return DialogItemKind::kText;
  return DialogItemKind::kPush;
}

std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == ' ') ++a;
  while (b > a && s[b - 1] == ' ') --b;
  return std::string(s.substr(a, b - a));
}

}  // namespace

ParsedDialogItem ParseDialogItem(std::string_view element) {
  ParsedDialogItem out;
  size_t at = 0;
  while (at < element.size() && element[at] == ' ') ++at;
  // The kind word and the five numbers, each up to its comma; the text is the rest.
  std::vector<std::string> fields;
  // For "OK, 10, 20, 60, 14, 1, Go" this leaves six fields and at just behind the sixth comma. An
  // id without a comma after it still counts as the sixth field, and the text is then empty.
  while (fields.size() < 6) {
    const size_t comma = element.find(',', at);
    if (comma == std::string_view::npos) {
      fields.emplace_back(element.substr(at));
      at = element.size();
      break;
    }
    fields.emplace_back(element.substr(at, comma - at));
    at = comma + 1;
  }
  std::string kind = Trim(fields[0]);
  for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Tested before the field count, so a short COL element is not reported as incomplete.
  if (StartsWith(kind, "COL")) return out;
  out.adds_item = true;
  // The item still counts as added, but its spec keeps the default values.
  if (fields.size() < 6) {
    out.complete = false;
    return out;
  }
  DialogItemSpec& s = out.spec;
  s.kind = KindOf(kind);
  s.skip_existence_test = s.kind == DialogItemKind::kFileName && kind.size() >= 3 && kind[2] == 'W';
  int* numbers[5] = {&s.x, &s.y, &s.width, &s.height, &s.id};
  // atoi skips the blanks left in front of a number and gives 0 for a field without digits.
  for (int i = 0; i < 5; ++i) *numbers[i] = std::atoi(fields[static_cast<size_t>(i + 1)].c_str());
  // Blanks after the id's comma only lay the string out: the text starts after them.
  std::string_view rest = element.substr(std::min(at, element.size()));
  while (!rest.empty() && rest[0] == ' ') rest.remove_prefix(1);
  std::string text(rest);
  if (s.kind == DialogItemKind::kFileList || s.kind == DialogItemKind::kOption ||
      s.kind == DialogItemKind::kCheck) {
    // "pattern,attributes" and "caption,1": the number after the last comma.
    const size_t comma = text.rfind(',');
    if (comma != std::string::npos) {
      const std::string number = Trim(text.substr(comma + 1));
      const bool numeric = !number.empty() && (std::isdigit(static_cast<unsigned char>(number[0])) ||
                                               number[0] == '-');
      // "Sound,1" becomes the caption "Sound", checked, while "Save, then quit" stays whole
      // because its last part does not start like a number. A file list always loses its last
      // part: "*.TXT,16" gives attributes 16, and "*.TXT," gives 0.
      if (numeric || s.kind == DialogItemKind::kFileList) {
        const int n = std::atoi(number.c_str());
        if (s.kind == DialogItemKind::kFileList) {
          s.attributes = n;
        } else {
          s.checked = n >= 1;
        }
        text.resize(comma);
      }
    }
  }
  s.text = s.kind == DialogItemKind::kFileList ? Trim(text) : text;
  return out;
}

}  // namespace qv::runtime
