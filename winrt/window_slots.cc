// Window slots: up to nine child windows of the program window, each with what a window of its
// own has: its text store and console state, and in the graphics modes its own picture (the
// window's pixels, its backing bitmap, the graphics position in it). Output, graphics and the
// console go to the selected slot; the others keep what they showed and repaint from it, or, in
// repaint mode 2, have the program's paint handler run for them.
#include <algorithm>

#include "host/win/look.h"
#include "winrt/redraw_rows.h"
#include "winrt/window_platform.h"

namespace qv::winrt {

namespace win = host::win;
namespace raster = host::raster;

namespace {
constexpr int kErrWindowSlot = 1049;
constexpr int kErrSlotBitmap = 1050;

// No bitmap larger than the largest window is made: a window can never show more of it.
bool BitmapFits(int width_px, int height_px) {
  return width_px <= win::kMaxWindowSidePx && height_px <= win::kMaxWindowSidePx;
}
}  // namespace

win::Hwnd WindowPlatform::CurrentWindow() const {
  return selected_slot_ == 0 ? hwnd_ : slots_[static_cast<size_t>(selected_slot_)].window;
}

int WindowPlatform::SlotOfWindow(win::Hwnd hwnd) const {
  if (hwnd == 0) return -1;
  if (hwnd == hwnd_) return 0;
  for (size_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].window == hwnd) return static_cast<int>(i);
  return -1;
}

bool WindowPlatform::PaintsPending() const {
  if (hwnd_ == 0) return false;
  if (!desktop_->GetUpdateRect(hwnd_).IsEmpty()) return true;
  for (size_t i = 1; i < slots_.size(); ++i)
    if (slots_[i].window != 0 && !desktop_->GetUpdateRect(slots_[i].window).IsEmpty()) return true;
  return false;
}

Graphics::Picture WindowPlatform::NewSlotPicture(int width_px, int height_px, uint8_t fill) const {
  // A window of no size still has a pixel to draw on, so that the graphics statements always
  // find a picture in a graphics mode.
  Graphics::Picture p;
  p.window = raster::IndexedSurface(std::clamp(width_px, 1, win::kMaxWindowSidePx),
                                    std::clamp(height_px, 1, win::kMaxWindowSidePx), fill);
  if (repaint_mode_ % 10 == 1) p.backing = p.window;
  return p;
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
    // Pixel mode counts the console in pixels of the window, the cell modes in its cells.
    st.display = st.scroll =
        console_.pixel_mode()
            ? CellRect{0, 0, width, height}
            : CellRect{1, 1, std::max(1, (width + 1) / cell_width_),
                       std::max(1, (height + 1) / cell_height_)};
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
  if (!graphics_.IsText() && repaint_mode_ % 10 == 1 && !BitmapFits(width, height)) {
    // Without its backing bitmap the window could not keep its picture: it is not kept either,
    // and the slot stays free.
    desktop_->DestroyWindow(child);
    desktop_->UnregisterClass(cls.name);
    desktop_->UpdateWindow(hwnd_);
    Raise(kErrSlotBitmap);
    return;
  }
  slot.window = child;
  slot.console = st;
  slot.class_name = cls.name;
  slot.repaint = false;
  if (graphics_.IsText()) {
    const raster::Rect client = desktop_->GetClientRect(child);
    slot.px_width = client.Width();
    slot.px_height = client.Height();
    slot.picture = Graphics::Picture{};
  } else {
    slot.px_width = width;
    slot.px_height = height;
    slot.picture = NewSlotPicture(width, height, ground);
  }
  // The window colour fills it at once; it becomes the current background colour.
  win::DeviceContext dc(*desktop_, child);
  dc.FillRect(desktop_->GetClientRect(child), graphics_.palette().ToXrgb(ground));
  graphics_.background = ground;
  SetConsoleColours();
}

