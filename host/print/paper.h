// The paper the printer's pages are made of. The pages are pictures at the resolution of a
// laser printer of that era, 300 dots per inch; their size is the sheet a user here expects:
// PAPERSIZE, else the system's /etc/papersize (both as libpaper names them: "a4", "letter",
// "legal", "a5"), else the locale's territory (LC_ALL, LC_PAPER, LANG: the Americas' Letter
// countries get Letter, every other locale and the plain C locale A4).
#pragma once

#include <string>

namespace qv::host::print {

inline constexpr int kPrinterDpi = 300;

struct Paper {
  std::string name;      // "A4", "Letter", ...
  double width_pt = 0;   // 1/72 inch
  double height_pt = 0;
  int width_px = 0;      // at kPrinterDpi
  int height_px = 0;
};

// The paper of a libpaper name (any case); A4 for a name it does not know.
Paper PaperNamed(const std::string& name);
// The paper of a locale name such as "en_US.UTF-8".
Paper PaperOfLocale(const std::string& locale);
// The paper this machine's user expects (see above).
Paper DefaultPaper();

}  // namespace qv::host::print
