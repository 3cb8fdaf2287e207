/*
 * Checks ParseDialogItem by feeding it one element string at a time and comparing the result with
 * a table row. Each row passes two gates before its fields are compared: the element must add an
 * item, and that item must be complete. A row that fails a gate ends there, so its remaining
 * columns are only fillers.
 */
#include "runtime/dialog_spec.h"

#include <gtest/gtest.h>

namespace qv::runtime {
namespace {

// The numbers come from fixed comma fields: in "Push,1,2,3,4,7,Go, now" x is the first number, 1,
// and id the fifth, 7.
struct Case {
  const char* element;
  bool adds, complete;
  DialogItemKind kind;
  int x, id;
  const char* text;
  bool checked;
  int attributes;
};

TEST(DialogSpec, KindWordsNumbersAndTexts) {
  // A push button's text keeps its comma ("Go, now"), while a last field after the text sets
  // checked for R and CHECK and attributes for FL, as 16 does.
  const Case cases[] = {
      {"  ok, 1, 2, 3, 4, 1, OK", true, true, DialogItemKind::kOk, 1, 1, "OK", false, 0},
      {"Push,1,2,3,4,7,Go, now", true, true, DialogItemKind::kPush, 1, 7, "Go, now", false, 0},
      {"Whatever,1,2,3,4,8,x", true, true, DialogItemKind::kPush, 1, 8, "x", false, 0},
      {"R,5,2,3,4,21,Red,1", true, true, DialogItemKind::kOption, 5, 21, "Red", true, 0},
      {"R,5,2,3,4,22,Green", true, true, DialogItemKind::kOption, 5, 22, "Green", false, 0},
      {"CHECK,5,2,3,4,30,Loud,0", true, true, DialogItemKind::kCheck, 5, 30, "Loud", false, 0},
      {"G,1,1,1,1,12,Box", true, true, DialogItemKind::kGroup, 1, 12, "Box", false, 0},
      {"LT,1,1,1,1,10,Name:", true, true, DialogItemKind::kStatic, 1, 10, "Name:", false, 0},
      {"LIST,1,1,1,1,40,", true, true, DialogItemKind::kList, 1, 40, "", false, 0},
      {"FL,1,1,1,1,42,*.BAS,16", true, true, DialogItemKind::kFileList, 1, 42, "*.BAS", false, 16},
      {"FP,1,1,1,1,41,C:\\", true, true, DialogItemKind::kFilePath, 1, 41, "C:\\", false, 0},
      {"E,1,1,1,1,11,Ann", true, true, DialogItemKind::kText, 1, 11, "Ann", false, 0},
      {"FN,1,1,1,1,43,a.bas", true, true, DialogItemKind::kFileName, 1, 43, "a.bas", false, 0},
      {"OK,1,1,1,1,1", true, true, DialogItemKind::kOk, 1, 1, "", false, 0},
      {"COLOUR,1", false, true, DialogItemKind::kPush, 0, 0, "", false, 0},
      {"E,1,1,1", true, false, DialogItemKind::kPush, 0, 0, "", false, 0},
      {"", true, false, DialogItemKind::kPush, 0, 0, "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    const ParsedDialogItem p = ParseDialogItem(c.element);
    EXPECT_EQ(p.adds_item, c.adds);
    // The COLOUR row ends here, so its complete flag is not compared.
    if (!p.adds_item) continue;
    EXPECT_EQ(p.complete, c.complete);
    if (!p.complete) continue;
    EXPECT_EQ(p.spec.kind, c.kind);
    EXPECT_EQ(p.spec.x, c.x);
    EXPECT_EQ(p.spec.id, c.id);
    EXPECT_EQ(p.spec.text, c.text);
    EXPECT_EQ(p.spec.checked, c.checked);
    EXPECT_EQ(p.spec.attributes, c.attributes);
  }
  // Case has no column for this flag, so FNW and FN are compared directly; only the W differs.
  EXPECT_TRUE(ParseDialogItem("FNW,1,1,1,1,43,x").spec.skip_existence_test);
  EXPECT_FALSE(ParseDialogItem("FN,1,1,1,1,43,x").spec.skip_existence_test);
}

}  // namespace
}  // namespace qv::runtime
