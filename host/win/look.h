// The look of the window system of that era, drawn by us into 32-bit surfaces: the system
// colours, the frame metrics, and the drawing of frames with caption bar, system-menu box and
// minimise/maximise boxes, menu bars, pop-up menus and 3-D push buttons. Everything is a pure
// function of its arguments, so a picture of a window is the same on every machine; the desktop
// decides when to draw what, message boxes and later controls reuse the pieces.
//
// Frame layout of a top-level window with a sizing frame (outside in): a black line, two pixels
// of the border colour, a black line (kFrameWidth in all), then the caption bar (kCaptionHeight
// including the black line under it), then the menu bar when there is one, then the client area.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/raster/proportional_font.h"
#include "host/raster/rect.h"
#include "host/raster/surface.h"
#include "host/win/menu.h"
#include "host/win/messages.h"

namespace qv::host::win {

using raster::Rect;
using raster::RgbSurface;

// --- system colours (the standard scheme) --------------------------------------------------
inline constexpr uint32_t kColourBlack = 0x000000;
inline constexpr uint32_t kColourWhite = 0xFFFFFF;
inline constexpr uint32_t kColourWindowFrame = 0x000000;
inline constexpr uint32_t kColourActiveBorder = 0xC0C0C0;
inline constexpr uint32_t kColourInactiveBorder = 0xC0C0C0;
inline constexpr uint32_t kColourActiveCaption = 0x000080;
inline constexpr uint32_t kColourInactiveCaption = 0xFFFFFF;
inline constexpr uint32_t kColourCaptionText = 0xFFFFFF;
inline constexpr uint32_t kColourInactiveCaptionText = 0x000000;
inline constexpr uint32_t kColourButtonFace = 0xC0C0C0;
inline constexpr uint32_t kColourButtonShadow = 0x808080;
inline constexpr uint32_t kColourButtonHighlight = 0xFFFFFF;
inline constexpr uint32_t kColourButtonText = 0x000000;
inline constexpr uint32_t kColourGrayText = 0x808080;
inline constexpr uint32_t kColourMenu = 0xFFFFFF;
inline constexpr uint32_t kColourMenuText = 0x000000;
inline constexpr uint32_t kColourHighlight = 0x000080;
inline constexpr uint32_t kColourHighlightText = 0xFFFFFF;
inline constexpr uint32_t kColourWindow = 0xFFFFFF;
inline constexpr uint32_t kColourWindowText = 0x000000;
inline constexpr uint32_t kColourDesktop = 0x008080;

// --- metrics (a VGA screen) ----------------------------------------------------------------
inline constexpr int kScreenWidthPx = 640;
inline constexpr int kScreenHeightPx = 480;
// No window side grows beyond this, whatever a program asks for: a window's pixels are memory
// of ours (64 MB at this size), and the screens of that era were far smaller.
inline constexpr int kMaxWindowSidePx = 4096;
inline constexpr int kFrameWidth = 4;        // sizing frame, each side
inline constexpr int kDialogFrameWidth = 4;  // the frame of dialogs and message boxes
inline constexpr int kBorderWidth = 1;       // a WS_BORDER line
inline constexpr int kCaptionHeight = 20;    // caption bar with the line under it
inline constexpr int kMenuBarHeight = 18;    // menu bar with the line under it
inline constexpr int kCaptionBoxWidth = 19;  // system-menu, minimise and maximise boxes
inline constexpr int kMenuItemHeight = 18;   // one line of a pop-up menu
inline constexpr int kMenuSeparatorHeight = 8;
inline constexpr int kMenuCheckWidth = 16;  // left margin of pop-up items (check marks)
inline constexpr int kCaretBlinkMs = 530;   // how often a presenter toggles the caret

// How far the client area lies inside the window rectangle on each side.
struct Insets {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
Insets NonClientInsets(uint32_t style, bool has_menu_bar);

// The parts of the non-client area, in window coordinates (0,0 = the window's top-left).
// Empty rectangles for parts the style does not have.
struct FrameParts {
  Rect caption;  // the whole bar, boxes included, without the line under it
  Rect system_box;
  Rect minimize_box;
  Rect maximize_box;
  Rect title;     // where the caption text is centred
  Rect menu_bar;  // without the line under it
  Rect client;
};
FrameParts LayOutFrame(uint32_t style, bool has_menu_bar, int width_px, int height_px);

// What a point of the window is, for mouse clicks (window coordinates).
enum class HitArea {
  kNowhere,
  kClient,
  kCaption,
  kSystemBox,
  kMinimizeBox,
  kMaximizeBox,
  kMenuBar,
  kFrame
};
HitArea HitTestFrame(const FrameParts& parts, int width_px, int height_px, int x, int y);

// Draws the whole non-client area of a window into `surface` (the window's own, of the window's
// size): frame, caption with `title`, boxes, and the menu bar's titles when `menu_bar` is given.
// `highlighted_title` marks a menu-bar title as open (-1: none).
void DrawFrame(RgbSurface& surface, uint32_t style, std::string_view title, bool active,
               const raster::ProportionalFont& font, const Menu* menu_bar = nullptr,
               int highlighted_title = -1);

// Text of a menu item with its mnemonic underlined; returns the x after it.
int DrawMenuLabel(RgbSurface& surface, int x, int y, std::string_view text,
                  const raster::ProportionalFont& font, uint32_t fg, uint32_t bg);

// The rectangles of the titles of a menu bar inside `bar` (window coordinates); empty rects
// for titles that do not fit.
std::vector<Rect> MenuBarTitleRects(const Menu& menu, const raster::ProportionalFont& font,
                                    const Rect& bar);

// A pop-up menu: its size, the rectangle of each item inside it, and its picture.
struct PopupLayout {
  int width_px = 0;
  int height_px = 0;
  std::vector<Rect> items;
};
PopupLayout LayOutPopup(const Menu& menu, const raster::ProportionalFont& font);
void DrawPopup(RgbSurface& surface, const Menu& menu, const PopupLayout& layout, int highlighted,
               const raster::ProportionalFont& font);

// A push button in `r`: black outline with its corners cut (two lines for the default button),
// grey face with white and dark-grey edges (sunken when pressed), the text centred, and a
// dotted focus rectangle around the text when focused.
struct ButtonState {
  bool pressed = false;
  bool is_default = false;
  bool focused = false;
  bool grayed = false;
};
void DrawPushButton(RgbSurface& surface, const Rect& r, std::string_view text,
                    const raster::ProportionalFont& font, const ButtonState& state);

// A raised 3-D edge: `light` on the top and left lines, `dark` on the bottom and right.
void DrawEdge(RgbSurface& surface, const Rect& r, uint32_t light, uint32_t dark);

}  // namespace qv::host::win
