// 8.3-style wildcard matching and the attribute rule of DIR$ searches.
#include <gtest/gtest.h>

#include "host/fs/dos_attributes.h"
#include "host/fs/dos_match.h"

namespace qv::host::fs {
namespace {

// Pattern and name are each split at the last dot and the two parts matched separately:
// "archive.tar.gz" has the extension "gz", and "scores.txt.bak" has "bak", not "txt". Without a
// dot a pattern asks for an empty extension, which is why "DATA" does not match "DATA.TXT".
TEST(DosMatchTest, Patterns) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "SCORES.TXT", true},
      {"*.*", "README", true},
      {"*.*", "archive.tar.gz", true},
      {"*", "README", true},
      {"*", "SCORES.TXT", false},       // "*" has an empty extension
      {"*.TXT", "scores.txt", true},    // either case
      {"*.TXT", "scores.txt.bak", false},
      {"*.GZ", "archive.tar.gz", true},
      {"S*.T?T", "SCORES.TXT", true},
      {"S*.TX?", "SCORES.TX", true},    // "?" also matches the end of a part
      {"S*.T?T", "SCORES.TT", false},   // ... but not a character that is missing inside
      {"S*.T?T", "SCORES.TEXT", false},
      {"????????.???", "A.B", true},
      {"FILE?", "FILE1", true},
      {"FILE?", "FILE12", false},
      {"FILE?", "FILE", true},
      {"DATA.TXT", "data.txt", true},
      {"DATA.TXT", "DATA.TX", false},
      {"DATA.", "DATA", true},
      {"DATA", "DATA.TXT", false},
      {"LONGNAME*.*", "longname_with_more.text", true},
      {"*.*", ".profile", true},
      {"A*B.*", "AXXB.C", true},        // the rest after "*" is not looked at
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchDosPattern(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
  }
}

// Names are equal only over their full length, so a name that is merely the start of the other is
// different.
TEST(DosMatchTest, NamesAndCase) {
  EXPECT_TRUE(SameNameIgnoringCase("Scores.Txt", "SCORES.TXT"));
  EXPECT_FALSE(SameNameIgnoringCase("SCORES.TXT", "SCORES.TX"));
  EXPECT_EQ(DosName("Scores.txt"), "SCORES.TXT");
  EXPECT_TRUE(HasWildcards("A?.TXT"));
  EXPECT_FALSE(HasWildcards("A.TXT"));
}

// In these cases a search for 0 takes entries that have none of the bits 1 (read-only), 2 (hidden)
// and 16 (directory), so 32 and 4 pass but 33 = 32 + 1 does not. A search for another value takes
// only entries equal to it: 16 finds 16, but not 18 = 16 + 2.
TEST(DosAttributesTest, SearchAcceptance) {
  struct Case {
    uint8_t entry;
    uint8_t selected;
    bool accepted;
  } cases[] = {
      {32, 0, true},  {4, 0, true},   {33, 0, false}, {34, 0, false}, {16, 0, false},
      {0, 0, true},   {16, 16, true}, {18, 16, false}, {32, 16, false}, {1, 1, true},
      {33, 1, false}, {32, 32, true}, {2, 2, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AcceptedBySearch(c.entry, c.selected), c.accepted)
        << int{c.entry} << " for " << int{c.selected};
  }
}

}  // namespace
}  // namespace qv::host::fs
