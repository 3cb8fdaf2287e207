// The language reference lists the runtime error numbers with the meanings the runtimes print.
#include <gtest/gtest.h>

#include "doc_table.h"
#include "engine/error_meanings.h"

namespace qv::engine {
namespace {

TEST(LanguageDoc, RuntimeErrorTableIsTheRuntimes) {
  std::map<int, std::string> runtime;
  for (const ErrorMeaning& m : RuntimeErrorMeanings()) runtime[m.number] = std::string(m.meaning);
  EXPECT_EQ(qv::testing::LanguageDocTable("| error | meaning |"), runtime);
}

}  // namespace
}  // namespace qv::engine
