// The program window's graphics statements: SCREEN, COLOR, PALETTE, the figures, GET and PUT,
// POSITION, and the functions POINT, SYSTEM and DEVICE. The picture itself and the figures
// are Graphics' (graphics.h); this file ties them to the window: its size, font, caret,
// system menu, console geometry and repainting.
#include <algorithm>
#include <cmath>

#include "host/raster/blit.h"
#include "host/raster/font_set.h"
#include "host/raster/text.h"
#include "image/operands.h"
#include "winrt/device_caps.h"
#include "winrt/window_platform.h"

namespace qv::winrt {

namespace win = host::win;
namespace raster = host::raster;

namespace {

// The colour resolution and palette of the emulated display (SCREEN with more than 16 colours).
constexpr int kColourResolutionBits = 18;
constexpr int kBitsPerPixel = 8;

// What the program's SYSTEM(13) to SYSTEM(16) learn of the systems under it.
constexpr int kDosMajor = 5, kDosMinor = 0;
constexpr int kWindowsMajor = 3, kWindowsMinor = 10;

bool IsNumericElement(const engine::Arg& a) {
  const uint8_t k = image::GlobalKind(a.ref.kind);
  return !a.is_string && a.ref.valid() &&
         (k == image::kIntElem || k == image::kLongElem || k == image::kSingleElem);
}

}  // namespace

void WindowPlatform::Raise(int number) {
  if (number != 0 && control_ != nullptr) control_->RaiseError(number);
}

void WindowPlatform::SetConsoleColours() {
  console_.SetAttribute(
      static_cast<uint16_t>(graphics_.foreground | (graphics_.background << 8)));
}

// --- SCREEN --------------------------------------------------------------------------------

void WindowPlatform::Screen(engine::Args a) {
  EnsureWindow();
  const int mode = a[0].Int();
  const ScreenModeInfo* info = FindScreenMode(mode);
  if (info == nullptr) {
    Raise(kErrScreenMode);  // nothing has changed
    return;
  }
  // The picture about to change is the display's: the output returns to it first.
  if (Redirected()) SelectTarget(0);
  // The mode is the program window's: output returns to it, and the user windows get pictures
  // of the new mode when next selected.
  SelectWindowSlot(0);
  for (size_t i = 1; i < slots_.size(); ++i) slots_[i].picture = Graphics::Picture{};
  DestroyAllControls();
  int colours = a[1].Int();
  if (colours == kNotGiven) colours = 0;
  if (colours >= 1 && colours <= 15) colours = 16;
  int flags = a[2].Int();
  if ((flags != 1 && flags != 4) || colours == 0) flags = 0;
  FlushDrawing();
  Graphics& g = graphics_;
  g.entry_flags = static_cast<uint32_t>(flags) << 24;
  g.highest_colour = 15;
  g.palette_value_mask = static_cast<uint32_t>(info->palette_value_mask);
  if (info->default_aspect != 0) g.default_aspect = info->default_aspect;
  if (mode == 1000) {
    g.equivalent_mode = EquivalentMode(window_px_height_);
    g.default_aspect = AspectOfEquivalent(g.equivalent_mode);
  }
  if (colours > 16) {
    g.palette_value_mask = (1u << std::max(kColourResolutionBits, 4)) - 1;
    int highest = kDisplayPaletteSize - 1;
    if (kBitsPerPixel > highest) highest = kBitsPerPixel - 1;
    highest = std::max(highest, 15);
    if (colours < highest) highest = colours - 1;
    g.highest_colour = highest;
  }
  if (repaint_mode_ == 1) g.DropBacking();
  ResetProgramFonts();
  if (mode == 0) {
    EnterTextMode(colours);
  } else {
    EnterGraphicsMode(*info, colours);
  }
}

void WindowPlatform::EnterTextMode(int colours) {
  Graphics& g = graphics_;
  const bool was_graphics = g.screen_mode != 0;
  g.line_doubling = 0;
  if (was_graphics) {
    g.SetProgramPalette(std::nullopt);
    g.palette_request = colours;
    g.screen_mode = 0;
    if (colours != 0) g.SetProgramPalette(BuildProgramPalette(g.highest_colour, 0));
    g.DropPicture();
    AddFontCommands();
    // The text window gets its console font back (the private font of the graphics modes
    // drew 80 x 25 cells in 640 x 200 pixels; the console's cells are its own size).
    if (console_font_ != nullptr) SelectConsoleFont(console_font_);
  }
  g.screen_mode = 0;
  repaint_mode_ = 0;
  console_.SetPixelMode(0, 0);
  console_.SetStoreUsed(true);
  console_.SetScrollArea(1, 1, 80, 25);
  FlushDrawing();
  console_.SetDisplayRange(CellRect{1, 1, 80, 25});
  // The caret comes back as at start-up.
  caret_wanted_ = true;
  caret_shown_ = true;
  FitWindowToConsole();
  MakeCaret();
  RedrawDisplay();
}

void WindowPlatform::LoadPrivateFont(const ScreenModeInfo& info) {
  // Any fixed font 8 pixels wide of the private font's height serves; the console's own cell
  // fonts have them, stretched to the height asked for as the window system stretched a raster
  // font.
  const raster::CellFont* base = fonts_.Nearest(info.font_cell_rows);
  if (base == nullptr) base = &desktop_->SystemFixedFont();
  private_font_ = raster::ScaleFont(*base, 8, info.font_height);
  SelectConsoleFont(&*private_font_);
}

void WindowPlatform::EnterGraphicsMode(const ScreenModeInfo& info, int colours) {
  Graphics& g = graphics_;
  caret_wanted_ = false;
  if (caret_shown_) {
    desktop_->HideCaret(CurrentWindow());
    desktop_->DestroyCaret();
  }
  caret_shown_ = false;
  desktop_->GetSystemMenu(hwnd_, true);
  g.line_doubling = 0;
  if (info.font_height != 0) {
    LoadPrivateFont(info);
    if (info.line_doubling_on_tall_screens &&
        desktop_->screen_height() > kLineDoublingScreenHeight)
      g.line_doubling = 1;
    window_px_width_ = 80 * cell_width_;
    window_px_height_ = info.rows * cell_height_;
  }
  if (repaint_mode_ == 0) repaint_mode_ = 1;
  g.screen_mode = info.mode;
  g.SetProgramPalette(std::nullopt);
  g.palette_request = colours;
  if (colours != 0) g.SetProgramPalette(BuildProgramPalette(g.highest_colour, g.ColourMode()));
  g.background = g.Colour(0);
  g.foreground = g.Colour(7);
  SetConsoleColours();
  // The clear of CLS: the picture (and the backing bitmap) in colour number 0.
  g.NewPicture(window_px_width_, window_px_height_, repaint_mode_ == 1, g.Colour(0));
  if (!g.has_picture()) {
    ReportInitializationError(236);
    throw engine::ProgramEnd{236};
  }
  SizeWindowToPicture();
  console_.SetStoreUsed(false);
  if (info.mode == 1000) {
    // Pixel mode: the cursor and the scroll area in pixels of the window.
    console_.SetPixelMode(cell_width_, cell_height_);
    const CellRect pixels{0, 0, window_px_width_, window_px_height_};
    console_.SetScrollArea(pixels.left, pixels.top, pixels.right, pixels.bottom);
    FlushDrawing();  // what is pending is drawn where its cells were
    console_.SetDisplayRange(pixels);
  } else {
    console_.SetPixelMode(0, 0);
    const CellRect cells{1, 1, (window_px_width_ + 1) / cell_width_,
                         (window_px_height_ + 1) / cell_height_};
    console_.SetScrollArea(cells.left, cells.top, cells.right, cells.bottom);
    FlushDrawing();
    console_.SetDisplayRange(cells);
  }
  clearing_graphics_ = true;
  console_.Clear();
  clearing_graphics_ = false;
}

void WindowPlatform::SizeWindowToPicture() {
  FlushDrawing();
  const raster::Rect now = desktop_->GetWindowRect(hwnd_);
  PlaceWindow(now.left, now.top);
}

// --- the picture in the window -------------------------------------------------------------

raster::Rect WindowPlatform::CellPixels(int left, int top, int right, int bottom) const {
  // In pixel mode the console's places are pixels already, and a place is where a
  // character's cell begins.
  if (console_.pixel_mode()) {
    if (left == right && top == bottom)
      return raster::Rect::FromSize(left, top, cell_width_, cell_height_);
    return raster::Rect{left, top, right, bottom};
  }
  const CellRect d = console_.display_range();
  return raster::Rect{(left - d.left) * cell_width_, (top - d.top) * cell_height_,
                      (right - d.left + 1) * cell_width_, (bottom - d.top + 1) * cell_height_};
}

void WindowPlatform::DrawGraphicsCell(int row, int column, uint8_t ch, uint16_t attribute) {
  if (console_.pixel_mode() && TargetFont() != nullptr) {
    const char text[1] = {static_cast<char>(ch)};
    DrawTargetText(column, row, std::string_view(text, 1), attribute);
    return;
  }
  if (font_ == nullptr) return;
  const raster::Rect r = CellPixels(column, row, column, row);
  const auto fg = static_cast<uint8_t>(attribute & 0xFF);
  const auto bg = static_cast<uint8_t>(attribute >> 8);
  graphics_.DrawOnAll(r, [&](raster::IndexedSurface& s) {
    raster::DrawGlyph(s, r.left, r.top, ch, *font_, fg, bg);
  });
}

void WindowPlatform::BlankGraphicsCells(int left, int top, int right, int bottom) {
  graphics_.Fill(CellPixels(left, top, right, bottom),
                 static_cast<uint8_t>(console_.attribute() >> 8));
}

void WindowPlatform::ScrollGraphics(const CellRect& a) {
  // The window and the backing bitmap move the same pixels, those of the scroll area, so
  // that a repaint shows what the window showed (figures below a smaller scroll area stay).
  const raster::Rect area = CellPixels(a.left, a.top, a.right, a.bottom);
  const auto bg = static_cast<uint8_t>(console_.attribute() >> 8);
  graphics_.DrawOnAll(area, [&](raster::IndexedSurface& s) {
    raster::ScrollRect(s, area, 0, -cell_height_, bg);
  });
}

void WindowPlatform::PresentGraphics() {
  const bool palette_changed = graphics_.TakePaletteChanged();
  if (!InGraphicsMode()) {
    // Text in palette colours shows the new colours too.
    if (palette_changed && window_ready_)
      for (int r = 1; r <= kLastStoreRow; ++r) pending_.Mark(r, 1, kLastStoreColumn);
    return;
  }
  raster::Rect r = graphics_.TakeDirty();
  if (palette_changed) r = graphics_.window_pixels().Bounds();
  if (r.IsEmpty() || !dc_) return;
  dc_->BitBlt(r.left, r.top, graphics_.window_pixels(), r, graphics_.palette());
}

// --- INPUT in a graphics window --------------------------------------------------------------

int WindowPlatform::WaitKeyWithGraphicsCaret() {
  const bool show = has_focus_ && hwnd_ != 0;
  if (show) {
    const raster::Rect at = CellPixels(console_.cursor_column(), console_.cursor_row(),
                                       console_.cursor_column(), console_.cursor_row());
    FlushDrawing();
    desktop_->DestroyCaret();
    desktop_->CreateCaret(CurrentWindow(), 2, cell_height_, true);
    desktop_->SetCaretPos(at.left, at.top);
    desktop_->ShowCaret(CurrentWindow());
    caret_wanted_ = caret_shown_ = true;
  }
  struct HideAfter {
    WindowPlatform& p;
    bool active;
    ~HideAfter() {
      if (!active) return;
      p.desktop_->HideCaret(p.CurrentWindow());
      p.desktop_->DestroyCaret();
      p.caret_wanted_ = p.caret_shown_ = false;
    }
  } hide{*this, show};
  return WaitKey();
}

// --- COLOR and PALETTE ---------------------------------------------------------------------

void WindowPlatform::Color(int f, int b) {
  EnsureWindow();
  Graphics& g = graphics_;
  const bool f_given = f != kNotGiven, b_given = b != kNotGiven;
  switch (g.screen_mode) {
    case 0:
      // Blinking is not shown: the blinking colours are their steady ones.
      if (f_given) {
        while (f > 31) f -= 8;
        if (f > 15) f -= 16;
        g.foreground = g.Colour(f);
      }
      if (b_given) {
        while (b > 7) b -= 8;
        g.background = g.Colour(b);
      }
      break;
    case 8:
    case 9:
    case 12:
      if (f_given) {
        if (f > g.highest_colour) {
          Raise(kErrColourNumber);
          return;
        }
        g.foreground = g.Colour(f);
      }
      // The screen background is palette entry 0, which changes colour where it shows.
      if (b_given && g.screen_mode != 12 && g.has_program_palette())
        g.AnimateEntry(0, PaletteColour(b, g.screen_mode));
      break;
    case 1000:
      if (f_given) g.foreground = g.Colour(f);
      if (b_given) g.background = g.Colour(b);
      break;
    default: Raise(kErrColorMode); return;
  }
  SetConsoleColours();
  if (caret_shown_ && caret_wanted_) MakeCaret();
}

void WindowPlatform::Palette(engine::Args a) {
  EnsureWindow();
  Graphics& g = graphics_;
  if (g.palette_request == 0) {
    Raise(kErrNoPalette);
    return;
  }
  const int mode = g.ColourMode();
  raster::Rgb colour;
  if (g.screen_mode != 0 && (mode == 8 || mode == 9)) {
    colour = PaletteColour(a[1].Int(), mode);
  } else if (g.screen_mode != 0 && mode == 12) {
    // The colour is an RGB value: red in the low byte, then green, then blue.
    const double v = std::isfinite(a[1].number) ? a[1].number : 0;
    const auto rgb = static_cast<uint32_t>(static_cast<int64_t>(std::clamp(v, -2147483648.0, 4294967295.0)));
    colour = raster::Rgb{static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
                         static_cast<uint8_t>(rgb >> 16)};
  } else {
    return;
  }
  g.AnimateEntry(a[0].Int(), colour);
}

// --- figures -------------------------------------------------------------------------------

void WindowPlatform::Line(engine::Args a) {
  EnsureWindow();
  Raise(graphics_.Line(a));
}

void WindowPlatform::Circle(engine::Args a) {
  EnsureWindow();
  Raise(graphics_.Circle(a));
}

void WindowPlatform::Paint(engine::Args a) {
  EnsureWindow();
  Raise(graphics_.Paint(a));
}

void WindowPlatform::Pset(engine::Args a) {
  EnsureWindow();
  Raise(graphics_.Pset(a, false));
}

void WindowPlatform::Preset(engine::Args a) {
  EnsureWindow();
  Raise(graphics_.Pset(a, true));
}

void WindowPlatform::GetGraphics(engine::Args a) {
  EnsureWindow();
  const bool numeric = IsNumericElement(a[6]);
  std::span<uint8_t> bytes;
  if (numeric && control_ != nullptr) bytes = control_->ArrayBytesFrom(a[6].ref);
  Raise(graphics_.Get(a, bytes, numeric));
}

void WindowPlatform::PutGraphics(engine::Args a) {
  EnsureWindow();
  const bool numeric = IsNumericElement(a[3]);
  std::span<uint8_t> bytes;
  if (numeric && control_ != nullptr) bytes = control_->ArrayBytesFrom(a[3].ref);
  Raise(graphics_.Put(a, bytes, numeric));
}

double WindowPlatform::Point(engine::Args a) {
  EnsureWindow();
  if (InGraphicsMode()) return graphics_.Point(a);
  return a.size() < 2 ? graphics_.Point(a) : 0;
}

// --- POSITION ------------------------------------------------------------------------------

void WindowPlatform::Position(engine::Args a) {
  EnsureWindow();
  if (desktop_->IsIconic(hwnd_)) desktop_->ShowWindow(hwnd_, win::SW_RESTORE);
  if (graphics_.screen_mode < 1000) {
    Raise(kErrTextMode);
    return;
  }
  FlushDrawing();
  const int x = a[0].Int(), y = a[1].Int(), w = a[2].Int(), h = a[3].Int();
  const int flags = a[4].Int();
  // Flags of the program's own go to the window system as they are: of them, the window here
  // honours "do not size" (1) and "do not move" (2); the z-order stays as it is anyway.
  const bool move = x != kNotGiven && y != kNotGiven && (flags == kNotGiven || (flags & 2) == 0);
  const bool size = w != kNotGiven && h != kNotGiven && (flags == kNotGiven || (flags & 1) == 0);
  if (size) {
    window_px_width_ = std::clamp(w, 1, win::kMaxWindowSidePx);
    window_px_height_ = std::clamp(h, 1, win::kMaxWindowSidePx);
    const CellRect s = console_.scroll_area();
    console_.SetScrollArea(s.left, s.top, window_px_width_, window_px_height_);
  }
  const raster::Rect now = desktop_->GetWindowRect(hwnd_);
  PlaceWindow(move ? x : now.left, move ? y : now.top);
  // The old picture stays at the top-left of the new one, the rest in colour number 0.
  if (size) graphics_.ResizePicture(window_px_width_, window_px_height_, graphics_.Colour(0));
}

// --- SYSTEM and DEVICE ---------------------------------------------------------------------

double WindowPlatform::System(engine::Args a) {
  EnsureWindow();
  const Graphics& g = graphics_;
  const bool graphics = g.screen_mode != 0;
  const int d = g.line_doubling;
  switch (a.empty() ? 0 : a[0].Int()) {
    case 1: return graphics ? window_px_width_ : console_.display_range().right;
    case 2: return graphics ? window_px_height_ >> d : console_.display_range().bottom;
    case 3: return desktop_->screen_width();
    case 4: return desktop_->screen_height() >> d;
    case 5: return g.highest_colour;
    case 6: return g.palette_value_mask;
    case 7: return g.screen_mode;
    case 8: return moved_to_.x - win::kFrameWidth;
    case 9: return moved_to_.y - win::kMenuBarHeight - win::kFrameWidth;
    case 10: return sized_to_.x;
    case 11: return sized_to_.y;
    case 12: return has_focus_ ? 1 : 0;
    case 13: return kDosMajor;
    case 14: return kDosMinor;
    case 15: return kWindowsMajor;
    case 16: return kWindowsMinor;
    case 17: return kDisplayPaletteSize;
    case 18: return selected_slot_;
    default: return 0;
  }
}

double WindowPlatform::Device(engine::Args a) {
  const int n = a.empty() ? -1 : a[0].Int();
  // The output device's figures: a program that prints scales its drawing to the page.
  if (graphics_.target() == 3 && print_job_)
    return PrinterCapability(n, print_job_->paper.width_px, print_job_->paper.height_px,
                             host::print::kPrinterDpi);
  return DisplayCapability(n);
}

}  // namespace qv::winrt
