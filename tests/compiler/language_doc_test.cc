// The language reference lists the compile errors from the compiler's own table: every error
// with a text is listed with that text, and nothing else is.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "compiler/messages.h"

namespace qv::compiler {
namespace {

TEST(LanguageDoc, CompileErrorTableIsTheCompilers) {
  std::ifstream in(std::string(QV_SOURCE_DIR) + "/docs/language.md");
  ASSERT_TRUE(in) << "docs/language.md";
  std::stringstream text;
  text << in.rdbuf();
  std::string doc = text.str();
  std::size_t start = doc.find("| error | text |");
  std::size_t end = doc.find("\n## ", start);
  ASSERT_NE(start, std::string::npos);
  std::string table = doc.substr(start, end - start);
  std::map<int, std::string> listed;
  std::regex row(R"(\| (\d+) \| (.*) \|)");
  for (std::sregex_iterator it(table.begin(), table.end(), row), done; it != done; ++it)
    listed[std::stoi((*it)[1])] = (*it)[2];
  std::map<int, std::string> compiler;
  for (int n = 200; n < 300; ++n)
    if (!ErrorText(n).empty()) compiler[n] = std::string(ErrorText(n));
  EXPECT_EQ(listed, compiler);
}

}  // namespace
}  // namespace qv::compiler
