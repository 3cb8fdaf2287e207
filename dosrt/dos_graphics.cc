#include "dosrt/dos_graphics.h"

#include <algorithm>
#include <cmath>

#include "dosrt/saved_style.h"
#include "runtime/palette_colours.h"

namespace qv::dosrt {

namespace bgi = host::bgi;

namespace {

// The library's default font is its 8 x 8 bitmap font: the text width of "m" is 8.
constexpr int kDefaultFontWidth = 8;
// CIRCLE's end angle when none is given: a whole turn as the runtime wrote it.
constexpr double kFullTurn = 6.2832;
constexpr double kNotGivenReal = 32001.0;

bool Given(const engine::Arg& a) {
  return !a.is_string && a.Int() != kNotGiven;
}

bool Step(const engine::Arg& a) {
  return a.number != 0;
}

// A real value as a pixel count, truncated; far-off values are held where nothing is drawn.
int Truncated(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -1.0e6, 1.0e6));
}

// A colour given for one statement: the drawing colour and a solid fill in it; the drawing
// colour it replaced comes back at the end of the statement (the fill stays).
class StatementColour {
 public:
  StatementColour(bgi::Graphics& g, const engine::Arg& colour) : g_(g), saved_(g.Colour()) {
    if (!Given(colour)) return;
    g_.SetColour(colour.Int());
    g_.SetFillStyle(bgi::kSolidFill, colour.Int());
  }
  ~StatementColour() { g_.SetColour(saved_); }
  StatementColour(const StatementColour&) = delete;
  StatementColour& operator=(const StatementColour&) = delete;

 private:
  bgi::Graphics& g_;
  int saved_;
};

// Degrees of a CIRCLE angle in radians: 180 a single, 3.1416 a double; the end angle is
// rounded up when the fraction dropped exceeds 0.49.
int Degrees(double radians, bool end) {
  const double d = static_cast<double>(static_cast<float>(radians) * 180.0f) / 3.1416;
  const int whole = Truncated(d);
  return end && d - whole > 0.49 ? whole + 1 : whole;
}

bgi::PutOp OpOfAction(int action) {
  switch (action) {
    case 0: return bgi::PutOp::kCopy;
    case 1: return bgi::PutOp::kNot;
    case 2: return bgi::PutOp::kAnd;
    case 3: return bgi::PutOp::kOr;
    default: return bgi::PutOp::kXor;
  }
}

}  // namespace

DosGraphics::DosGraphics(Console& console, Adapter adapter)
    : console_(console), bgi_(adapter.driver, adapter.highest_mode) {
  FillPaletteTable();
}

void DosGraphics::FillPaletteTable() {
  const int mode = state_.RuleMode();
  for (int n = 0; n < 16; ++n) {
    const int code = mode == 9 && n > 7 ? n + 48 : n;
    const host::raster::Rgb c = runtime::PaletteColour(code, mode);
    state_.palette_table[static_cast<size_t>(n)] = TableColour{c.b, c.g, c.r, 0};
  }
}

// --- SCREEN --------------------------------------------------------------------------------

int DosGraphics::Screen(int mode) {
  int driver = 0, highest = 0;
  bgi_.Detect(driver, highest);
  const std::optional<ScreenModeChoice> choice = ChooseScreenMode(mode, driver, highest);
  if (!choice) return kErrScreenMode;
  if (mode == 1000) {
    state_.equivalent_mode = choice->equivalent_mode;
    state_.default_aspect = choice->default_aspect;
    state_.highest_colour = choice->highest_colour;
    state_.palette_mask = choice->palette_mask;
  }
  if (mode == 0) {
    // Already in text mode, SCREEN 0 only redraws the menu bar (which the emulated windows
    // draw themselves).
    if (state_.graphics()) EnterText();
    FillPaletteTable();
    return 0;
  }
  if (driver < 0) return kErrScreenMode;
  return EnterGraphics(mode, *choice);
}

