// The output targets and the memory bitmaps: CREATEBITMAP, SELECTBITMAP (SELECTDISPLAY and
// SELECTPRINT too), COPYBITS and STRETCHBITS. The pixels are Graphics' (graphics.h); this file
// keeps what follows the target: the console state of each target and the repaint mode.
#include <cmath>

#include "host/raster/blit.h"
#include "winrt/window_platform.h"

namespace qv::winrt {

namespace raster = host::raster;

namespace {

// A raster operation argument is a 32-bit value; 0 asks for the plain copy.
uint8_t RopArgument(const engine::Arg& a) {
  const double v = std::isfinite(a.number) ? a.number : 0;
  const auto rop = static_cast<uint32_t>(static_cast<int64_t>(std::fmod(v, 4294967296.0)));
  return rop == 0 ? raster::kRopSrcCopy : raster::Rop3Code(rop);
}

}  // namespace

void WindowPlatform::CreateBitmap(engine::Args a) {
  EnsureWindow();
  const int n = a[0].Int();
  if (n != 1 && n != 2) {
    Raise(kErrBitmapNumber);
    return;
  }
  if (!graphics_.CreateBitmap(n, a[2].Int(), a[3].Int())) {
    Raise(kErrBitmapDc);
    return;
  }
  // A new memory bitmap has the default font until one is selected into it.
  target_fonts_[static_cast<size_t>(n)] = 0;
  // A bitmap made while it is the target starts where the console is now.
  if (graphics_.target() != n) saved_states_[static_cast<size_t>(n)] = console_.SaveState();
}

void WindowPlatform::SelectBitmap(engine::Args a) {
  EnsureWindow();
  const int n = a[0].Int();
  if (n < 0 || n > 3 || !graphics_.HasTarget(n)) {
    Raise(kErrNoTarget);
    return;
  }
  SelectTarget(n);
}

void WindowPlatform::SelectTarget(int n) {
  // What the console owes the display is drawn there before the output goes elsewhere.
  FlushDrawing();
  const int now = graphics_.target();
  if (now > 0) repaint_mode_ -= 10;
  saved_states_[static_cast<size_t>(now)] = console_.SaveState();
  graphics_.SetTarget(n);
  console_.LoadState(saved_states_[static_cast<size_t>(n)]);
  ApplyTargetFont();
  // Output to a memory bitmap or the printer leaves the display's text store alone.
  console_.SetStoreUsed(n == 0 && !InGraphicsMode());
  console_.SetOnPage(n == 3);
  if (n > 0) repaint_mode_ += 10;
}

void WindowPlatform::CopyBits(engine::Args a) {
  EnsureWindow();
  FlushDrawing();
  Raise(graphics_.CopyBits(a[0].Int(), a[1].Int(), a[2].Int(), a[3].Int(), a[4].Int(),
                           a[5].Int(), a[6].Int(), a[7].Int(), RopArgument(a[8])));
}

void WindowPlatform::StretchBits(engine::Args a) {
  EnsureWindow();
  FlushDrawing();
  // Arguments: source, sx, sy, destination width and height, destination, dx, dy, source
  // width and height, raster operation.
  Raise(graphics_.StretchBits(a[0].Int(), a[1].Int(), a[2].Int(), a[8].Int(), a[9].Int(),
                              a[5].Int(), a[6].Int(), a[7].Int(), a[3].Int(), a[4].Int(),
                              RopArgument(a[10])));
}

}  // namespace qv::winrt
