// The language reference lists the compile errors from the compiler's own table: every error
// with a text is listed with that text, and nothing else is.
#include <gtest/gtest.h>

#include "compiler/messages.h"
#include "doc_table.h"

namespace qv::compiler {
namespace {

TEST(LanguageDoc, CompileErrorTableIsTheCompilers) {
  std::map<int, std::string> compiler;
  for (int n = 200; n < 300; ++n)
    if (!ErrorText(n).empty()) compiler[n] = std::string(ErrorText(n));
  EXPECT_EQ(qv::testing::LanguageDocTable("| error | text |"), compiler);
}

}  // namespace
}  // namespace qv::compiler
