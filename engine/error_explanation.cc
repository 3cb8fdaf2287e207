/*
 * Turns the error that ended a run into one line of text. ExplainFatalError composes the message,
 * then looks for the listing beside the program, accepts it only if it is not older, and has
 * FindInListing walk its entries up to the failing code offset. That walk keeps a stack of open
 * include files and reads each one's text only to count its lines. When no source place comes out
 * of this, the message goes out under the runtime's name instead.
 */
#include "engine/error_explanation.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/error_meanings.h"

namespace qv::engine {
namespace {

// Only the character from [s] is folded to upper case, so [word] must be given in capitals to
// match.
bool StartsWithNoCase(std::string_view s, std::size_t at, std::string_view word) {
  if (at + word.size() > s.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = s[at + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != word[i]) return false;
  }
  return true;
}

std::size_t SkipBlanks(std::string_view s, std::size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

// The file an include metacommand ("REM $INCLUDE: 'file'" or "' $INCLUDE: 'file'") names.
std::optional<std::string> IncludedName(std::string_view text) {
  std::size_t i = SkipBlanks(text, 0);
  if (StartsWithNoCase(text, i, "REM ")) i = SkipBlanks(text, i + 4);
  else if (i < text.size() && text[i] == '\'') i = SkipBlanks(text, i + 1);
  else return std::nullopt;
  if (!StartsWithNoCase(text, i, "$INCLUDE")) return std::nullopt;
  std::size_t colon = text.find(':', i);
  if (colon == std::string_view::npos) return std::nullopt;
  std::size_t quote = text.find('\'', colon);
  if (quote == std::string_view::npos) return std::nullopt;
  std::size_t end = text.find('\'', quote + 1);
  return std::string(text.substr(quote + 1, end == std::string_view::npos ? std::string_view::npos
                                                                          : end - quote - 1));
}

// How many listing lines the compiler made of a file: its physical lines, a line longer than
// 511 characters counting once for every piece read, the file ending at a Ctrl-Z.
int ListedLines(std::string_view text) {
  // A line of 1200 characters and its newline makes pieces of 511, 511 and 179, so it counts 3.
  // The total must agree with the listing's entries, or the lines after the include get wrong
  // numbers.
  int lines = 0;
  std::size_t piece = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == 0x1A) break;
    if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    ++piece;
    if (ch == '\n' || piece == 511) {
      ++lines;
      piece = 0;
    }
  }
  return lines + (piece > 0 ? 1 : 0);
}

std::string Trim(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return "";
  std::size_t e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

std::optional<std::string> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// [path] as written, or with its file name in upper or lower case (DOS names are written in
// any case in programs and on disk).
std::optional<std::string> FindCased(const std::string& path) {
  if (IsFile(path)) return path;
  std::size_t slash = path.rfind('/');
  std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  for (int upper = 0; upper < 2; ++upper) {
    std::string p = path;
    for (std::size_t i = start; i < p.size(); ++i)
      p[i] = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(p[i]))
                                     : std::tolower(static_cast<unsigned char>(p[i])));
    if (IsFile(p)) return p;
  }
  return std::nullopt;
}

// Equal times count as not older, which lets through a listing written in the same clock step as
// the program. A time that cannot be read gives false.
bool NotOlder(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  if (sa.st_mtim.tv_sec != sb.st_mtim.tv_sec) return sa.st_mtim.tv_sec > sb.st_mtim.tv_sec;
  return sa.st_mtim.tv_nsec >= sb.st_mtim.tv_nsec;
}

}  // namespace

