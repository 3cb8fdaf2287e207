// Window slots: up to nine child windows of the program window, each with its own text store and
// console state. Output goes to the selected slot's window; the others keep what they showed
// and repaint from it.
#include <algorithm>

#include "winrt/redraw_rows.h"
#include "winrt/window_platform.h"

namespace qv::winrt {

namespace win = host::win;
namespace raster = host::raster;

namespace {
constexpr int kErrWindowSlot = 1049;
}  // namespace

win::Hwnd WindowPlatform::CurrentWindow() const {
  return selected_slot_ == 0 ? hwnd_ : slots_[static_cast<size_t>(selected_slot_)].window;
}

void WindowPlatform::CreateWindow(engine::Args a) {
  EnsureWindow();
  const int n = a[0].Int();
  if (n < 1 || n > 9 || slots_[static_cast<size_t>(n)].window != 0) {
    Raise(kErrWindowSlot);
    return;
  }
  const int colour = a[3].Int();
  const int x = a[4].Int(), y = a[5].Int(), width = a[6].Int(), height = a[7].Int();
  WindowSlot& slot = slots_[static_cast<size_t>(n)];
  Console::SlotState st = console_.SaveSlotState();
  win::CreateParams p;
  if (graphics_.IsText()) {
    st.display = st.scroll = CellRect{1, 1, std::max(width, 1), std::max(height, 1)};
    p.x = (x - 1) * cell_width_ - 1;
    p.y = (y - 1) * cell_height_ - 1;
    p.width = width * cell_width_ + 2;
    p.height = height * cell_height_ + 2;
  } else {
    st.display = st.scroll =
        CellRect{1, 1, std::max(1, (width + 1) / cell_width_), std::max(1, (height + 1) / cell_height_)};
    p.x = x;
    p.y = y;
    p.width = width;
    p.height = height;
  }
  st.wrap = runtime::WrapState::kNone;
  const uint8_t ground = graphics_.Colour(colour);
  st.store = TextStore{};
  for (int r = st.display.top; r <= st.display.bottom; ++r)
    for (int c = st.display.left; c <= st.display.right; ++c)
      st.store.Set(r, c, ' ', static_cast<uint16_t>(ground << 8));

  win::WindowClass cls;
  cls.name = class_name_ + std::to_string(n);
  cls.proc = [this](win::Desktop&, win::Hwnd h, uint32_t m, win::WParam w, win::LParam l) {
    return WndProc(h, m, w, l);
  };
  cls.background = win::kColourWhite;
  desktop_->UnregisterClass(cls.name);
  if (!desktop_->RegisterClass(cls)) {
    Raise(kErrWindowSlot);
    return;
  }
  p.class_name = cls.name;
  p.style = win::WS_CHILD | win::WS_VISIBLE | win::WS_BORDER;
  p.parent = hwnd_;
  FlushDrawing();
  const win::Hwnd child = desktop_->CreateWindow(p);
  if (child == 0) {
    desktop_->UnregisterClass(cls.name);
    Raise(kErrWindowSlot);
    return;
  }
  slot.window = child;
  slot.console = st;
  slot.class_name = cls.name;
  const raster::Rect client = desktop_->GetClientRect(child);
  slot.px_width = client.Width();
  slot.px_height = client.Height();
  // The window colour fills it at once; it becomes the current background colour.
  win::DeviceContext dc(*desktop_, child);
  dc.FillRect(client, graphics_.palette().ToXrgb(ground));
  graphics_.background = ground;
  SetConsoleColours();
}

void WindowPlatform::SelectWindowSlot(int n) {
  EnsureWindow();
  if (n < 0 || n > 9 || n == selected_slot_ || console_.printer_mode()) return;
  if (n != 0 && slots_[static_cast<size_t>(n)].window == 0) return;
  FlushDrawing();
  if (caret_shown_) {
    desktop_->HideCaret(CurrentWindow());
    desktop_->DestroyCaret();
  }
  WindowSlot& old = slots_[static_cast<size_t>(selected_slot_)];
  old.console = console_.SaveSlotState();
  old.px_width = window_px_width_;
  old.px_height = window_px_height_;
  selected_slot_ = n;
  const WindowSlot& now = slots_[static_cast<size_t>(n)];
  console_.LoadSlotState(now.console);
  window_px_width_ = now.px_width;
  window_px_height_ = now.px_height;
  dc_.emplace(*desktop_, CurrentWindow());
  if (font_ != nullptr) dc_->SelectFont(font_);
  if (caret_shown_ && caret_wanted_) MakeCaret();
}

void WindowPlatform::DestroyWindow(engine::Args a) {
  const int n = a[0].Int();
  if (n < 1 || n > 9 || n == selected_slot_) return;
  WindowSlot& slot = slots_[static_cast<size_t>(n)];
  if (slot.window == 0) return;
  for (int i = 0; i < runtime::kMaxControls; ++i) {
    ControlRecord& r = controls_.at(i);
    if (r.kind != runtime::ControlKind::kFree && r.owner_slot == n) DestroyControl(r);
  }
  FlushDrawing();
  desktop_->DestroyWindow(slot.window);
  desktop_->UnregisterClass(slot.class_name);
  slot = WindowSlot{};
  desktop_->InvalidateRect(hwnd_, nullptr, true);
  desktop_->UpdateWindow(hwnd_);
  for (const WindowSlot& other : slots_)
    if (other.window != 0) desktop_->UpdateWindow(other.window);
}

bool WindowPlatform::PaintSlotWindow(win::Hwnd hwnd) {
  for (size_t i = 0; i < slots_.size(); ++i) {
    const WindowSlot& s = slots_[i];
    const win::Hwnd w = i == 0 ? hwnd_ : s.window;
    if (w != hwnd || static_cast<int>(i) == selected_slot_ || w == 0) continue;
    if (!graphics_.IsText()) return true;
    win::DeviceContext dc(*desktop_, hwnd);
    if (font_ != nullptr) dc.SelectFont(font_);
    const CellRect d = s.console.display;
    RedrawRows(d.top, d.bottom, dc, d.left, d.right, s.console.store,
               CellGeometry{d, cell_width_, cell_height_}, graphics_.palette());
    return true;
  }
  return false;
}

}  // namespace qv::winrt
