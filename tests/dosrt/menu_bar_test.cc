// The menu bar on the text screen: the bar's cells and colours, a drop-down's frame, the
// highlight and greyed items in their colours, and the screen beneath given back on close.
#include <gtest/gtest.h>

#include <string>

#include "dosrt/menu_bar.h"
#include "dosrt/ui_text_cells.h"

namespace qv::dosrt {
namespace {

namespace bios = host::bios;

std::string Row(const bios::TextScreen& s, int row, int from, int count) {
  std::string out;
  for (int c = from; c < from + count; ++c) out.push_back(static_cast<char>(s.At(row, c).ch));
  return out;
}

MenuBar ThreeMenus() {
  MenuBar bar;
  bar.Define({"&File", "", "&Edit", "", "", ""}, kKeepSetting, kKeepSetting, kKeepSetting,
             kKeepSetting);
  bar.AddItem(1, "&Open", 79);
  bar.AddItem(1, "", 0);
  bar.AddItem(1, "&Save as", 83);
  bar.AddItem(1, "E&xit", 1045);
  bar.AddItem(3, "&Save as", 83);
  return bar;
}

TEST(MenuBar, BarShowsTitlesWithoutMarksInTheMenuColours) {
  bios::TextScreen screen;
  TextCellUi ui(screen);
  MenuBar bar = ThreeMenus();
  bar.Draw(ui);
  EXPECT_EQ(Row(screen, 0, 0, 11), "File Edit  ");
  EXPECT_EQ(screen.At(0, 79).attribute, 0x74);  // text colour 4 on bar colour 7, all 80
  EXPECT_EQ(bar.TitleAt(ui, 5, 0), 3);
  EXPECT_EQ(bar.TitleAt(ui, 4, 0), 0);  // the blank between titles
  EXPECT_EQ(bar.TitleAt(ui, 1, 1), 0);  // below the bar
  EXPECT_EQ(bar.NextTitled(1, 1), 3);
  EXPECT_EQ(bar.NextTitled(3, 1), 0);
  EXPECT_TRUE(bar.IsMenuKey(68 << 8));   // F10: 1000 + its scan code
  EXPECT_FALSE(bar.IsMenuKey(0x4400 | 'D'));
}

TEST(MenuBar, DropDownHighlightsGreysAndGivesTheScreenBack) {
  bios::TextScreen screen;
  for (int r = 0; r < 25; ++r) {
    screen.SetCursor(r, 0);
    screen.WriteCharAttribute('#', 0x1F, 80);
  }
  const bios::TextScreen before = screen;
  TextCellUi ui(screen);
  MenuBar bar = ThreeMenus();
  bar.SetGrey(83, true);  // in both menus
  DropDown drop;
  ASSERT_TRUE(drop.Open(ui, bar, 1, 80));
  EXPECT_EQ(Row(screen, 1, 0, 9), "\xB3Open   \xB3");
  EXPECT_EQ(Row(screen, 2, 0, 9), "\xB3---    \xB3");
  EXPECT_EQ(Row(screen, 5, 0, 9), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
  EXPECT_EQ(screen.At(1, 1).attribute, 0x47);  // the highlight: bar colour on text colour
  EXPECT_EQ(screen.At(3, 1).attribute, 0x71);  // greyed: grey colour 1 on the bar
  EXPECT_EQ(screen.At(4, 1).attribute, 0x74);
  // Down passes the separator and the greyed item; at the last item it stays.
  drop.Key(ui, 80 << 8);
  EXPECT_EQ(drop.highlighted(), 3);
  EXPECT_EQ(screen.At(4, 1).attribute, 0x47);
  EXPECT_EQ(screen.At(1, 1).attribute, 0x74);
  drop.Key(ui, 80 << 8);
  EXPECT_EQ(drop.highlighted(), 3);
  DropDown::Step pick = drop.Key(ui, 13);
  EXPECT_EQ(pick.kind, DropDown::Step::kClose);
  EXPECT_EQ(pick.result, 45 * 256);  // id 1045: the extended key 45
  // A menu whose only item is greyed has nothing to highlight: Enter picks nothing.
  drop.Close(ui);
  ASSERT_TRUE(drop.Open(ui, bar, 3, 80));
  EXPECT_EQ(drop.highlighted(), -1);
  EXPECT_EQ(drop.Key(ui, 13).result, 0);
  EXPECT_EQ(drop.Press(ui, 40, 20).kind, DropDown::Step::kClose);
  drop.Close(ui);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) ASSERT_EQ(screen.At(r, c), before.At(r, c)) << r << "," << c;
}

TEST(MenuBar, MainMenuSettingsAndItemsAreKeptAsTheProgramGaveThem) {
  MenuBar bar;
  bar.Define({"", "", "", "", "", ""}, 1, 2, 3, 1060);
  EXPECT_FALSE(bar.active());
  bar.Define({"&A", "", "", "", "", ""}, kKeepSetting, 14, kKeepSetting, kKeepSetting);
  EXPECT_TRUE(bar.active());
  // Every MAINMENU starts from the defaults: 32001 keeps the default, not the last value.
  EXPECT_EQ(bar.colours().bar, 7);
  EXPECT_EQ(bar.colours().text, 14);
  EXPECT_EQ(bar.menu_key(), kDefaultMenuKey);
  for (int i = 0; i < 12; ++i) bar.AddItem(1, "Item", i);
  EXPECT_EQ(bar.menu(1).items.size(), 10u);  // more than ten are left out
  bar.AddItem(7, "Nowhere", 1);
  bar.AddItem(0, "Nowhere", 1);
  EXPECT_FALSE(bar.FindItem("Nowhere").has_value());
  EXPECT_EQ(bar.FindItem("item")->second, 0);
}

}  // namespace
}  // namespace qv::dosrt
