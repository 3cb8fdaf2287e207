// The edit grid, write-back, typing, caret keys and selections, driven through the core as the
// window procedure drives it, in an 80 x 25 window of 1 x 1 cells.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "editor/editor.h"
#include "editor/menu_table.h"
#include "editor_fixture.h"

namespace qv::editor::testing {
namespace {

using namespace host::win;

// rows_in_use is expected to be the index of the last filled row, not a count: "A" CR LF "B" gives
// 1, while an empty document and a single ended line both give 0. end is the offset just past the
// last line shown, so two rows over three 3-byte lines stop at 6 and leave C out.
TEST(EditGrid, FillWindowCountsOnlyTheDocumentsRows) {
  struct Case {
    const char* doc;
    int rows;
    int rows_in_use;
    int32_t end;
  };
  const Case cases[] = {
      {"", 5, 0, 0},                   // empty: row 0 is where typing starts
      {"A\r\n", 5, 0, 3},              // the row after the last CR LF is not the document's
      {"A\r\nB", 5, 1, 4},             // a last line without its end
      {"A\r\nB\r\nC\r\n", 2, 1, 6},    // a full window ends past its last line
      {"\r\n\r\n", 5, 1, 4},
  };
  for (const Case& c : cases) {
    Document doc;
    doc.Assign(c.doc);
    EditGrid grid(doc);
    grid.SetRows(c.rows);
    grid.FillWindow();
    EXPECT_EQ(grid.rows_in_use, c.rows_in_use) << "doc=" << c.doc;
    EXPECT_EQ(grid.end, c.end) << "doc=" << c.doc;
  }
}

// The row number may point just past the last line: for "A" CR LF, row 1 has no line in the
// document yet, and writing it back appends one. The 250-character case puts 200 characters in the
// row, so the 50 that the grid does not hold must come through from the document.
TEST(EditGrid, WriteBackRowCases) {
  struct Case {
    const char* name;
    std::string doc;
    int row;
    std::string row_text;  // what the grid row holds before write-back
    std::string expect;
  };
  const std::string long_line = std::string(250, 'x');
  const Case cases[] = {
      {"shorter", "ABCD\r\nE\r\n", 0, "AB", "AB\r\nE\r\n"},
      {"longer", "A\r\nE\r\n", 0, "ABCDE", "ABCDE\r\nE\r\n"},
      {"trailing blanks dropped", "A\r\n", 0, "A    ", "A\r\n"},
      {"appended at the end", "A\r\n", 1, "B", "A\r\nB\r\n"},
      {"blank row at the end is an empty line", "A\r\n", 1, "", "A\r\n\r\n"},
      {"last line gets its end", "A", 0, "AB", "AB\r\n"},
      {"beyond column 200 kept", long_line + "\r\n", 0, "Q" + std::string(199, 'x'),
       "Q" + std::string(249, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    Document doc;
    doc.Assign(c.doc);
    EditGrid grid(doc);
    grid.SetRows(5);
    grid.FillWindow();
    // FillWindow has put the old line in the row, so it is blanked first; otherwise writing "AB"
    // over "ABCD" would leave CD behind and the shorter case would test nothing.
    grid.BlankRow(c.row);
    for (size_t i = 0; i < c.row_text.size(); ++i) grid.Row(c.row)[i] = static_cast<uint8_t>(c.row_text[i]);
    grid.WriteBackRow(c.row);
    EXPECT_EQ(std::string(doc.View(0, doc.length())), c.expect) << c.name;
  }
}

// Five bytes are free and ten characters wait in the row. The CR LF takes two of them, so three
// b's fit and the length ends exactly at the capacity. The false result reports the cut, not that
// nothing was written.
TEST(EditGrid, AppendedRowIsCutToTheCapacity) {
  Document doc;
  doc.Assign(std::string(kDocumentCapacity - 5, 'a'));
  EditGrid grid(doc);
  grid.SetRows(3);
  // With top at the document's length, row 0 lies past the last byte, which makes the write-back
  // an append.
  grid.top = doc.length();
  grid.BlankAll();
  for (int c = 0; c < 10; ++c) grid.Row(0)[static_cast<size_t>(c)] = 'b';
  EXPECT_FALSE(grid.WriteBackRow(0));
  EXPECT_EQ(doc.length(), kDocumentCapacity);
  EXPECT_EQ(doc.View(doc.length() - 5, 5), "bbb\r\n");
}

// The arguments are a row and, for SplitLine and InsertText, a column. Row 1 is where the next
// line would go, not a line itself, so the three calls on it must return false and leave the
// document for the later steps as it was.
TEST(EditGrid, SplitJoinInsertFindNoLineAtTheEnd) {
  Document doc;
  doc.Assign("AB\r\n");
  EditGrid grid(doc);
  grid.SetRows(5);
  grid.FillWindow();
  EXPECT_FALSE(grid.SplitLine(1, 0));
  EXPECT_FALSE(grid.JoinLine(1));
  EXPECT_FALSE(grid.InsertText(1, 0, "x"));
  EXPECT_FALSE(grid.JoinLine(0));  // the last line has none after it
  EXPECT_TRUE(grid.SplitLine(0, 1));
  EXPECT_EQ(doc.View(0, doc.length()), "A\r\nB\r\n");
  // Column 9 is beyond the one-character line "A", so the text lands at the line's end with no
  // blanks filled in between.
  EXPECT_TRUE(grid.InsertText(0, 9, "yz"));
  EXPECT_EQ(doc.View(0, doc.length()), "Ayz\r\nB\r\n");
  EXPECT_TRUE(grid.JoinLine(0));
  EXPECT_EQ(doc.View(0, doc.length()), "AyzB\r\n");
}

// An editor starts in overwrite mode, so the cases that need insert mode press VK_INSERT first. A
// tab types blanks up to the next multiple of 8: 5 from column 3, 8 from column 8. The click in
// row 3 of a one-line document makes rows 1 and 2 empty lines once Z is typed.
TEST(Typing, EditsFromTheEdgeCaseList) {
  struct Case {
    const char* name;
    std::string doc;
    std::vector<Step> steps;
    std::string expect;
  };
  const Case cases[] = {
      {"tab in column 3 types 5", "", {T("abc"), C(9), T("x")}, "abc     x\r\n"},
      {"tab in column 8 types 8", "", {T("abcdefgh"), C(9), T("x")}, "abcdefgh        x\r\n"},
      {"backspace in column 0", "AB\r\n", {C(8)}, "AB\r\n"},
      {"backspace deletes left", "ABC\r\n", {K(VK_END), C(8)}, "AB\r\n"},
      {"delete moves the rest left", "ABC\r\n", {K(VK_DELETE)}, "BC\r\n"},
      {"delete at the end joins", "AB\r\nCD\r\n", {K(VK_END), K(VK_DELETE)}, "ABCD\r\n"},
      {"insert enter splits", "ABCD\r\n", {K(VK_INSERT), K(VK_RIGHT), K(VK_RIGHT), C(13)},
       "AB\r\nCD\r\n"},
      {"overwrite enter only moves", "ABCD\r\nEF\r\n", {K(VK_RIGHT), C(13), T("x")},
       "ABCD\r\nxF\r\n"},
      {"overwrite replaces", "ABCD\r\n", {T("xy")}, "xyCD\r\n"},
      {"insert pushes right", "ABCD\r\n", {K(VK_INSERT), T("xy")}, "xyABCD\r\n"},
      {"trailing blanks vanish", "AB\r\n", {K(VK_END), T("   ")}, "AB\r\n"},
      {"click below the end adds empty lines", "A\r\n", {Click(0, 3), T("Z")},
       "A\r\n\r\n\r\nZ\r\n"},
      {"end on an empty line goes to its start", "\r\nAB\r\n", {K(VK_END), T("x")},
       "x\r\nAB\r\n"},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.Load(c.doc);
    for (const Step& s : c.steps) f.Do(s);
    // Typed characters may still be in the grid alone, so they are written back before the text is
    // compared.
    f.editor.WriteBack();
    EXPECT_EQ(f.editor.Text(), c.expect) << c.name;
  }
}

// 132 characters are typed. The first 119 fill columns 0 to 118; the other eleven a's, X and Y all
// land on column 119, where Y is the last to stay. The column in the line is the caret's window
// column plus the horizontal offset.
TEST(Typing, StopsAdvancingAtColumn119InAn80ColumnWindow) {
  EditorFixture f;
  f.Load("");
  f.Do(T(std::string(130, 'a') + "XY"));
  EXPECT_EQ(f.editor.caret_column() + f.editor.horizontal_offset(), 119);
  f.editor.WriteBack();
  // The last characters typed replaced each other at column 119.
  EXPECT_EQ(f.editor.Text(), std::string(119, 'a') + "Y\r\n");
}

TEST(Typing, BackspaceInWindowColumnZeroWhenScrolledRight) {
  EditorFixture f;
  f.Load(std::string(150, 'a') + "\r\n");
  for (int i = 0; i < 100; ++i) f.Do(K(VK_RIGHT));
  // Without this check the test could pass in an unscrolled window, where it would merely repeat
  // the plain backspace in column 0.
  ASSERT_GT(f.editor.horizontal_offset(), 0);
  f.Do(K(VK_HOME));
  f.Do(C(8));
  f.editor.WriteBack();
  EXPECT_EQ(f.editor.Text(), std::string(150, 'a') + "\r\n");
}

// The line has 204 characters. Column 199, the last one of the grid, shows b, and "cdef" exists in
// the document alone, so writing the edited row back must not drop it.
TEST(Typing, LongLineShowsOnly200AndSurvivesAnEdit) {
  EditorFixture f;
  const std::string line = std::string(199, 'a') + "bcdef";
  f.Load(line + "\r\nnext\r\n");
  EXPECT_EQ(f.editor.grid().Cell(0, 199), 'b');
  f.Do(T("Z"));
  f.editor.WriteBack();
  EXPECT_EQ(f.editor.Text(), "Z" + line.substr(1) + "\r\nnext\r\n");
}

// A drag has to span two cells before it selects. The end is inclusive and the right-hand cell of
// the drag stays out: 2 to 4 selects 2 to 3, and 6 to 2 selects 2 to 5. Copy must be enabled
// exactly when a selection is made.
TEST(Selection, MouseClicksAndDrags) {
  struct Case {
    const char* name;
    int from_x, to_x;
    bool selected;
    int32_t start, end;
  };
  const Case cases[] = {
      {"same cell", 2, 2, false, 0, 0},
      {"one cell apart", 2, 3, false, 0, 0},
      {"two cells apart", 2, 4, true, 2, 3},
      {"dragged left", 6, 2, true, 2, 5},
  };
  for (const Case& c : cases) {
    EditorFixture f;
    f.Load("0123456789\r\n");
    f.editor.MouseDown(c.from_x, 0);
    f.editor.MouseMove(c.to_x, 0);
    f.editor.MouseUp(c.to_x, 0);
    EXPECT_EQ(f.editor.selection() == Selection::kMade, c.selected) << c.name;
    EXPECT_EQ(f.editor.selection_start(), c.start) << c.name;
    EXPECT_EQ(f.editor.selection_end(), c.end) << c.name;
    EXPECT_EQ(f.view.enabled[kCmdCopy], c.selected) << c.name;
  }
}

TEST(Selection, ShiftArrowsThenCutAndPaste) {
  EditorFixture f;
  f.Load("HELLO WORLD\r\nSECOND\r\n");
  for (int i = 0; i < 5; ++i) f.editor.KeyDown(VK_RIGHT, true, false);
  // Releasing Shift comes before the check because the selection has to count as made, not as
  // still being extended, when Cut is pressed.
  f.editor.KeyUp(VK_SHIFT);
  ASSERT_EQ(f.editor.selection(), Selection::kMade);
  f.editor.KeyDown(VK_DELETE, false, true);  // Ctrl+Delete: Cut
  EXPECT_EQ(f.view.clipboard, "HELLO");
  EXPECT_EQ(f.editor.Text(), " WORLD\r\nSECOND\r\n");
  f.editor.KeyDown(VK_DOWN, false, false);
  f.editor.KeyDown(VK_HOME, false, false);
  f.editor.KeyDown(VK_INSERT, true, false);  // Shift+Insert: Paste
  EXPECT_EQ(f.editor.Text(), " WORLD\r\nHELLOSECOND\r\n");
  EXPECT_TRUE(f.editor.modified());
}

// The fake clipboard starts without a value, so there is nothing to paste and the key acts like a
// plain Insert. The caret shape must follow the mode.
TEST(Selection, ShiftInsertWithAnEmptyClipboardTogglesInsert) {
  EditorFixture f;
  f.Load("");
  ASSERT_FALSE(f.editor.insert_mode());
  f.editor.KeyDown(VK_INSERT, true, false);
  EXPECT_TRUE(f.editor.insert_mode());
  EXPECT_TRUE(f.view.insert_caret);
}

TEST(Selection, PasteIntoAnEmptyDocument) {
  EditorFixture f;
  f.Load("");
  f.view.clipboard = "PRINT 1\r\n";
  f.editor.Command(kCmdPaste);
  // One CR LF more than the clipboard held: the caret's empty row ends up as a line of its own
  // after the pasted one.
  EXPECT_EQ(f.editor.Text(), "PRINT 1\r\n\r\n");
  EXPECT_EQ(f.view.beeps, 0);
}

TEST(Scrolling, ThumbAt500ShowsTheLineOfTheMiddleByte) {
  EditorFixture f;
  std::string doc;
  for (int i = 0; i < 100; ++i) doc += "line " + std::to_string(i) + "\r\n";
  f.Load(doc);
  f.editor.VerticalScroll(kScrollThumbPosition, 500);
  const int32_t middle = static_cast<int32_t>(doc.size() / 2);
  const int32_t top = f.editor.grid().top;
  EXPECT_LE(top, middle);
  EXPECT_GT(f.editor.document().SkipLines(top, 1), middle);
  EXPECT_EQ(f.view.vbar, static_cast<int>(int64_t{top} * 1000 / static_cast<int32_t>(doc.size())));
}

TEST(Scrolling, DownAndUpKeepEditsOfOtherRows) {
  EditorFixture f;
  std::string doc;
  for (int i = 0; i < 60; ++i) doc += "L" + std::to_string(i) + "\r\n";
  f.Load(doc);
  f.editor.MouseDown(0, 5);
  f.editor.MouseUp(0, 5);
  f.Do(T("x"));
  f.editor.MouseDown(0, 0);
  f.editor.MouseUp(0, 0);
  for (int i = 0; i < 30; ++i) f.Do(K(VK_DOWN));  // scrolls past the window's end
  for (int i = 0; i < 30; ++i) f.Do(K(VK_UP));
  f.editor.WriteBack();
  // Five lines of 4 bytes each: the lines before the edited one are unchanged.
  EXPECT_EQ(f.editor.Text().substr(0, 20), "L0\r\nL1\r\nL2\r\nL3\r\nL4\r\n");
  EXPECT_NE(f.editor.Text().find("x5\r\n"), std::string::npos);
  EXPECT_EQ(f.editor.grid().top, 0);
}

// Three lines are far fewer than a page, so both keys hit their limits: the top stops at offset 6,
// the start of the last line, and then at 0.
TEST(Scrolling, PageDownStopsOnTheLastLine) {
  EditorFixture f;
  f.Load("a\r\nb\r\nc\r\n");
  f.Do(K(VK_NEXT));
  EXPECT_EQ(f.editor.grid().top, 6);  // "c"
  f.Do(K(VK_PRIOR));
  EXPECT_EQ(f.editor.grid().top, 0);
}

}  // namespace
}  // namespace qv::editor::testing
