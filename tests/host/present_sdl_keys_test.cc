// The SDL presenter's keyboard: physical keys (USB HID usage numbers, which SDL's scancodes
// are) become the window system's keys, and QV_SCALE is read as a whole factor.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/present_win/sdl_window.h"

namespace qv::host::present {
namespace {

using win::KeyCode;

// KeyCodeOfScancode gives several physical keys one code where the window system does not tell
// them apart: 225 and 229 both become kShift. Enter stays split, 40 as kEnter and 88 as
// kKeypadEnter. Numbers with no key, below zero or far too large, such as 100000, must give kNone.
TEST(SdlWindowKeys, PhysicalKeysBecomeTheKeysOfTheWindowSystem) {
  struct Case {
    int usage;
    KeyCode key;
  };
  const Case cases[] = {
      {4, KeyCode::kA},        {29, KeyCode::kZ},         {30, KeyCode::k1},
      {38, KeyCode::k9},       {39, KeyCode::k0},         {40, KeyCode::kEnter},
      {41, KeyCode::kEscape},  {42, KeyCode::kBackspace}, {43, KeyCode::kTab},
      {44, KeyCode::kSpace},   {45, KeyCode::kMinus},     {56, KeyCode::kSlash},
      {58, KeyCode::kF1},      {67, KeyCode::kF10},       {69, KeyCode::kF12},
      {73, KeyCode::kInsert},  {74, KeyCode::kHome},      {75, KeyCode::kPageUp},
      {76, KeyCode::kDelete},  {77, KeyCode::kEnd},       {78, KeyCode::kPageDown},
      {79, KeyCode::kRight},   {80, KeyCode::kLeft},      {81, KeyCode::kDown},
      {82, KeyCode::kUp},      {88, KeyCode::kKeypadEnter}, {89, KeyCode::kKeypad1},
      {97, KeyCode::kKeypad9}, {98, KeyCode::kKeypad0},   {224, KeyCode::kControl},
      {225, KeyCode::kShift},  {226, KeyCode::kAlt},      {229, KeyCode::kShift},
      {0, KeyCode::kNone},     {104, KeyCode::kNone},     {-1, KeyCode::kNone},
      {100000, KeyCode::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeyCodeOfScancode(c.usage), c.key) << "usage " << c.usage;
}

// A value that is not wholly a number from 1 to 8 falls back to 1 and is not clamped: "9" gives 1,
// not 8, and "2x" gives 1, not 2.
TEST(SdlWindowKeys, TheScaleIsAWholeFactorFromOneToEight) {
  struct Case {
    const char* value;
    int scale;
  };
  const Case cases[] = {{nullptr, 1}, {"2", 2}, {"8", 8}, {"9", 1}, {"0", 1},
                        {"-2", 1},    {"2x", 1}, {"", 1}, {"3", 3}};
  for (const Case& c : cases) {
    // Null means the variable is unset, which setenv cannot express. Its last argument, 1,
    // overwrites the previous case's value.
    if (c.value == nullptr) unsetenv("QV_SCALE");
    else setenv("QV_SCALE", c.value, 1);
    EXPECT_EQ(WindowScaleFromEnvironment(), c.scale) << (c.value ? c.value : "unset");
  }
  // The environment is shared by the whole process, so the last case's "3" would otherwise reach
  // later tests.
  unsetenv("QV_SCALE");
}

}  // namespace
}  // namespace qv::host::present
