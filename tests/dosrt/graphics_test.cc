// The DOS graphics statements where a program cannot reach them with its own text: PUT action
// codes the compiler never writes, the colour registers PALETTE sets, and the palette table.
#include "dosrt/dos_graphics.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/bios/text_screen.h"
#include "host/raster/surface.h"
#include "runtime/recorder.h"

namespace qv::dosrt {
namespace {

using runtime::testing::Recorder;

struct Fixture {
  host::bios::TextScreen screen;
  Recorder out;
  Console console{screen, out};
  DosGraphics graphics{console, AdapterNamed("VGA")};
};

std::vector<engine::Arg> Numbers(std::initializer_list<double> values) {
  std::vector<engine::Arg> args;
  for (double v : values) {
    engine::Arg a;
    a.number = v;
    args.push_back(a);
  }
  return args;
}

TEST(DosGraphicsPut, ActionCodesBeyondTheFourWordsExclusiveOr) {
  struct Case {
    int action;
    int expected;  // image 5 put on 3
  } cases[] = {{0, 5}, {1, 10}, {2, 1}, {3, 7}, {4, 6}, {5, 6}, {7, 6}, {200, 6}};
  for (const Case& c : cases) {
    Fixture f;
    ASSERT_EQ(f.graphics.Screen(12), 0);
    host::bgi::Graphics& g = f.graphics.library();
    g.SetColour(5);
    g.SetFillStyle(host::bgi::kSolidFill, 5);
    g.Bar(0, 0, 3, 3);
    std::vector<uint8_t> image(g.ImageSize(0, 0, 3, 3));
    ASSERT_TRUE(g.GetImage(0, 0, 3, 3, image));
    g.SetFillStyle(host::bgi::kSolidFill, 3);
    g.Bar(10, 10, 13, 13);
    const std::vector<engine::Arg> put = Numbers({0, 10, 10, 0, double(c.action)});
    EXPECT_EQ(f.graphics.Put(put, image, true), 0);
    EXPECT_EQ(g.GetPixel(11, 11), c.expected) << "action " << c.action;
  }
}

TEST(DosGraphicsPalette, ModeTwelveTakesRedGreenAndBlueFromTheLowBytes) {
  Fixture f;
  ASSERT_EQ(f.graphics.Screen(12), 0);
  // Colour number i shows colour register i, which starts with the palette table's colour.
  const TableColour white = f.graphics.state().palette_table[15];
  EXPECT_EQ(f.graphics.library().ShownColour(15),
            host::raster::Xrgb(white.red, white.green, white.blue));
  ASSERT_EQ(f.graphics.Palette(1, 16711680), 0);  // blue 255 in bits 16 to 23
  EXPECT_EQ(f.graphics.library().ShownColour(1), host::raster::Xrgb(0, 0, 255));
  EXPECT_EQ(f.graphics.state().palette_table[1], (TableColour{255, 0, 0, 0}));
  ASSERT_EQ(f.graphics.Palette(2, 0x204080), 0);  // red 0x80 / 4 = 32, green 16, blue 8
  EXPECT_EQ(f.graphics.library().ShownColour(2), host::raster::Xrgb(32 * 255 / 63, 16 * 255 / 63, 8 * 255 / 63));
}

TEST(DosGraphicsPalette, EgaModesSetTheRegisterAndKeepTheStandardColourInTheTable) {
  Fixture f;
  ASSERT_EQ(f.graphics.Screen(9), 0);
  const TableColour before = f.graphics.state().palette_table[1];
  ASSERT_EQ(f.graphics.Palette(1, 4), 0);  // EGA value 4: red
  EXPECT_EQ(f.graphics.library().PaletteRegister(1), 4);
  EXPECT_EQ(f.graphics.library().ShownColour(1), host::raster::Xrgb(0xAA, 0, 0));
  EXPECT_EQ(f.graphics.state().palette_table[1], before);
  // Mode 9's table: entries above 7 are the codes 48 higher.
  EXPECT_EQ(f.graphics.state().palette_table[15], (TableColour{255, 255, 255, 0}));
}

}  // namespace
}  // namespace qv::dosrt
