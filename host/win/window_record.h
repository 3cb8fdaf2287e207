// What the desktop keeps for each window class and window. Internal to host/win: the runtimes
// reach windows only through the Desktop's calls, presenters through TopLevelView.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/raster/rect.h"
#include "host/raster/surface.h"
#include "host/win/menu.h"
#include "host/win/messages.h"

namespace qv::host::win {

class Desktop;

// A window procedure: what a window does with a message. Messages it does not handle go to
// Desktop::DefWindowProc.
using WndProc = std::function<LResult(Desktop&, Hwnd, uint32_t message, WParam, LParam)>;

struct WindowClass {
  std::string name;    // compared without case, as the window system did
  uint32_t style = 0;  // CS_ bits
  WndProc proc;
  bool has_background = true;      // false: WM_ERASEBKGND leaves the pixels as they are
  uint32_t background = 0xFFFFFF;  // XRGB of the background brush
  // A 32 x 32 icon of XRGB pixels (row-major); empty for the standard application icon.
  std::vector<uint32_t> icon;
};

struct WindowRecord {
  Hwnd hwnd = 0;
  std::shared_ptr<const WindowClass> cls;
  std::string title;
  uint32_t style = 0;
  Hwnd parent = 0;    // 0 for a top-level window
  Hwnd owner = 0;     // pop-ups: the window they belong to
  WParam id = 0;      // child id
  raster::Rect rect;  // window rectangle: screen coordinates, or the parent's client's
  bool visible = false;
  bool minimized = false;
  bool enabled = true;
  bool destroying = false;
  std::optional<Menu> menu;         // menu bar (top-level windows)
  std::optional<Menu> system_menu;  // made on first GetSystemMenu
  std::vector<Hwnd> children;       // bottom to top
  raster::Rect update;              // invalid part of the client area (bounding rectangle)
  bool erase_pending = false;
  bool painting = false;
  // Top-level windows only: the pixels of the whole window, frame included.
  raster::RgbSurface surface;
  uint64_t revision = 0;
  // What the window's class keeps for it (a control's state); freed with the window.
  std::shared_ptr<void> data;
};

bool CanActivate(const WindowRecord& w);

}  // namespace qv::host::win
