// The drawing interface of the emulated windows and controls: what each kind of control
// leaves in the cells of the text screen, and that a saved area gives back exactly what lay
// beneath, in text and in graphics.
#include <gtest/gtest.h>

#include <string>

#include "dosrt/ui_graphics.h"
#include "dosrt/ui_text_cells.h"

namespace qv::dosrt {
namespace {

namespace bios = host::bios;
using runtime::ControlKind;
using runtime::ControlRecord;

// Row and column count from 0 and blanks are kept, so a comparison also checks the padding. The
// span must stay within the 80 columns.
std::string Row(const bios::TextScreen& s, int row, int from, int count) {
  std::string out;
  for (int c = from; c < from + count; ++c) out.push_back(static_cast<char>(s.At(row, c).ch));
  return out;
}

// Builds a record in black on colour 7, which is attribute 0x70 in text. The state matters here
// for option buttons and check boxes, where 1 is on.
ControlRecord Control(ControlKind kind, std::string text, int x, int y, int w, int h,
                      int state = 0) {
  ControlRecord c;
  c.kind = kind;
  c.text = std::move(text);
  c.x = x, c.y = y, c.width = w, c.height = h;
  c.state = state;
  c.foreground = 0, c.background = 7;
  return c;
}

TEST(TextCellUi, ControlsDrawTheirFramesCaptionsAndMarks) {
  struct Case {
    const char* what;
    ControlRecord control;
    std::vector<std::string> rows;  // from the control's top row, its columns only
  };
  const std::string tl("\xDA"), tr("\xBF"), bl("\xC0"), br("\xD9"), h("\xC4"), v("\xB3");
  // The brackets and their blanks take four columns, so "OK" is framed at width 6 but stands bare
  // at width 3. With two rows the frame has no bottom edge. The literal for "check off" is split
  // after \xDB because the B that follows is a hex digit and would be read as part of the escape.
  const Case cases[] = {
      {"framed, one row", Control(ControlKind::kPush, "OK", 2, 1, 6, 1), {"[ OK ]"}},
      {"too narrow to frame", Control(ControlKind::kPush, "OK", 2, 1, 3, 1), {"OK "}},
      {"two rows", Control(ControlKind::kPush, "Go", 2, 1, 6, 2),
       {tl + h + h + h + h + tr, v + " Go " + v}},
      {"three rows", Control(ControlKind::kPush, "Go", 2, 1, 6, 3),
       {tl + h + h + h + h + tr, v + " Go " + v, bl + h + h + h + h + br}},
      {"list arrows", Control(ControlKind::kList, "", 2, 1, 4, 3),
       {tl + h + h + "\x18", v + "  " + v, bl + h + h + "\x19"}},
      {"option on", Control(ControlKind::kOption, "Red", 2, 1, 6, 1, 1), {"\x04Red  "}},
      {"option off", Control(ControlKind::kOption, "Red", 2, 1, 6, 1, 0), {"oRed  "}},
      {"check on", Control(ControlKind::kCheck, "Bold", 2, 1, 7, 1, 1), {"xBold  "}},
      {"check off", Control(ControlKind::kCheck, "Bold", 2, 1, 7, 1, 0), {"\xDB" "Bold  "}},
      {"hot area draws nothing", Control(ControlKind::kHotArea, "Hot", 2, 1, 5, 1), {"....."}},
  };
  for (const Case& c : cases) {
    bios::TextScreen screen;
    screen.SetCursor(0, 0);
    // The dots show which cells a control leaves alone: the hot area must still read as five of
    // them.
    for (int r = 0; r < 4; ++r) {
      screen.SetCursor(r, 0);
      screen.WriteCharAttribute('.', 7, 80);
    }
    // Parked away from the controls, so that drawing which moves the cursor and does not put it
    // back is noticed.
    screen.SetCursor(20, 30);
    TextCellUi ui(screen);
    ui.DrawControl(c.control, false, 15);
    for (size_t r = 0; r < c.rows.size(); ++r) {
      EXPECT_EQ(Row(screen, c.control.y + static_cast<int>(r), c.control.x,
                    static_cast<int>(c.rows[r].size())),
                c.rows[r])
          << c.what << ", row " << r;
    }
    EXPECT_EQ(screen.GetCursor(), (bios::CursorPosition{20, 30})) << c.what;
    // The hot area is left out because its cells keep the attribute 7 of the dots.
    if (c.control.kind != ControlKind::kHotArea) {
      EXPECT_EQ(screen.At(c.control.y, c.control.x).attribute, 0x70) << c.what;
    }
  }
}

TEST(TextCellUi, FocusShowsTheCaptionInCapitalsInTheFocusColour) {
  bios::TextScreen screen;
  TextCellUi ui(screen);
  ui.DrawControl(Control(ControlKind::kPush, "Ok", 0, 0, 6, 1), true, 15);
  EXPECT_EQ(Row(screen, 0, 0, 6), "[ OK ]");
  // Only the caption takes the focus colour: 15 on background 7 is 0x7F, while the bracket keeps
  // 0x70.
  EXPECT_EQ(screen.At(0, 2).attribute, 0x7F);
  EXPECT_EQ(screen.At(0, 0).attribute, 0x70);
}

TEST(TextCellUi, GroupBoxWritesOnlyItsBorder) {
  bios::TextScreen screen;
  screen.SetCursor(1, 0);
  screen.WriteCharAttribute('#', 0x1E, 80);
  TextCellUi ui(screen);
  ui.DrawControl(Control(ControlKind::kGroup, "G", 0, 0, 5, 3), false, 15);
  // Row 1 is the middle of the three rows, so only its two end cells are border; the three between
  // keep both character and attribute.
  EXPECT_EQ(Row(screen, 1, 0, 5), "\xB3###\xB3");
  EXPECT_EQ(screen.At(1, 2).attribute, 0x1E);
}

TEST(TextCellUi, SavedAreaGivesBackCellsAndAttributes) {
  bios::TextScreen screen;
  for (int r = 0; r < 25; ++r) {
    screen.SetCursor(r, 0);
    // Each row has its own letter and attribute, so a row given back in the wrong place would
    // show.
    screen.WriteCharAttribute(static_cast<uint8_t>('A' + r), static_cast<uint8_t>(r), 80);
  }
  bios::TextScreen before = screen;
  TextCellUi ui(screen);
  SavedArea saved;
  // Partly off the screen: only what is on it is kept.
  ASSERT_TRUE(ui.Save(UiRect{70, 20, 20, 10}, saved));
  // The area asks for columns 70 to 89 and rows 20 to 29. On the screen are 10 columns and 5 rows,
  // at two bytes a cell: 100 bytes.
  EXPECT_EQ(saved.bytes.size(), 10u * 5u * 2u);
  ui.Fill(UiRect{70, 20, 20, 10}, Ink{15, 1});
  ui.Frame(UiRect{70, 20, 10, 5}, Ink{15, 1});
  // Proves that the fill changed something; otherwise the comparison after Restore would pass
  // without testing it.
  EXPECT_NE(screen.At(22, 75).attribute, before.At(22, 75).attribute);
  ui.Restore(saved);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) ASSERT_EQ(screen.At(r, c), before.At(r, c)) << r << "," << c;
  SavedArea none;
  // The full screen needs 80 * 25 * 2 = 4000 bytes, one more than the limit given, so nothing is
  // saved.
  EXPECT_FALSE(ui.Save(UiRect{0, 0, 80, 25}, none, 3999));
  EXPECT_TRUE(none.empty());
}

TEST(GraphicsUi, SavedAreaGivesBackPixelsAndDrawingStateIsKept) {
  host::bgi::Graphics g;
  ASSERT_EQ(g.Init(host::bgi::kVga, host::bgi::kVgaHigh), host::bgi::kOk);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) g.PutPixel(x, y, (x + y) % 16);
  // From here g's own coordinates count from (10, 10) and are clipped at 100, while ui works in
  // absolute pixels. That is why 10 is taken off in the GetPixel calls below.
  g.SetViewport(10, 10, 100, 100, true);
  g.SetColour(3);
  g.MoveTo(5, 6);
  host::raster::CellFont font(8, 8);
  font.SetRow('O', 3, 0xFF);
  GraphicsUi ui(g, &font, 8, 16, true);
  // Covers x 20 to 139 and y 20 to 89, which holds both the button and the check box drawn later.
  // It reaches past the clipped viewport, so saving and restoring must not be bound by it.
  const UiRect area{20, 20, 120, 70};
  SavedArea saved;
  ASSERT_TRUE(ui.Save(area, saved));
  ControlRecord button = Control(ControlKind::kPush, "O", 20, 20, 100, 40);
  button.foreground = 14, button.background = 1;
  ui.DrawControl(button, false, 15);
  // Outline in the foreground colour, face in the background, absolute pixels.
  EXPECT_EQ(g.GetPixel(20 - 10, 20 - 10), 14);
  EXPECT_EQ(g.GetPixel(40 - 10, 40 - 10), 1);
  // A check box's mark: the diagonals of its cell when on, none when off.
  auto marked = [&](int state) {
    ControlRecord check = Control(ControlKind::kCheck, "", 20, 70, 40, 16, state);
    check.foreground = 15, check.background = 0;
    ui.DrawControl(check, false, 15);
    // Counts inside the box only, x 21 to 26 and y 71 to 84, since its outline has the same colour
    // 15 as the mark.
    int n = 0;
    for (int y = 71; y < 85; ++y)
      for (int x = 21; x < 27; ++x) n += g.GetPixel(x - 10, y - 10) == 15;
    return n;
  };
  EXPECT_GT(marked(1), 8);
  // Drawn over the box that was just on, so this also checks that drawing it off wipes the old
  // mark.
  EXPECT_EQ(marked(0), 0);
  EXPECT_EQ(g.Colour(), 3);
  EXPECT_EQ(g.X(), 5);
  EXPECT_EQ(g.viewport().left, 10);
  ui.Restore(saved);
  // Back to the full screen before comparing: in the old viewport each read would be 10 pixels off
  // both ways, and the pattern would not match.
  g.SetViewport(0, 0, g.MaxX(), g.MaxY(), true);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_EQ(g.GetPixel(x, y), (x + y) % 16) << x << "," << y;
}

}  // namespace
}  // namespace qv::dosrt