std::optional<SourcePlace> FindInListing(std::string_view listing, uint32_t ip,
                                         const std::string& main_file, const ReadText& read) {
  // Subtracting 1 from 0 would wrap to the largest offset and pick the last line.
  if (ip == 0) return std::nullopt;
  // With entries at 0, 20 and 35 and [ip] 35, the target 34 picks the line at 20; 35 itself would
  // already select the next one.
  uint32_t target = ip - 1;  // inside the failing instruction
  struct Open {
    std::string file;
    int line = 0;
    int remaining = -1;  // lines still to come from it; -1: the main file
  };
  std::vector<Open> files{{main_file, 0, -1}};
  bool lost = false;  // an include file could not be read: its lines cannot be told apart
  int global = 0;
  std::optional<SourcePlace> found;
  std::size_t pos = 0;
  while (pos < listing.size()) {
    std::size_t end = listing.find('\n', pos);
    if (end == std::string_view::npos) end = listing.size();
    std::string_view entry = listing.substr(pos, end - pos);
    pos = end + 1;
    std::size_t digits = 0;
    uint32_t offset = 0;
    // At most 6 digits are read, so the offset cannot overflow; a seventh then fails the two-blank
    // test below.
    while (digits < entry.size() && entry[digits] >= '0' && entry[digits] <= '9' && digits < 6)
      offset = offset * 10 + static_cast<uint32_t>(entry[digits++] - '0');
    if (digits == 0 || entry.substr(digits, 2) != "  ") return std::nullopt;  // not a listing
    std::string_view text = entry.substr(digits + 2);
    ++global;
    // This reference may dangle once push_back below makes the vector grow, so its uses have to
    // come before that.
    Open& here = files.back();
    ++here.line;
    // Offsets are taken to rise through the listing. Among lines sharing an offset the last one
    // wins, as each overwrites [found].
    if (offset > target) break;
    // After a loss the line number is the position in the whole listing, since the unread file's
    // lines can no longer be left out of the count.
    if (lost) found = SourcePlace{main_file + " (listing)", global, Trim(text)};
    else found = SourcePlace{here.file, here.line, Trim(text)};
    // The line is counted in its file; an include opens a file that takes the next lines.
    if (here.remaining > 0) --here.remaining;
    // An include on the last line of an include file leaves that file with 0 lines remaining
    // beneath the new one; the loop below pops both once the inner lines are used up.
    if (std::optional<std::string> name = IncludedName(text); name && !lost) {
      std::optional<std::string> body = read(*name);
      if (body && ListedLines(*body) > 0) files.push_back({*name, 0, ListedLines(*body)});
      else if (!body) lost = true;
    }
    while (files.size() > 1 && files.back().remaining == 0) files.pop_back();
  }
  return found;
}

std::string ExplainFatalError(const FatalReport& report, std::string_view runtime_name) {
  if (report.number == 0) return "";
  std::string meaning(RuntimeErrorMeaning(report.number));
  if (meaning.empty()) meaning = "an error number no runtime raises";
  std::string what = (report.initialization ? "error " : "runtime error ") +
                     std::to_string(report.number) + ": " + meaning;
  if (!report.initialization && !report.program.empty()) {
    // GAME.EXE -> GAME.tmp and GAME.BAS beside it.
    std::size_t slash = report.program.rfind('/');
    std::size_t dot = report.program.rfind('.');
    // The dot must lie after the last slash: in DIR.1/GAME it belongs to the directory, and the
    // base stays the whole path.
    std::string base = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                           ? report.program.substr(0, dot)
                           : report.program;
    std::optional<std::string> listing_path = FindCased(base + ".tmp");
    if (listing_path && NotOlder(*listing_path, report.program)) {
      std::string dir = slash == std::string::npos ? "" : report.program.substr(0, slash + 1);
      // The source need not exist, as only its name is printed.
      std::string source = FindCased(base + ".BAS").value_or(base + ".BAS");
      if (source.starts_with("./")) source = source.substr(2);
      ReadText read = [&dir](const std::string& name) -> std::optional<std::string> {
        std::string n = name;
        for (char& ch : n)
          if (ch == '\\') ch = '/';
        // The name is tried as given first, then from the program's own directory.
        for (const std::string& candidate : {n, dir + n})
          if (std::optional<std::string> path = FindCased(candidate)) return Slurp(*path);
        return std::nullopt;
      };
      if (std::optional<std::string> listing = Slurp(*listing_path))
        if (std::optional<SourcePlace> place = FindInListing(*listing, report.ip, source, read))
          return place->file + ":" + std::to_string(place->line) + ": " + what + " [" + place->text + "]";
    }
  }
  return std::string(runtime_name) + ": " + what;
}

}  // namespace qv::engine
