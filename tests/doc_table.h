// Reads a table of numbers and texts out of docs/language.md, for the tests that hold the
// reference's tables to the program's own.
#pragma once

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace qv::testing {

// The rows "| N | text |" of the table whose header row is [header], up to the next heading;
// empty when the reference or the table is missing.
inline std::map<int, std::string> LanguageDocTable(const std::string& header) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/docs/language.md");
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  std::size_t start = doc.find(header);
  if (start == std::string::npos) return {};
  std::size_t end = doc.find("\n## ", start);
  std::string table = doc.substr(start, end == std::string::npos ? std::string::npos : end - start);
  std::map<int, std::string> rows;
  std::regex row(R"(\| (\d+) \| (.*) \|)");
  for (std::sregex_iterator it(table.begin(), table.end(), row), done; it != done; ++it)
    rows[std::stoi((*it)[1])] = (*it)[2];
  return rows;
}

}  // namespace qv::testing
