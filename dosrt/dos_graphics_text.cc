// DosGraphics's text: the video BIOS's cells in the graphics cell modes, the console's text in
// pixel mode, the stroked fonts of CREATEFONT and SELECTFONT, their metrics, and INPUT's
// cursor in the graphics modes.
#include <algorithm>

#include "dosrt/cell_fonts.h"
#include "dosrt/dos_graphics.h"
#include "dosrt/saved_style.h"
#include "host/bgi/stroked_font.h"
#include "host/bgi/text_style.h"

namespace qv::dosrt {

namespace bgi = host::bgi;

// --- the BIOS's characters in the graphics cell modes ----------------------------------------

void DosGraphics::DrawCell(int row, int column, uint8_t ch, uint8_t attribute) {
  if (!bgi_.active()) return;
  const host::raster::CellFont& font = BiosCellFont(state_.cell_height);
  const int x0 = column * state_.cell_width, y0 = row * state_.cell_height;
  const int colour = attribute & 0x0F;
  const bool exclusive = (attribute & 0x80) != 0;
  for (int y = 0; y < state_.cell_height; ++y)
    for (int x = 0; x < state_.cell_width; ++x) {
      const bool on = font.Pixel(ch, x, y);
      if (exclusive) {
        if (on) bgi_.PutPixel(x0 + x, y0 + y, bgi_.GetPixel(x0 + x, y0 + y) ^ colour);
      } else {
        bgi_.PutPixel(x0 + x, y0 + y, on ? colour : 0);
      }
    }
}

void DosGraphics::ScrollCells(host::bios::CellWindow w, int lines) {
  if (!bgi_.active()) return;
  const int cw = state_.cell_width, chh = state_.cell_height;
  const int left = std::max(w.left, 0) * cw;
  const int right = std::min((w.right + 1) * cw, state_.width_px);
  const int top = std::max(w.top, 0) * chh;
  const int bottom = std::min((w.bottom + 1) * chh, state_.height_px);
  const int shift = lines <= 0 || lines * chh >= bottom - top ? bottom - top : lines * chh;
  if (left < right && top < bottom) bgi_.ScrollUp(left, top, right - 1, bottom - 1, shift, 0);
}

void DosGraphics::FillPixels(int left, int top, int right, int bottom, int colour) {
  if (left >= right || top >= bottom) return;
  const SavedStyle saved(bgi_);
  bgi_.SetFillStyle(bgi::kSolidFill, colour);
  bgi_.Bar(left, top, right - 1, bottom - 1);
}

void DosGraphics::ClearScreen() {
  bgi_.ClearDevice();
}

// --- text and fonts ----------------------------------------------------------------------------

void DosGraphics::ScaleTextStyle(int font, int width, int height) {
  // Measured at the user size 1 / 1 (the bitmap font's size 1, a stroked font's own size),
  // which the user factors then scale.
  bgi_.SetTextStyle(font, bgi::kHorizDir, bgi::kUserCharSize);
  bgi_.SetUserCharSize(1, 1, 1, 1);
  const int m = std::max(bgi_.TextWidth("m"), 1), a = std::max(bgi_.TextHeight("A"), 1);
  bgi_.SetUserCharSize(std::max(width, 1), m, std::max(height, 1), a);
  bgi_.SetTextJustify(bgi::kLeftText, bgi::kCenterText);
}

int DosGraphics::CreateFont(engine::Args a) {
  if (state_.screen_mode < 1000) return kErrTextMode;
  const int slot = a[0].Int();
  if (slot <= 0 || slot > kHighestFontSlot) return kErrFontSlot;
  const int height = a[1].Int();
  int width = a[2].Int();
  if (width == 0) width = height < 16 ? height * 2 / 3 : height / 2;
  FontSlot& f = state_.fonts[static_cast<size_t>(slot)];
  f.height = height;
  f.width = width;
  f.reserved = 0;
  f.pitch = a.size() >= 15 ? a[13].Int() : 0;
  f.face = a.size() >= 15 ? a[14].text.substr(0, 19) : std::string();
  return 0;
}

int DosGraphics::SelectFont(int slot) {
  if (slot < 0 || slot > kHighestFontSlot) return kErrFontSlot;
  const FontSlot& f = state_.fonts[static_cast<size_t>(slot)];
  if (f.height == 0) return kErrEmptyFontSlot;
  // Below pixel mode the BIOS draws the console's cells: their size stays the mode's.
  if (state_.screen_mode < 1000) return 0;
  // The library's font by the face name: a number names it, else the pitch chooses between
  // triplex (variable) and small (fixed).
  int font;
  const std::string& n = f.face;
  if (n == "1") {
    font = 1;
  } else if (n.starts_with("10")) {
    font = 10;
  } else if (!n.empty() && n[0] >= '2' && n[0] <= '9') {
    font = n[0] - '0';
  } else {
    font = f.pitch == 0 || f.pitch == 2 ? 1 : 2;
  }
  ScaleTextStyle(font, f.width, f.height);
  state_.font_slot = slot;
  state_.cell_height = std::max(bgi_.TextHeight("A"), 1);
  state_.cell_width = std::max(bgi_.TextWidth("m"), 1);
  return 0;
}

DosGraphics::FontSelection DosGraphics::SaveFontSelection() const {
  return FontSelection{state_.font_slot, state_.cell_width, state_.cell_height,
                       bgi_.text_settings()};
}

void DosGraphics::SelectControlTextStyle() {
  const FontSlot& standard = state_.fonts[0];
  ScaleTextStyle(bgi::kDefaultFont, standard.width, standard.height);
  state_.cell_width = standard.width;
  state_.cell_height = standard.height;
}

void DosGraphics::RestoreFontSelection(const FontSelection& saved) {
  RestoreTextSettings(bgi_, saved.text);
  state_.font_slot = saved.slot;
  state_.cell_width = saved.cell_width;
  state_.cell_height = saved.cell_height;
}

int DosGraphics::TextWidth(std::string_view text) const {
  // Below pixel mode the console's text is the BIOS's: a cell per character.
  if (state_.screen_mode < 1000) return static_cast<int>(text.size()) * state_.cell_width;
  return bgi_.TextWidth(text);
}

double DosGraphics::Font(int n) const {
  switch (n) {
    case 1: return state_.cell_height;
    case 6: return TextWidth("a");
    case 7: return TextWidth("M");
    default: return 0;
  }
}

// --- the console in pixel mode ------------------------------------------------------------------

void DosGraphics::PixelLineBreak() {
  const int chh = state_.cell_height;
  const CellRect area = console_.scroll_area();
  int y = bgi_.Y() + chh;
  if (area.bottom < y + 2 * chh) {
    // The band of text moves up a cell: every row from a cell down to the new line.
    const int right = std::min(area.right, state_.width_px);
    // Rows from a cell down to the new line move up a cell; the new line is in the background.
    const int band_bottom = std::min(y, state_.height_px);
    if (right > 0 && band_bottom > chh) bgi_.ScrollUp(0, 0, right - 1, band_bottom - 1, chh, 0);
    y -= chh;
    FillPixels(0, y, right, y + chh, console_.background());
  }
  bgi_.MoveTo(0, y);
}

void DosGraphics::PixelPutChar(uint8_t ch) {
  const CellRect area = console_.scroll_area();
  const int x = bgi_.X(), y = bgi_.Y();
  // A run of characters is one the console is still writing only where the last one ended;
  // a figure or a move in between starts another.
  if (x != run_end_x_ || y != run_end_y_) run_starts_.clear(), run_at_ = 0;
  switch (ch) {
    case 7: return;
    case 10:
    case 13:
      PixelLineBreak();
      run_starts_.clear(), run_at_ = 0;
      return;
    case 11: bgi_.MoveTo(area.left, area.top); return;
    case 29: PixelStep(-1); return;
    case 30:
    case 31: return;
    default: break;
  }
  const char glyph = static_cast<char>(ch == 28 ? ' ' : ch);
  const std::string_view text(&glyph, 1);
  // The cell in the background colour, then the character centred on it in the foreground;
  // the drawing colour and the fill are the program's again afterwards.
  const int advance = state_.fonts[static_cast<size_t>(state_.font_slot)].pitch == 1
                          ? state_.cell_width
                          : bgi_.TextWidth(text);
  {
    const SavedStyle saved(bgi_);
    FillPixels(x, y, x + std::max(advance, state_.cell_width), y + state_.cell_height,
               console_.background());
    bgi_.SetColour(console_.foreground());
    bgi_.OutTextXY(x, y + state_.cell_height / 2, text);
  }
  if (run_at_ < run_starts_.size())
    run_starts_[run_at_] = x;
  else
    run_starts_.push_back(x);
  ++run_at_;
  bgi_.MoveTo(x + advance, y);
  run_end_x_ = x + advance, run_end_y_ = y;
}

void DosGraphics::PixelStep(int cells) {
  // Along the run the console is writing, a step goes to where a character of it began, so
  // that the line editor's steps meet the characters of a font of varying widths; elsewhere
  // a step is a cell wide.
  const int x = bgi_.X(), y = bgi_.Y();
  if (x == run_end_x_ && y == run_end_y_) {
    if (cells < 0 && run_at_ > 0) {
      bgi_.MoveTo(run_starts_[--run_at_], y);
    } else if (cells > 0 && run_at_ + 1 < run_starts_.size()) {
      bgi_.MoveTo(run_starts_[++run_at_], y);
    }
    run_end_x_ = bgi_.X();
    return;
  }
  const CellRect area = console_.scroll_area();
  bgi_.MoveTo(std::clamp(x + cells * state_.cell_width, area.left, area.right), y);
}

void DosGraphics::ShowInputCursor() {
  under_cursor_.clear();
  if (!bgi_.active()) return;
  saved_x_ = bgi_.X(), saved_y_ = bgi_.Y();
  if (state_.screen_mode == 1000) {
    cursor_x_ = saved_x_, cursor_y_ = saved_y_;
  } else {
    const host::bios::CursorPosition at = console_.screen().GetCursor();
    cursor_x_ = at.column * state_.cell_width, cursor_y_ = at.row * state_.cell_height;
  }
  const int right = cursor_x_ + state_.cell_width - 1, bottom = cursor_y_ + state_.cell_height - 1;
  under_cursor_.resize(bgi_.ImageSize(cursor_x_, cursor_y_, right, bottom));
  if (!bgi_.GetImage(cursor_x_, cursor_y_, right, bottom, under_cursor_)) {
    under_cursor_.clear();
    return;
  }
  bgi_.PutImage(cursor_x_, cursor_y_, under_cursor_, bgi::PutOp::kNot);
}

void DosGraphics::HideInputCursor() {
  if (under_cursor_.empty() || !bgi_.active()) return;
  bgi_.PutImage(cursor_x_, cursor_y_, under_cursor_, bgi::PutOp::kCopy);
  under_cursor_.clear();
  bgi_.MoveTo(saved_x_, saved_y_);
}

void DosGraphics::PixelClear() {
  bgi_.ClearDevice();
  bgi_.MoveTo(0, console_.offsets().menu_bar_height);
}

}  // namespace qv::dosrt
