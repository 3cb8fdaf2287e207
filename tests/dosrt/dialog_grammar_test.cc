// The item strings of the DOS dialogs: which type word makes which item, what the numbers and
// the text give, and the built-in templates made of such strings.
#include <gtest/gtest.h>

#include "dosrt/dialog_grammar.h"
#include "dosrt/dialog_templates.h"

namespace qv::dosrt {
namespace {

using runtime::ControlKind;
using What = ParsedItem::What;

TEST(DosDialogGrammar, TypeWordsAreReadByTheirTestedLetters) {
  struct Case {
    const char* item;
    What what;
    int item_class;
    ControlKind kind;
    ItemRole role;
  };
  const Case cases[] = {
      {"pushbutton,1,1,8,3,5,Go", What::kItem, kClassPush, ControlKind::kPush, ItemRole::kPlain},
      {"p,1,1,8,3,5,Go", What::kItem, kClassPush, ControlKind::kPush, ItemRole::kPlain},
      {"  ok,1,1,8,3,5,OK", What::kItem, kClassPush, ControlKind::kPush, ItemRole::kDefault},
      {"LText,1,1,8,1,5,Hi", What::kItem, kClassStatic, ControlKind::kFree, ItemRole::kPlain},
      {"sp1,1,1,3,3,5,?", What::kItem, kClassStatic, ControlKind::kIcon, ItemRole::kPlain},
      {"filepath,1,1,8,1,5,", What::kItem, kClassStatic, ControlKind::kFree, ItemRole::kFilePath},
      {"filelist,1,1,8,5,5,*.*", What::kItem, kClassList, ControlKind::kList, ItemRole::kFileList},
      {"dirlist,1,1,8,5,5,", What::kItem, kClassList, ControlKind::kList, ItemRole::kDirList},
      {"disklist,1,1,8,5,5,", What::kItem, kClassList, ControlKind::kList, ItemRole::kDriveList},
      {"edit,1,1,8,3,5,x", What::kItem, kClassEdit, ControlKind::kEdit, ItemRole::kPlain},
      {"filename,1,1,8,3,5,x", What::kItem, kClassEdit, ControlKind::kEdit, ItemRole::kFileName},
      {"radio,1,1,8,1,5,A", What::kItem, kClassOption, ControlKind::kOption, ItemRole::kPlain},
      {"group,1,1,8,5,5,G", What::kItem, kClassGroup, ControlKind::kGroup, ItemRole::kPlain},
      {"check,1,1,8,1,5,C", What::kItem, kClassCheck, ControlKind::kCheck, ItemRole::kPlain},
      // COL is tested before P and CH; the Windows runtime's words make nothing here.
      {"colours,1,2", What::kColours, 0, ControlKind::kFree, ItemRole::kPlain},
      {"LI,1,1,8,5,5,", What::kNothing, 0, ControlKind::kFree, ItemRole::kPlain},
      {"FN,1,1,8,3,5,x", What::kNothing, 0, ControlKind::kFree, ItemRole::kPlain},
      {"cancel,1,1,8,3,5,x", What::kNothing, 0, ControlKind::kFree, ItemRole::kPlain},
      // Only a to y are put in capitals: "zp" is no push button, "ok" and "Ok" are the same.
      {"zp,1,1,8,3,5,x", What::kNothing, 0, ControlKind::kFree, ItemRole::kPlain},
  };
  for (const Case& c : cases) {
    const ParsedItem p = ParseDosDialogItem(c.item);
    EXPECT_EQ(p.what, c.what) << c.item;
    if (c.what != What::kItem) continue;
    EXPECT_EQ(p.item_class, c.item_class) << c.item;
    EXPECT_EQ(p.kind, c.kind) << c.item;
    EXPECT_EQ(p.role, c.role) << c.item;
  }
}

TEST(DosDialogGrammar, NumbersCountOnlyWhenACommaFollows) {
  const ParsedItem full = ParseDosDialogItem("p, 3,-2 ,10,4,77,  &Save &as,more");
  EXPECT_EQ(full.x, 3);
  EXPECT_EQ(full.y, -2);
  EXPECT_EQ(full.width, 10);
  EXPECT_EQ(full.height, 4);
  EXPECT_EQ(full.id, 77);
  EXPECT_EQ(full.caption, "Save as");  // up to its comma, "&" left out, blanks before skipped

  const ParsedItem cut = ParseDosDialogItem("p,3,4,10");
  EXPECT_EQ(cut.what, What::kItem);  // no error: the item has what was read
  EXPECT_EQ(cut.x, 3);
  EXPECT_EQ(cut.y, 4);
  EXPECT_EQ(cut.width, 0);
  EXPECT_EQ(cut.id, 0);
  EXPECT_EQ(ParseDosDialogItem("pushbutton").what, What::kItem);
}

TEST(DosDialogGrammar, TextsByKindOfItem) {
  const ParsedItem radio = ParseDosDialogItem("r,1,1,9,1,5,&Red,,1");
  EXPECT_EQ(radio.caption, " Red");  // the blank is the cell of the mark
  EXPECT_TRUE(radio.starts_on);
  EXPECT_FALSE(ParseDosDialogItem("ch,1,1,9,1,5,Bold,0").starts_on);
  EXPECT_FALSE(ParseDosDialogItem("ch,1,1,9,1,5,Bold").starts_on);

  const ParsedItem list = ParseDosDialogItem("filelist,1,1,9,5,5, *.BAS,16");
  EXPECT_EQ(list.pattern, "*.BAS");
  EXPECT_EQ(list.attributes, 16);
  EXPECT_EQ(list.list_bytes, 8192);
  EXPECT_EQ(ParseDosDialogItem("dirlist,1,1,9,5,5,").list_bytes, 4096);
  EXPECT_EQ(ParseDosDialogItem("disklist,1,1,9,5,5,").list_bytes, 256);

  // Edit fields, the name field and the path field keep the rest, commas and "&" included.
  EXPECT_EQ(ParseDosDialogItem("e,1,1,9,3,5,a,b&c").text, "a,b&c");
  const ParsedItem save = ParseDosDialogItem("filenameW,1,1,9,3,5,new.txt");
  EXPECT_EQ(save.text, "new.txt");
  EXPECT_TRUE(save.save_flag);
  EXPECT_FALSE(ParseDosDialogItem("filenameR,1,1,9,3,5,").save_flag);
  EXPECT_EQ(ParseDosDialogItem("filepath,1,1,9,1,5,C:\\DATA").text, "C:\\DATA");
}

TEST(DosDialogGrammar, ColSetsTheColoursGivenAndKeepsTheEmptyOnes) {
  const ParsedItem col = ParseDosDialogItem("COL,2,,5,,,3");
  ASSERT_EQ(col.what, What::kColours);
  EXPECT_EQ(col.colours[kDialogBackground], 2);
  EXPECT_FALSE(col.colours[kDialogText]);
  EXPECT_EQ(col.colours[kFocusColour], 5);
  EXPECT_FALSE(col.colours[kControlText]);
  EXPECT_FALSE(col.colours[kOptionBackground]);
  EXPECT_EQ(col.colours[kButtonBackground], 3);
}

TEST(DosDialogTemplates, MessageBoxesByTypeWithTheirIcons) {
  struct Case {
    int type;
    size_t items;
    const char* last;
  };
  const Case cases[] = {
      {0, 2, "pushbutton,11,8,10,3,1,Ok"},
      {1, 3, "pushbutton,16,8,10,3,2,Cancel"},
      {2, 3, "pushbutton,16,8,8,3,2,Cancel"},
      {3, 4, "pushbutton,19,8,10,3,2,Cancel"},
      {4, 3, "pushbutton,16,8,8,3,7,No"},
      {5, 3, "pushbutton,16,8,8,3,2,Cancel"},  // Retry and Cancel, as under Windows
      {7, 3, "pushbutton,16,8,10,3,2,Cancel"},
      {36, 4, "sp1,1,2,3,4,100,?"},
      {20, 3, "pushbutton,16,8,8,3,7,No"},  // 16 is no icon here
      {48, 3, "sp1,1,2,3,4,100,!"},
      {64, 3, "sp1,1,2,3,4,100,i"},
  };
  for (const Case& c : cases) {
    const DialogTemplate t = MessageBoxTemplate(DialogLayout::kText, "hello", c.type);
    ASSERT_EQ(t.items.size(), c.items) << c.type;
    EXPECT_EQ(t.items.back(), c.last) << c.type;
    EXPECT_EQ(t.items.front(), "ltext,5,2,26,4,100,hello");
    EXPECT_EQ(t.x, 18);
    EXPECT_EQ(t.width, 32);
  }
  EXPECT_EQ(MessageBoxTemplate(DialogLayout::kLines200, "", 0, true).height, 98);
  EXPECT_EQ(MessageBoxTemplate(DialogLayout::kLines350, "", 0).height, 90);
}

TEST(DosDialogTemplates, FileDialogsTakeTheStatementsStrings) {
  const std::string filter = std::string("Texts\0*.TXT\0All\0*.*\0", 20);
  const DialogTemplate read = FileDialogTemplate(DialogLayout::kText, filter, "a.txt", "C:\\D", false);
  EXPECT_EQ(read.items[1], "filenameR,2,2,30,3,100,a.txt");
  EXPECT_EQ(read.items[2], "filepath,19,8,26,1,101,C:\\D");
  EXPECT_EQ(read.items[3], "filelist,2,6,15,12,152,*.TXT");
  EXPECT_EQ(FileDialogTemplate(DialogLayout::kText, filter, "", "", true).items[1],
            "filenameW,2,2,30,3,100,");
  EXPECT_EQ(FileDialogTemplate(DialogLayout::kLines480, filter, "", "", false).height, 320);
  // A filter without CHR$(0) is its own pattern; none at all lists every file.
  EXPECT_EQ(FirstFilterPattern("*.BAS"), "*.BAS");
  EXPECT_EQ(FirstFilterPattern(""), "*.*");
  EXPECT_EQ(FirstFilterPattern(std::string("Texts\0", 6)), "*.*");
}

}  // namespace
}  // namespace qv::dosrt
