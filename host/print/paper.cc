/*
 * Turns a paper name, a locale or the machine's settings into a sheet with its size in points and
 * in printer pixels. DefaultPaper tries the sources in turn, and each route ends in PaperNamed,
 * which looks the sheet up in one fixed table.
 */
#include "host/print/paper.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace qv::host::print {

namespace {

struct Sheet {
  const char* name;
  const char* label;
  double width_mm, height_mm;
};

// The names are lower case because they are compared with Lower's result. A4 must stay first:
// PaperNamed falls back to that entry.
constexpr std::array<Sheet, 5> kSheets = {{
    {"a4", "A4", 210, 297},
    {"letter", "Letter", 215.9, 279.4},
    {"legal", "Legal", 215.9, 355.6},
    {"a5", "A5", 148, 210},
    {"executive", "Executive", 184.15, 266.7},
}};

// The territories that print on Letter.
constexpr std::array<const char*, 12> kLetterTerritories = {
    "US", "CA", "MX", "CL", "CO", "VE", "PH", "PR", "GT", "CR", "PA", "SV"};

// Pixels are rounded to the nearest: A4's 210 mm gives 2480.3, so 2480, and 297 mm gives 3507.9,
// so 3508.
Paper Make(const Sheet& s) {
  Paper p;
  p.name = s.label;
  p.width_pt = s.width_mm / 25.4 * 72;
  p.height_pt = s.height_mm / 25.4 * 72;
  p.width_px = static_cast<int>(std::lround(s.width_mm / 25.4 * kPrinterDpi));
  p.height_px = static_cast<int>(std::lround(s.height_mm / 25.4 * kPrinterDpi));
  return p;
}

// Also trims blanks and line ends, so a raw line of a file can be looked up; a blank string
// becomes empty.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  size_t end = s.find_last_not_of(" \t\r\n");
  s.erase(end == std::string::npos ? 0 : end + 1);
  s.erase(0, s.find_first_not_of(" \t"));
  return s;
}

bool Known(const std::string& name) {
  const std::string n = Lower(name);
  for (const Sheet& s : kSheets)
    if (n == s.name) return true;
  return false;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}

}  // namespace

Paper PaperNamed(const std::string& name) {
  const std::string n = Lower(name);
  for (const Sheet& s : kSheets)
    if (n == s.name) return Make(s);
  return Make(kSheets[0]);
}

Paper PaperOfLocale(const std::string& locale) {
  // language_TERRITORY.codeset@modifier
  const size_t under = locale.find('_');
  // Two characters must follow the underscore: "en_US.UTF-8" gives "US" and so Letter, while "C"
  // has no underscore and gets A4.
  if (under != std::string::npos && locale.size() >= under + 3) {
    const std::string territory = locale.substr(under + 1, 2);
    for (const char* t : kLetterTerritories)
      if (territory == t) return PaperNamed("letter");
  }
  return PaperNamed("a4");
}

Paper DefaultPaper() {
  if (std::string p = Env("PAPERSIZE"); Known(p)) return PaperNamed(p);
  std::ifstream f("/etc/papersize");
  std::string line;
  while (std::getline(f, line))
    if (!line.empty() && line[0] != '#' && Known(line)) return PaperNamed(line);
  // The first variable that is set decides alone, even when its territory is not in the list.
  for (const char* v : {"LC_ALL", "LC_PAPER", "LANG"})
    if (std::string l = Env(v); !l.empty()) return PaperOfLocale(l);
  return PaperNamed("a4");
}

}  // namespace qv::host::print
