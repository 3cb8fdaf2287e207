// The language reference lists the runtime error numbers with the meanings the runtimes print.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "engine/error_meanings.h"

namespace qv::engine {
namespace {

TEST(LanguageDoc, RuntimeErrorTableIsTheRuntimes) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/docs/language.md");
  ASSERT_TRUE(in) << "docs/language.md";
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  std::size_t start = doc.find("| error | meaning |");
  ASSERT_NE(start, std::string::npos);
  std::size_t end = doc.find("\n## ", start);
  std::string table = doc.substr(start, end == std::string::npos ? std::string::npos : end - start);
  std::map<int, std::string> listed;
  std::regex row(R"(\| (\d+) \| (.*) \|)");
  for (std::sregex_iterator it(table.begin(), table.end(), row), done; it != done; ++it)
    listed[std::stoi((*it)[1])] = (*it)[2];
  std::map<int, std::string> runtime;
  for (const ErrorMeaning& m : RuntimeErrorMeanings()) runtime[m.number] = std::string(m.meaning);
  EXPECT_EQ(listed, runtime);
}

}  // namespace
}  // namespace qv::engine