void DosGraphics::EnterText() {
  bgi_.Close();
  state_.screen_mode = 0;
  state_.highest_colour = 15;
  state_.palette_mask = 31;
  state_.width_px = 640;
  state_.height_px = 200;
  state_.cell_width = state_.cell_height = 8;
  ScreenOffsets& o = console_.offsets();
  o.menu_bar_rows = o.menu_bar ? 1 : 0;
  o.menu_bar_height = o.menu_bar ? state_.cell_height : 0;
  console_.EnterMode(0, CellRect{1, o.menu_bar_rows + 1, 80, 25}, CellRect{1, 1, 80, 25},
                     nullptr);
}

int DosGraphics::EnterGraphics(int mode, const ScreenModeChoice& choice) {
  if (bgi_.Init(choice.driver, choice.mode) != bgi::kOk) return kErrScreenMode;
  const bool vga_colours = mode == 12 || (mode == 1000 && choice.equivalent_mode == 12);
  // Colour number i becomes colour register i. The registers are loaded with the colours of
  // the palette table too: the adapter's power-on registers 8 to 15 hold the dim colours of
  // the 64, so without this COLOR 15 would not be white.
  if (vga_colours)
    for (int i = 0; i < 16; ++i) {
      bgi_.SetPalette(i, i);
      const host::raster::Rgb c = runtime::PaletteColour(i, 12);
      bgi_.SetRgbPalette(i, c.r / 4, c.g / 4, c.b / 4);
    }
  state_.default_aspect = choice.default_aspect;
  state_.highest_colour = choice.highest_colour;
  state_.palette_mask = choice.palette_mask;
  state_.cell_width = kDefaultFontWidth;
  state_.width_px = bgi_.MaxX() + 1;
  state_.height_px = bgi_.MaxY() + 1;
  state_.cell_height = state_.height_px < 340 ? 8 : state_.height_px < 470 ? 14 : 16;
  ScreenOffsets& o = console_.offsets();
  o.menu_bar_rows = o.menu_bar ? 1 : 0;
  o.menu_bar_height = o.menu_bar ? state_.cell_height : 0;
  const int w = state_.width_px, h = state_.height_px;
  if (mode == 1000) {
    const CellRect scroll{0, o.menu_bar_height, w, h};
    console_.EnterMode(mode, scroll, CellRect{0, 0, w, scroll.bottom}, nullptr, this);
  } else {
    const CellRect area{1, o.menu_bar_rows + 1, (w + 1) / state_.cell_width,
                        (h + 1) / state_.cell_height};
    console_.EnterMode(mode, area, area, this);
  }
  // Console text: the default font, 8 pixels wide and a cell high.
  ScaleTextStyle(0, 8, state_.cell_height);
  state_.fonts[0] = FontSlot{state_.cell_height, 8, 0, 1, {}};
  state_.font_slot = 0;
  state_.screen_mode = mode;
  FillPaletteTable();
  if (mode == 1000) bgi_.MoveTo(0, o.menu_bar_height);
  return 0;
}

void DosGraphics::Leave() {
  if (bgi_.active()) bgi_.Close();
}

// --- COLOR and PALETTE -----------------------------------------------------------------------

int DosGraphics::Color(int foreground, int background, bool with_background) {
  console_.SetColors(foreground, background);
  const int mode = state_.RuleMode();
  switch (state_.screen_mode == 0 ? 0 : mode) {
    case 0: return 0;
    case 8:
    case 9:
      if (foreground > static_cast<int>(state_.highest_colour) || foreground < 0)
        return kErrColourNumber;
      if (with_background) bgi_.SetBkColour(background);
      break;
    case 12: break;
    default: return kErrColorMode;
  }
  bgi_.SetColour(foreground);
  bgi_.SetFillStyle(bgi::kSolidFill, foreground);
  return 0;
}

