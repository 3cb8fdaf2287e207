// The DOS screen in an SDL window: the picture of the whole screen (text or graphics mode),
// enlarged by QV_SCALE, with the window's keys going into the BIOS keyboard buffer as BIOS
// words (sdl_bios_keys.h) and its mouse into the mouse driver.
//
// Pictures of 200 lines are shown with every row twice, as a VGA monitor shows those modes,
// so that every mode keeps the screen's proportions. The window takes the size of each
// picture it is given; a new mode resizes it, it is not made anew. The host's mouse pointer
// stands for the driver's pointer: shown over the window while the driver shows it. Closing
// the window is remembered (close_requested) for the runtime to end the program by.
//
// Knows nothing of Basic or of the runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/bios/keyboard.h"
#include "host/bios/mouse.h"
#include "host/raster/surface.h"

namespace qv::host::present {

class SdlScreenWindow {
 public:
  // Null when SDL's video cannot be started or the window cannot be made; [error] says why.
  static std::unique_ptr<SdlScreenWindow> Open(const std::string& title,
                                               bios::KeyboardBuffer& keyboard,
                                               bios::MouseDriver& mouse, std::string* error);
  ~SdlScreenWindow();
  SdlScreenWindow(const SdlScreenWindow&) = delete;
  SdlScreenWindow& operator=(const SdlScreenWindow&) = delete;

  // Shows [picture]; a picture equal to the one shown costs a comparison only. [mouse_w] x
  // [mouse_h] is the driver's virtual screen the window's pointer positions are scaled to.
  void Show(const raster::RgbSurface& picture, int mouse_w, int mouse_h);
  // Handles the window's events, waiting up to [wait_ms] for the first; true when a key, a
  // mouse report or the close came.
  bool Pump(int wait_ms);
  bool close_requested() const { return close_requested_; }
  // The window's height for a picture of [height] rows (rows doubled below 240), unscaled.
  static int ShownHeight(int height) { return height <= 240 ? height * 2 : height; }

 private:
  SdlScreenWindow(bios::KeyboardBuffer& keyboard, bios::MouseDriver& mouse, int scale)
      : keyboard_(keyboard), mouse_(mouse), scale_(scale) {}
  bool Handle(const void* event);
  void MovePointer(int window_x, int window_y);

  bios::KeyboardBuffer& keyboard_;
  bios::MouseDriver& mouse_;
  int scale_ = 1;
  void* window_ = nullptr;    // SDL_Window
  void* renderer_ = nullptr;  // SDL_Renderer
  void* texture_ = nullptr;   // SDL_Texture
  raster::RgbSurface shown_;
  int mouse_w_ = bios::MouseDriver::kWidthPx, mouse_h_ = bios::MouseDriver::kHeightPx;
  int cursor_shown_ = -1;  // the host pointer's state as last set
  bool suppress_text_ = false;
  bool button_changed_ = false;
  bool close_requested_ = false;
};

}  // namespace qv::host::present
