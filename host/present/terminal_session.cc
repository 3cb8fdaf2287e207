#include "host/present/terminal_session.h"

#include <signal.h>

#include <cstdio>

#include "host/present/sdl_display.h"

namespace qv::host::present {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kServiceInterval = std::chrono::milliseconds(20);
constexpr auto kFrameInterval = std::chrono::milliseconds(30);
// The text cursor blinks as a VGA's does, about four times a second.
constexpr int kCursorBlinkMs = 267;

// The BIOS cursor of the text screen drawn into its picture: the scan lines of its shape
// (counted in 8 lines a cell), inverted, while the blink shows it.
void DrawTextCursor(raster::RgbSurface& picture, const bios::TextScreen& screen) {
  if (!screen.cursor_visible()) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      Clock::now().time_since_epoch()).count();
  if ((ms / kCursorBlinkMs) % 2 != 0) return;
  const bios::CursorPosition at = screen.GetCursor();
  if (at.row >= bios::kScreenRows || at.column >= bios::kScreenColumns) return;
  const int cw = picture.width() / bios::kScreenColumns, ch = picture.height() / bios::kScreenRows;
  const int start = screen.cursor_start() & 0x1F, end = screen.cursor_end() & 0x1F;
  if (start > end || start > 7) return;
  for (int y = start * ch / 8; y < std::min(end + 1, 8) * ch / 8; ++y)
    for (int x = 0; x < cw; ++x) {
      const int px = at.column * cw + x, py = at.row * ch + y;
      picture.Set(px, py, picture.Get(px, py) ^ 0xFFFFFFu);
    }
}

}  // namespace

bool TerminalSession::Open(const bios::TextScreen& screen, bios::KeyboardBuffer& keyboard,
                           bool terminal, bool window) {
  keyboard_ = &keyboard;
  screen_ = &screen;
  if (terminal) {
    TerminalDevices devices{&screen, &keyboard, &mouse_, nullptr, nullptr};
    // The terminal shows a graphics mode itself only while no window shows it.
    devices.graphics_picture = [this]() -> std::optional<raster::RgbSurface> {
      if (window_ != nullptr || !picture_ || !Graphics()) return std::nullopt;
      return picture_();
    };
    presenter_.Open(std::move(devices));
  }
  if (window) {
    window_always_ = true;
    // Without a terminal, Ctrl-C in the shell that started it, SIGTERM and SIGHUP still end
    // the program through its tear-down.
    if (OpenWindow() && !presenter_.is_open()) InstallTerminalSignals("");
  }
  return active();
}

void TerminalSession::SetPicture(std::function<raster::RgbSurface()> picture,
                                 std::function<bool()> graphics) {
  picture_ = std::move(picture);
  graphics_ = std::move(graphics);
}

bool TerminalSession::OpenWindow() {
  if (window_ != nullptr) return true;
  if (window_failed_ || !picture_ || !WindowDisplayAvailable()) return false;
  std::string error;
  window_ = SdlScreenWindow::Open(window_title_, *keyboard_, mouse_, &error);
  if (window_ == nullptr) {
    window_failed_ = true;
    // Said once; the screen stays where it is (in the terminal, in half blocks).
    std::fprintf(stderr, "qvdos: the screen cannot be shown in a window: %s\n", error.c_str());
    return false;
  }
  ServiceWindow(true);
  return true;
}

void TerminalSession::ServiceWindow(bool forced) {
  calls_ = 0;
  const Clock::time_point now = Clock::now();
  if (!forced && now - last_service_ < kServiceInterval) return;
  last_service_ = now;
  const bool graphics = Graphics();
  if (window_ == nullptr && graphics && !window_always_ && presenter_.is_open()) OpenWindow();
  if (window_ != nullptr && !graphics && !window_always_) {
    window_.reset();  // back to the terminal's text screen
    mouse_.SetScreenSize(bios::MouseDriver::kWidthPx, bios::MouseDriver::kHeightPx);
    presenter_.Refresh();
  }
  if (window_ == nullptr) return;
  if (window_->Pump(0) && window_->close_requested()) closed_ = true;
  if (!forced && now - last_show_ < kFrameInterval) return;
  last_show_ = now;
  raster::RgbSurface picture = picture_();
  if (graphics) {
    mouse_.SetScreenSize(picture.width(), picture.height());
  } else {
    mouse_.SetScreenSize(bios::MouseDriver::kWidthPx, bios::MouseDriver::kHeightPx);
    DrawTextCursor(picture, *screen_);
  }
  window_->Show(picture, mouse_.screen_width(), mouse_.screen_height());
}

void TerminalSession::Refresh() {
  presenter_.Refresh();
  ServiceWindow(true);
}

bool TerminalSession::InputEnded() const {
  if (closed_ || BreakRequested()) return true;
  if (window_ != nullptr) return false;
  return !presenter_.is_open() || presenter_.input_ended();
}

void TerminalSession::WaitInput(int timeout_ms) {
  if (window_ == nullptr) {
    if (presenter_.is_open()) presenter_.WaitInput(timeout_ms);
    ServiceWindow(true);  // a mode change while waiting still moves the screen
    return;
  }
  // The window's events and the terminal's bytes are waited for in turns of a frame, so the
  // window keeps being shown (its cursor blinks) and both are heard.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    ServiceWindow(true);
    const int before = keyboard_->count();
    int slice = 20;
    if (timeout_ms >= 0) {
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return;
      slice = std::min<int>(slice, static_cast<int>(left));
    }
    if (window_ == nullptr) return;
    bool input = window_->Pump(slice);
    if (window_->close_requested()) closed_ = true;
    if (presenter_.is_open()) input = presenter_.WaitInput(0) || input;
    if (input || closed_ || BreakRequested() || keyboard_->count() != before) return;
  }
}

bool TerminalSession::FillKeyboard(bool wait) {
  if (!active() || keyboard_ == nullptr) return false;
  if (!wait) {
    presenter_.Service();
    ServiceWindow();
    return keyboard_->Peek().has_value();
  }
  while (!keyboard_->Peek()) {
    if (InputEnded()) return false;
    WaitInput(-1);
  }
  return true;
}

bool TerminalSession::WaitKeyboard(int timeout_ms) {
  if (!active() || keyboard_ == nullptr) return false;
  if (!keyboard_->Peek()) WaitInput(timeout_ms);
  return keyboard_->Peek().has_value();
}

void TerminalSession::WaitForEnter() {
  while (FillKeyboard(true)) {
    std::optional<uint16_t> word = keyboard_->Take();
    if (word && (*word & 0xFF) == 13) return;
  }
}

void TerminalSession::Close() {
  window_.reset();
  presenter_.Close();
}

bool TerminalSession::ResetMouse(int* buttons) {
  bool present = mouse_.Reset(buttons) != 0;
  presenter_.EnableMouse(present);
  return present;
}

int TerminalSession::BreakStatus() { return BreakExitStatus(); }

}  // namespace qv::host::present