int DosGraphics::Palette(int attribute, double colour) {
  if (attribute < 0 || attribute > 15) return 0;
  const int mode = state_.RuleMode();
  TableColour& entry = state_.palette_table[static_cast<size_t>(attribute)];
  if (state_.graphics() && mode == 12) {
    const double v = std::isfinite(colour) ? colour : 0;
    const auto rgb =
        static_cast<uint32_t>(static_cast<int64_t>(std::clamp(v, -2147483648.0, 4294967295.0)));
    const auto red = static_cast<uint8_t>(rgb), green = static_cast<uint8_t>(rgb >> 8),
               blue = static_cast<uint8_t>(rgb >> 16);
    entry = TableColour{blue, green, red, 0};
    bgi_.SetRgbPalette(attribute, red / 4, green / 4, blue / 4);
    return 0;
  }
  if (state_.graphics() && (mode == 8 || mode == 9))
    bgi_.SetPalette(attribute, Truncated(colour) & 63);
  const int code = mode == 9 && attribute > 7 ? attribute + 48 : attribute;
  const host::raster::Rgb c = runtime::PaletteColour(code, mode);
  entry = TableColour{c.b, c.g, c.r, 0};
  return 0;
}

// --- figures ---------------------------------------------------------------------------------

int DosGraphics::Line(engine::Args a) {
  if (!state_.graphics()) return kErrTextMode;
  StatementColour colour(bgi_, a[6]);
  const bool step1 = Step(a[0]), step2 = Step(a[3]);
  const bool first_given = a[1].Int() != kNotGiven;
  const int x1 = a[1].Int(), y1 = a[2].Int(), x2 = a[4].Int(), y2 = a[5].Int();
  const int box = a[7].Int();
  if (box != 1 && box != 2) {
    if (step1) {
      bgi_.MoveRel(x1, y1);
    } else if (first_given) {
      bgi_.MoveTo(X(x1), Y(y1));
    }
    if (step2) {
      bgi_.LineRel(x2, y2);
    } else {
      bgi_.LineTo(X(x2), Y(y2));
    }
    return 0;
  }
  if (!step1 && !step2 && !first_given) {
    bgi_.LineTo(X(x2), Y(y2));
    return 0;
  }
  int cx1, cy1;
  if (step1) {
    bgi_.MoveRel(x1, y1);
    cx1 = bgi_.X(), cy1 = bgi_.Y();
  } else if (first_given) {
    cx1 = X(x1), cy1 = Y(y1);
    if (step2) bgi_.MoveTo(cx1, cy1);
  } else {
    cx1 = bgi_.X(), cy1 = bgi_.Y();
  }
  int cx2 = X(x2), cy2 = Y(y2);
  if (step2) {
    bgi_.MoveRel(x2, y2);
    cx2 = bgi_.X(), cy2 = bgi_.Y();
  }
  if (box == 1) {
    bgi_.Rectangle(cx1, cy1, cx2, cy2);
  } else {
    bgi_.SetFillStyle(bgi::kSolidFill, Given(a[6]) ? a[6].Int() : console_.foreground());
    bgi_.Bar(cx1, cy1, cx2, cy2);
  }
  bgi_.MoveTo(cx2, cy2);
  return 0;
}