void WindowPlatform::SelectWindowSlot(int n) {
  EnsureWindow();
  // Output that goes to a memory bitmap or the printer stays there.
  if (n < 0 || n > 9 || n == selected_slot_ || console_.printer_mode() || Redirected()) return;
  if (n != 0 && slots_[static_cast<size_t>(n)].window == 0) return;
  FlushDrawing();
  if (caret_shown_) {
    desktop_->HideCaret(CurrentWindow());
    desktop_->DestroyCaret();
  }
  WindowSlot& old = slots_[static_cast<size_t>(selected_slot_)];
  WindowSlot& next = slots_[static_cast<size_t>(n)];
  old.console = console_.SaveSlotState();
  old.px_width = window_px_width_;
  old.px_height = window_px_height_;
  if (!graphics_.IsText()) {
    // A window made in another screen mode gets its picture in this one when first drawn on.
    if (next.picture.empty())
      next.picture = NewSlotPicture(next.px_width, next.px_height, graphics_.Colour(0));
    old.picture = graphics_.ExchangePicture(std::move(next.picture));
    next.picture = Graphics::Picture{};
  }
  selected_slot_ = n;
  console_.LoadSlotState(next.console);
  window_px_width_ = next.px_width;
  window_px_height_ = next.px_height;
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

void WindowPlatform::PaintSlotWindow(int i, const raster::Rect& area) {
  const WindowSlot& s = slots_[static_cast<size_t>(i)];
  win::DeviceContext dc(*desktop_, i == 0 ? hwnd_ : s.window);
  if (graphics_.IsText()) {
    if (font_ != nullptr) dc.SelectFont(font_);
    const CellRect d = s.console.display;
    RedrawRows(d.top, d.bottom, dc, d.left, d.right, s.console.store,
               CellGeometry{d, cell_width_, cell_height_}, graphics_.palette());
    return;
  }
  const raster::IndexedSurface& pixels = s.picture.backing ? *s.picture.backing : s.picture.window;
  const raster::Rect r = raster::Intersect(area, pixels.Bounds());
  if (!r.IsEmpty()) dc.BitBlt(r.left, r.top, pixels, r, graphics_.palette());
}

void WindowPlatform::MarkSlotForPaint(int slot) {
  slots_[static_cast<size_t>(slot)].repaint = true;
  if (paint_state_ == 0) paint_state_ = 1;
  EndQuietPolls();
}

void WindowPlatform::RunPaintHandler() {
  FlushDrawing();
  const SavedState saved = Save();
  const int saved_slot = selected_slot_;
  paint_state_ = 2;
  for (size_t i = 0; i < slots_.size(); ++i) {
    WindowSlot& s = slots_[i];
    if (!s.repaint) continue;
    s.repaint = false;
    if (i != 0 && s.window == 0) continue;
    SelectWindowSlot(static_cast<int>(i));
    if (selected_slot_ != static_cast<int>(i)) continue;  // output is redirected meanwhile
    // Each window painted is cleared to the background first; the handler draws it anew.
    FlushDrawing();
    const raster::Rect client = raster::Rect::FromSize(0, 0, window_px_width_, window_px_height_);
    if (InGraphicsMode()) {
      graphics_.Fill(client, graphics_.background);
    } else if (dc_) {
      dc_->FillRect(client,
                    graphics_.palette().ToXrgb(static_cast<uint8_t>(console_.attribute() >> 8)));
    }
    control_->RunEventHandler(static_cast<uint16_t>(paint_handler_));
  }
  SelectWindowSlot(saved_slot);
  Restore(saved, false);
  paint_state_ = 0;
  // The controls draw themselves again over what the handler painted.
  FlushDrawing();
  for (int i = 0; i < runtime::kMaxControls; ++i) {
    const ControlRecord& r = controls_.at(i);
    if (r.window == 0) continue;
    desktop_->InvalidateRect(r.window, nullptr, false);
    desktop_->UpdateWindow(r.window);
  }
}

}  // namespace qv::winrt
