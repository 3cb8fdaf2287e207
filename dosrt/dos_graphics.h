// The DOS graphics statements on the graphics library: SCREEN and the console geometry of each
// mode, COLOR and PALETTE with the palette table, LINE, CIRCLE, PAINT, PSET, PRESET, POINT,
// GET and PUT (dos_graphics.cc); the graphics cell modes' characters (the BIOS's part of the
// console), pixel mode's console, the fonts and INPUT's cursor (dos_graphics_text.cc); the
// bitmap files (dos_bitmap_files.cc).
//
// Every point a program gives is moved by the origin of ScreenOffsets (the menu bar and the
// selected emulated window); POINT(n) takes it off again. Every statement returns 0 or the
// runtime error number it raises; the caller raises it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dosrt/adapter.h"
#include "dosrt/console.h"
#include "dosrt/graphics_state.h"
#include "engine/platform.h"
#include "host/bgi/graphics.h"

namespace qv::dosrt {

class DosGraphics final : public GraphicsCells, public PixelText {
 public:
  DosGraphics(Console& console, Adapter adapter);

  int Screen(int mode);
  // COLOR: opcode 22 ([with_background] false) keeps the background.
  int Color(int foreground, int background, bool with_background);
  int Palette(int attribute, double colour);
  int Line(engine::Args a);
  int Circle(engine::Args a);
  int Paint(engine::Args a);
  int Pset(engine::Args a, bool preset);
  // [element]: the array's bytes from the element on; [numeric]: it is an element of a
  // single, integer or long array.
  int Get(engine::Args a, std::span<uint8_t> element, bool numeric);
  int Put(engine::Args a, std::span<const uint8_t> element, bool numeric);
  double Point(engine::Args a) const;
  // CREATEFONT slot, height, width, (eleven numbers, the last the pitch), face$.
  int CreateFont(engine::Args a);
  int SelectFont(int slot);
  // LOADBITMAP and STOREBITMAP with the file's host path (dos_bitmap_files.cc).
  int LoadBitmap(const std::string& path, engine::Args a);
  int StoreBitmap(const std::string& path, engine::Args a);
  // What a dialog keeps of the console's font while it draws in the control text style: the
  // slot, the cell size it gave and the library's text settings.
  struct FontSelection {
    int slot = 0, cell_width = 8, cell_height = 8;
    host::bgi::TextSettings text;
  };
  FontSelection SaveFontSelection() const;
  // The control text style: the default font 8 pixels wide and the mode's cell high, as
  // SCREEN leaves it in slot 0; the cell size becomes that of the style.
  void SelectControlTextStyle();
  void RestoreFontSelection(const FontSelection& saved);
  // FONT(n), DLEN(s$): the metrics of the current text style.
  double Font(int n) const;
  int TextWidth(std::string_view text) const;
  // INPUT's cursor in a graphics mode: the cell at the cursor saved and put back inverted,
  // then the saved cell put back and the graphics position where it was. Nothing in text mode.
  void ShowInputCursor();
  void HideInputCursor();
  // The tear-down: back to text mode if a graphics mode is active.
  void Leave();

  // PixelText
  void PixelPutChar(uint8_t ch) override;
  int PixelX() const override { return bgi_.X(); }
  int PixelY() const override { return bgi_.Y(); }
  int PixelCellWidth() const override { return state_.cell_width; }
  int PixelCellHeight() const override { return state_.cell_height; }
  void PixelMoveTo(int x, int y) override { bgi_.MoveTo(x, y); }
  void PixelStep(int cells) override;
  void PixelClear() override;

  // GraphicsCells
  void DrawCell(int row, int column, uint8_t ch, uint8_t attribute) override;
  void ScrollCells(host::bios::CellWindow window, int lines) override;
  void ClearScreen() override;

  const GraphicsState& state() const { return state_; }
  GraphicsState& state() { return state_; }
  const host::bgi::Graphics& library() const { return bgi_; }
  host::bgi::Graphics& library() { return bgi_; }

 private:
  // A program's point on the screen.
  int X(int x) const { return x + console_.offsets().window_x; }
  int Y(int y) const {
    return y + console_.offsets().menu_bar_height + console_.offsets().window_y;
  }
  void FillPaletteTable();
  // The library's text style scaled so that "m" is [width] wide and "A" [height] high.
  void ScaleTextStyle(int font, int width, int height);
  // [left, right) x [top, bottom) in [colour]; the program's fill stays.
  void FillPixels(int left, int top, int right, int bottom, int colour);
  // Scrolls the pixel-mode text up by a cell once a line break would leave the scroll area.
  void PixelLineBreak();
  void EnterText();
  int EnterGraphics(int mode, const ScreenModeChoice& choice);

  Console& console_;
  host::bgi::Graphics bgi_;
  // Where each character of the pixel-mode run being written began, the run's next index,
  // and where its last character ended.
  std::vector<int> run_starts_;
  size_t run_at_ = 0;
  int run_end_x_ = -1, run_end_y_ = -1;
  std::vector<uint8_t> under_cursor_;
  std::vector<uint8_t> move_buffer_;  // the band a scroll moves  // the cell ShowInputCursor inverted, empty when none
  int cursor_x_ = 0, cursor_y_ = 0, saved_x_ = 0, saved_y_ = 0;
  GraphicsState state_;
};

}  // namespace qv::dosrt