int DosGraphics::Circle(engine::Args a) {
  if (!state_.graphics()) return kErrTextMode;
  StatementColour colour(bgi_, a[4]);
  int cx = X(a[1].Int()), cy = Y(a[2].Int());
  if (Step(a[0])) {
    bgi_.MoveRel(a[1].Int(), a[2].Int());
    cx = bgi_.X(), cy = bgi_.Y();
  }
  const double aspect = a[7].number == kNotGivenReal ? state_.default_aspect : a[7].number;
  const double r = a[3].number;
  int rx, ry;
  if (aspect < 1) {
    rx = Truncated(r);
    ry = Truncated(r * aspect);
  } else {
    rx = Truncated(r / aspect);
    ry = Truncated(r);
  }
  double start = a[5].number == kNotGivenReal ? 0 : a[5].number;
  double end = a[6].number == kNotGivenReal ? kFullTurn : a[6].number;
  const bool start_line = start < 0, end_line = end < 0;
  start = std::fabs(start);
  end = std::fabs(end);
  bgi_.Ellipse(cx, cy, Degrees(start, false), Degrees(end, true), rx, ry);
  const bgi::ArcCoords arc = bgi_.LastArc();
  if (start_line) bgi_.Line(arc.x_start, arc.y_start, cx, cy);
  if (end_line) bgi_.Line(arc.x_end, arc.y_end, cx, cy);
  bgi_.MoveTo(cx, cy);
  return 0;
}

int DosGraphics::Paint(engine::Args a) {
  if (!state_.graphics()) return kErrTextMode;
  const SavedStyle saved(bgi_);
  // The paint colour is the foreground when none is given, and the fill is made in it then
  // too: the library's fill would otherwise be whatever colour the last box or figure with a
  // colour of its own left there.
  const int paint = Given(a[3]) ? a[3].Int() : console_.foreground();
  bgi_.SetColour(paint);
  bgi_.SetFillPattern(bgi::FillPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, paint);
  const int border = Given(a[4]) ? a[4].Int() : paint;
  bgi_.FloodFill(X(a[1].Int()), Y(a[2].Int()), border);
  return 0;
}

int DosGraphics::Pset(engine::Args a, bool preset) {
  if (!state_.graphics()) return kErrTextMode;
  const int colour =
      Given(a[3]) ? a[3].Int() : preset ? console_.background() : console_.foreground();
  const int x = X(a[1].Int()), y = Y(a[2].Int());
  bgi_.PutPixel(x, y, colour);
  bgi_.MoveTo(x, y);
  return 0;
}

double DosGraphics::Point(engine::Args a) const {
  const ScreenOffsets& o = console_.offsets();
  if (a.size() < 2) {
    const int n = a.empty() ? 0 : a[0].Int();
    return n == 0 ? bgi_.X() - o.window_x : bgi_.Y() - o.menu_bar_height - o.window_y;
  }
  return bgi_.GetPixel(X(a[0].Int()), Y(a[1].Int()));
}

// --- GET and PUT -----------------------------------------------------------------------------

int DosGraphics::Get(engine::Args a, std::span<uint8_t> element, bool numeric) {
  if (!state_.graphics()) return kErrTextMode;
  if (!numeric) return kErrGetArray;
  int x1 = X(a[1].Int()), y1 = Y(a[2].Int());
  if (Step(a[0])) {
    bgi_.MoveRel(a[1].Int(), a[2].Int());
    x1 = bgi_.X(), y1 = bgi_.Y();
  }
  int x2 = X(a[4].Int()), y2 = Y(a[5].Int());
  if (Step(a[3])) x2 = x1 + a[4].Int(), y2 = y1 + a[5].Int();
  // The image never runs past the end of its array: an array too small for it is refused.
  if (!bgi_.GetImage(x1, y1, x2, y2, element)) return kErrGetArray;
  return 0;
}

int DosGraphics::Put(engine::Args a, std::span<const uint8_t> element, bool numeric) {
  if (!state_.graphics()) return kErrTextMode;
  if (!numeric) return kErrPutArray;
  int x = X(a[1].Int()), y = Y(a[2].Int());
  if (Step(a[0])) {
    bgi_.MoveRel(a[1].Int(), a[2].Int());
    x = bgi_.X(), y = bgi_.Y();
  }
  // An image that claims more than its array holds is refused, not read beyond it.
  if (!bgi_.PutImage(x, y, element, OpOfAction(a[4].Int()))) return kErrPutArray;
  return 0;
}

}  // namespace qv::dosrt
