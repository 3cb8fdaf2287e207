// How a BIOS text cell looks on a terminal: the character as Unicode (CP437 through
// host/raster's table, so box drawing, blocks and symbols look as on a PC) and the attribute
// as terminal colours.
//
// The attribute byte is blink * 128 + background * 16 + bright * 8 + foreground, in the PC's
// colour order (1 blue, 2 green, 4 red). A terminal numbers its eight colours the other way
// round (1 red, 4 blue), so the bits are swapped; the bright half of sixteen-colour terminals
// (8..15) gives the bright foregrounds, and a terminal with only eight colours shows bright as
// bold. Blink stays blink (the PC's default, not the bright-background mode).
//
// Colour pairs: a terminal needs one pair per foreground and background combination;
// ColourPairFor numbers them 1 + background * 16 + foreground (128 pairs) with sixteen
// colours, and 1 + background * 8 + foreground with eight. Pure tables; the presenter makes
// the ncurses calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/bios/text_screen.h"

namespace qv::host::present {

struct CellLook {
  char32_t glyph = ' ';  // what the terminal shows
  int foreground = 7;    // terminal colour number: 0..15 with sixteen colours, else 0..7
  int background = 0;    // terminal colour number 0..7
  bool bold = false;     // bright on an eight-colour terminal
  bool blink = false;
  int pair = 0;          // the colour pair of foreground and background
  bool operator==(const CellLook&) const = default;
};

// The terminal colour number of PC colour [pc_colour] (0..15).
int TerminalColour(int pc_colour, bool sixteen_colours);
// What the terminal shows for character [ch]: the CP437 picture, with blanks as spaces.
char32_t GlyphFor(uint8_t ch);
CellLook LookFor(bios::Cell cell, bool sixteen_colours);
// The colour pair of a look's colours, from 1.
int ColourPairFor(int foreground, int background, bool sixteen_colours);
// The number of pairs the presenter sets up (the highest pair number).
int ColourPairCount(bool sixteen_colours);

// One picture of the 80 x 25 screen as the terminal should show it (the mouse pointer put
// over its cell); positions are row * 80 + column.
using Frame = std::array<bios::Cell, bios::kScreenRows * bios::kScreenColumns>;
Frame FrameOf(const bios::TextScreen& screen);

// The cells as last shown, to draw only what changed.
class ShownCells {
 public:
  ShownCells() { Invalidate(); }
  // Everything must be drawn again (after opening, resizing, or a message over the screen).
  void Invalidate() { valid_.fill(false); }
  // The positions whose cell differs from what was shown; they count as shown afterwards.
  std::vector<int> Update(const Frame& frame);

 private:
  Frame cells_{};
  std::array<bool, bios::kScreenRows * bios::kScreenColumns> valid_{};
};

// UTF-8 bytes of [cp] (for text written outside ncurses).
void AppendUtf8(char32_t cp, std::string& out);

}  // namespace qv::host::present
