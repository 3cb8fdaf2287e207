// SOUND of the program window: the wait for a playing note keeps the window alive, and a
// close of the window during the wait ends the program at once.
#include "winrt/window_platform.h"

namespace qv::winrt {

void WindowPlatform::Sound(engine::Args a) {
  if (a.size() < 2) return;
  auto stop = [this] { return Poll() || (control_ != nullptr && control_->Stopped()); };
  if (!sound_.Sound(static_cast<int16_t>(a[0].Int()), static_cast<int16_t>(a[1].Int()), stop)) {
    throw engine::ProgramEnd{0};
  }
}

}  // namespace qv::winrt
