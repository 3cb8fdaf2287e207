// The control records on the DOS screen: where CBUTTON puts a control, the colours that
// stand in for equal ones, and which record a press finds.
#include "dosrt/dos_controls.h"

#include <gtest/gtest.h>

#include "dosrt/ui_text_cells.h"

namespace qv::dosrt {
namespace {

using runtime::ControlKind;

struct Fixture {
  host::bios::TextScreen screen;
  TextCellUi ui{screen};
  DosControls controls;
  ControlPlacement at{/*dx=*/9, /*dy=*/2, Ink{14, 1}, /*window=*/3};
};

TEST(DosControls, PlacementMovesTheControlAndEqualColoursTakeTheConsolesTheOtherWayRound) {
  Fixture f;
  ASSERT_TRUE(f.controls.Create(f.ui, f.at, "Go", 71, 1, 2, 2, 6, 1, 5, 5));
  const runtime::ControlRecord& r = f.controls.table().at(0);
  EXPECT_EQ(r.x, 11);
  EXPECT_EQ(r.y, 4);
  EXPECT_EQ(r.foreground, 1);
  EXPECT_EQ(r.background, 14);
  EXPECT_EQ(r.owner_slot, 3);
  EXPECT_EQ(f.screen.At(4, 11).ch, '[');
  EXPECT_EQ(f.screen.At(4, 11).attribute, 0x61);  // background 14 folds to 6 in text mode
  // A kind the compiler never makes is a push button.
  ASSERT_TRUE(f.controls.Create(f.ui, f.at, "X", 88, 6, 2, 5, 6, 1, 0, 7));
  EXPECT_EQ(f.controls.table().at(1).kind, ControlKind::kPush);
}

TEST(DosControls, APressFindsTheFirstRecordHoldingItAndSkipsGroupBoxes) {
  Fixture f;
  f.at = ControlPlacement{};
  ASSERT_TRUE(f.controls.Create(f.ui, f.at, "A", 65, 1, 0, 0, 10, 3, 0, 7));
  ASSERT_TRUE(f.controls.Create(f.ui, f.at, "B", 1066, 3, 5, 1, 10, 3, 0, 7));
  EXPECT_EQ(f.controls.HitTest(6, 2), 65);    // both hold it: the first record wins
  EXPECT_EQ(f.controls.HitTest(12, 2), 1066);
  EXPECT_EQ(f.controls.HitTest(15, 2), std::nullopt);
  // Once the first is gone, the second is found although the count of records in use is 1.
  f.controls.Remove(f.ui, 65, Ink{7, 0});
  EXPECT_EQ(f.controls.HitTest(6, 2), 1066);
  // A group box (the dialogs' kind) is never what a press hits.
  f.controls.table().at(0) = f.controls.table().at(1);
  f.controls.table().at(0).kind = ControlKind::kGroup;
  f.controls.table().at(0).id = 71;
  EXPECT_EQ(f.controls.HitTest(6, 2), 1066);
  f.controls.RemoveOwnedBy(f.ui, 0, Ink{7, 0});
  EXPECT_TRUE(f.controls.empty());
  EXPECT_EQ(KeyWordOfCode(1066), 66 << 8);
  EXPECT_EQ(KeyWordOfCode(65), 65);
}

}  // namespace
}  // namespace qv::dosrt
