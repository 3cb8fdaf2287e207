// Controls, the menu bar and the mouse of the program window. A Basic program has no
// callbacks: a click on a control becomes the control's id in the keyboard queue, a menu pick
// the pending command INKEY$ reads, and the mouse is polled with MOUSEX, MOUSEY and MOUSEB.
// None of it reaches the program before MOUSEON.
#include <algorithm>
#include <cctype>

#include "host/win/button.h"
#include "host/win/dc.h"
#include "winrt/key_translation.h"
#include "winrt/window_platform.h"

namespace qv::winrt {

namespace win = host::win;
using runtime::ControlColour;
using runtime::ControlKind;
using runtime::kControlTextBytes;
using runtime::kMaxControls;
namespace raster = host::raster;

// Control positions and sizes are kept in these units: character cells in text mode, pixels
// otherwise. Multiplying by the unit gives window pixels.
int WindowPlatform::ControlUnitX() const {
  return graphics_.IsText() ? cell_width_ : 1;
}

// With line doubling of 1 a program line is two pixels high, so the unit is 2 in graphics modes.
int WindowPlatform::ControlUnitY() const {
  return graphics_.IsText() ? cell_height_ : (1 << graphics_.line_doubling);
}

// The record is filled in on the side and copied into the free slot only after MakeControlWindow
// has run; until then a lookup by id does not find it. With no slot free, error 1022 is raised and
// nothing is made.
void WindowPlatform::CButton(engine::Args a) {
  EnsureWindow();
  ControlRecord* r = controls_.FirstFree();
  if (r == nullptr) {
    Raise(1022);
    return;
  }
  const int kind = a[3].Int();
  ControlRecord rec;
  rec.text = a[0].text.substr(0, kControlTextBytes);
  rec.id = a[1].Int();
  // A kind word the compiler never makes is taken as a push button.
  rec.kind = (kind >= 1 && kind <= 4) ? static_cast<ControlKind>(kind) : ControlKind::kPush;
  // Program coordinates count from the display range's corner, records from 0. With a range
  // starting at column 1, column 10 is stored as 9, which at 8 pixels a cell is pixel 72. MouseX
  // does the reverse.
  const CellRect d = console_.display_range();
  rec.x = a[5].Int() - d.left;
  rec.y = a[6].Int() - d.top;
  if (graphics_.screen_mode >= 2 && graphics_.screen_mode <= 12) {
    rec.x += 1;
    rec.y += 1;
  }
  rec.width = a[7].Int();
  rec.height = a[8].Int();
  rec.foreground = a[9].Int();
  rec.background = a[10].Int();
  if (rec.foreground == rec.background) {
    // Equal colours would hide the caption: the console's own colours, the other way round.
    rec.foreground = static_cast<uint8_t>(console_.attribute() >> 8);
    // An attribute of 0x0107 gives foreground 1 and background 7.
    rec.background = static_cast<uint8_t>(console_.attribute() & 0xFF);
  }
  rec.owner_slot = selected_slot_;
  MakeControlWindow(rec, CurrentWindow());
  *r = rec;
  // The new button gets to paint itself before the program goes on.
  for (int i = 0; i < 5; ++i) {
    // By now the record is in the table, so DrawOwnerControl can find it when the paint message
    // arrives. Poll answering true here ends the program.
    poll_.ForceYield();
    if (Poll()) throw engine::ProgramEnd{0};
  }
}

// Used for new controls and for those made again at another cell size. Changes to the caption are
// made on a copy, so rec.text keeps the program's wording for the next time. A hot area gets no
// window: ControlMessage tests clicks against its record.
void WindowPlatform::MakeControlWindow(ControlRecord& rec, win::Hwnd parent) {
  if (rec.kind == ControlKind::kHotArea) return;
  const int system_height = desktop_->SystemFont().height();
  std::string caption = rec.text;
  if (cell_height_ < system_height)
    for (char& c : caption) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Short option captions are padded to the control's width: "Yes" in a width of 8 gets five
  // blanks. Longer ones are not cut.
  if (rec.kind == ControlKind::kOption && static_cast<int>(caption.size()) < rec.width)
    caption.resize(static_cast<size_t>(std::max(rec.width, 0)), ' ');
  // Owner drawing is for text mode only: option buttons, and one-row controls whose cells are too
  // low for the system font. With a system font 16 high, cells of 12 qualify and cells of 13 do
  // not.
  rec.owner_drawn = graphics_.IsText() && (rec.kind == ControlKind::kOption ||
                                           (rec.height == 1 && cell_height_ < system_height - 3));
  uint32_t style = win::WS_CHILD | win::WS_VISIBLE;
  if (rec.owner_drawn) {
    style |= win::BS_OWNERDRAW;
  } else if (rec.kind == ControlKind::kCheck) {
    style |= win::BS_CHECKBOX;
  } else if (rec.kind == ControlKind::kOption) {
    style |= win::BS_RADIOBUTTON;
  } else {
    style |= win::BS_PUSHBUTTON;
  }
  const int ux = ControlUnitX(), uy = ControlUnitY();
  int height_px = rec.height * uy;
  // Slightly low cells get one pixel more: with a system font 16 high, a one-row push button in
  // cells of 13 becomes 14 high, while cells of 14 are left as they are.
  if (rec.kind == ControlKind::kPush && !rec.owner_drawn && cell_height_ < system_height - 2)
    ++height_px;
  win::RegisterButtonClass(*desktop_);
  win::CreateParams p;
  p.class_name = win::kButtonClass;
  p.title = caption;
  p.style = style;
  p.x = rec.x * ux;
  p.y = rec.y * uy;
  p.width = rec.width * ux;
  p.height = height_px;
  p.parent = parent;
  // Only the low 16 bits travel with the window. ControlMessage and DrawOwnerControl read them
  // back as signed, so -5 goes out as 65531 and returns as -5.
  p.id = static_cast<win::WParam>(static_cast<uint16_t>(rec.id));
  FlushDrawing();
  rec.window = desktop_->CreateWindow(p);
  // The record stays usable without a window: the other methods test for 0 before they touch it.
  if (rec.window == 0) return;
  if (!rec.owner_drawn)
    win::SetButtonColours(*desktop_, rec.window, ControlColour(rec.foreground),
                          ControlColour(rec.background));
  // A window made again starts without its mark, so the state kept in the record is put back.
  if (rec.checkable() && rec.state != 0)
    desktop_->SendMessage(rec.window, win::BM_SETCHECK, static_cast<win::WParam>(rec.state), 0);
}

void WindowPlatform::RemakeControlWindows() {
  // At a new cell size every control is made again in the cells it was given.
  for (int i = 0; i < kMaxControls; ++i) {
    // Hot areas are skipped because they have no window; their hit test is given the current unit
    // sizes at each click.
    ControlRecord& r = controls_.at(i);
    if (r.kind == ControlKind::kFree || r.window == 0) continue;
    // The parent has to be read while the old window still exists.
    const win::Hwnd parent = desktop_->GetParent(r.window);
    FlushDrawing();
    desktop_->DestroyWindow(r.window);
    r.window = 0;
    MakeControlWindow(r, parent);
  }
}

void WindowPlatform::DestroyControl(ControlRecord& r) {
  if (r.window != 0) {
    FlushDrawing();
    desktop_->DestroyWindow(r.window);
  }
  // Reset last, since the window handle is needed above. The blank record also drops the id and
  // the check state.
  r = ControlRecord{};
}

void WindowPlatform::DestroyAllControls() {
  for (int i = 0; i < kMaxControls; ++i)
    if (controls_.at(i).kind != ControlKind::kFree) DestroyControl(controls_.at(i));
}

void WindowPlatform::DButton(engine::Args a) {
  // An id that no control has is ignored.
  if (ControlRecord* r = controls_.Find(a[0].Int())) DestroyControl(*r);
}

void WindowPlatform::SetCheck(int id, int state) {
  ControlRecord* r = controls_.Find(id);
  if (r == nullptr || !r->checkable()) return;
  // The state is stored even when there is no window, so that MakeControlWindow can apply it
  // later.
  r->state = state;
  if (r->window == 0) return;
  FlushDrawing();
  desktop_->SendMessage(r->window, win::BM_SETCHECK, static_cast<win::WParam>(state), 0);
  // An owner-drawn option button shows its mark itself.
  if (r->owner_drawn) desktop_->InvalidateRect(r->window, nullptr, false);
  desktop_->UpdateWindow(r->window);
}

// The message carries the control's id and, in the low word of lparam, its window. Option buttons
// are drawn in the colours of their record, other controls as a flat button in the system's button
// colours.
void WindowPlatform::DrawOwnerControl(win::WParam id, win::LParam lparam) {
  const ControlRecord* r = controls_.Find(static_cast<int16_t>(id));
  const win::Hwnd button = static_cast<win::Hwnd>(win::LoWord(lparam) & 0xFFFF);
  if (r == nullptr || button == 0) return;
  win::DeviceContext dc(*desktop_, button);
  const raster::Rect area = desktop_->GetClientRect(button);
  if (font_ != nullptr) dc.SelectFont(font_);
  const std::string caption = desktop_->GetWindowText(button);
  if (r->kind == ControlKind::kOption) {
    const uint32_t ground = ControlColour(r->background);
    dc.FillRect(area, ground);
    dc.SetBkColor(ground);
    dc.SetTextColor(ControlColour(r->foreground));
    // The mark in a box two cells wide at the left, the caption after it.
    dc.TextOut(0, 0, std::string(1, r->state ? '\x04' : 'o') + " ");
    dc.TextOut(2 * cell_width_, 0, caption);
    return;
  }
  // A rounded rectangle with corners of 3 x 3 pixels: the corner pixels show the window's
  // ground.
  dc.FillRect(area, graphics_.palette().ToXrgb(static_cast<uint8_t>(console_.attribute() >> 8)));
  dc.SetBrush(win::kColourButtonShadow);
  dc.SetPen(win::kColourButtonShadow);
  // Two overlapping rectangles, one a pixel narrower at each side and one a pixel lower at top and
  // bottom, cover all but the four corner pixels. For 20 x 10 they are 18 x 10 and 20 x 8.
  dc.FillRect(raster::Rect{area.left + 1, area.top, area.right - 1, area.bottom},
              win::kColourButtonShadow);
  dc.FillRect(raster::Rect{area.left, area.top + 1, area.right, area.bottom - 1},
              win::kColourButtonShadow);
  dc.SetBkColor(win::kColourButtonShadow);
  dc.SetTextColor(win::kColourButtonText);
  const int w = dc.GetTextExtent(caption);
  // The caption is centred: 48 pixels of text in a width of 80 start at 16. One too large for the
  // button starts at 0 instead of a negative place.
  dc.TextOut(std::max(0, (area.Width() - w) / 2), std::max(0, (area.Height() - cell_height_) / 2),
             caption);
}

void WindowPlatform::SendControlKey(win::Hwnd owner, int id) {
  // The click gave the button the focus; it goes back to the program's window so that typing
  // reaches the program again.
  desktop_->SetFocus(owner);
  if (id >= 0 && id < 1000) {
    desktop_->SendMessage(owner, win::WM_CHAR, static_cast<win::WParam>(id), 0);
  } else {
    // Ids from 1000 up are sent as key presses, with 1075 becoming key 75. Negative ids come this
    // way too.
    desktop_->SendMessage(owner, win::WM_KEYDOWN, static_cast<win::WParam>((id - 1000) & 0xFF),
                          kSyntheticKeyParam);
  }
}

// True means the message is dealt with; false leaves it to the caller.
bool WindowPlatform::ControlMessage(win::Hwnd hwnd, uint32_t message, win::WParam wparam,
                                    win::LParam lparam) {
  switch (message) {
    case win::WM_COMMAND: {
      const int id = static_cast<int16_t>(wparam);
      const win::Hwnd from = static_cast<win::Hwnd>(win::LoWord(lparam) & 0xFFFF);
      if (id == 0) return false;
      // Before MOUSEON the program hears nothing of its controls and menus.
      if (!mouse_on_) return true;
      // A control's notification names its window, a menu pick has 0 there.
      if (from != 0) {
        SendControlKey(desktop_->GetParent(from), id);
      } else {
        // There is room for one pick: another that comes before the program reads it takes its
        // place.
        pending_command_ = static_cast<uint16_t>(wparam);
        EndQuietPolls();
      }
      return true;
    }
    case win::WM_DRAWITEM: DrawOwnerControl(wparam, lparam); return true;
    case win::WM_MOUSEMOVE:
    case win::WM_LBUTTONDOWN:
    case win::WM_LBUTTONUP:
    case win::WM_LBUTTONDBLCLK:
    case win::WM_RBUTTONDOWN:
    case win::WM_RBUTTONUP:
    case win::WM_RBUTTONDBLCLK:
    case win::WM_MBUTTONDOWN:
    case win::WM_MBUTTONUP:
    case win::WM_MBUTTONDBLCLK: {
      if (hwnd != CurrentWindow()) return false;
      const int x = win::LoWord(lparam), y = win::HiWord(lparam);
      // Position and buttons are followed even before MOUSEON, so a button already held down shows
      // as soon as the mouse is turned on.
      mouse_x_ = x;
      mouse_y_ = y >> graphics_.line_doubling;
      // One bit for each button: left 1, right 2, middle 4, so left and right together read 3. The
      // second press of a double click arrives as its own message and must set the bit as well.
      switch (message) {
        case win::WM_LBUTTONDOWN:
        case win::WM_LBUTTONDBLCLK: mouse_buttons_ |= 1; break;
        case win::WM_LBUTTONUP: mouse_buttons_ &= ~1; break;
        case win::WM_RBUTTONDOWN:
        case win::WM_RBUTTONDBLCLK: mouse_buttons_ |= 2; break;
        case win::WM_RBUTTONUP: mouse_buttons_ &= ~2; break;
        case win::WM_MBUTTONDOWN:
        case win::WM_MBUTTONDBLCLK: mouse_buttons_ |= 4; break;
        case win::WM_MBUTTONUP: mouse_buttons_ &= ~4; break;
        default: break;
      }
      // The double-click message is not accepted here, so a quick second press does not send the
      // id again. The test takes the raw y, not mouse_y_, because ControlUnitY already includes
      // the line doubling.
      if (message == win::WM_LBUTTONDOWN && mouse_on_ && !controls_.empty()) {
        if (const ControlRecord* r = controls_.HotAreaAt(x, y, ControlUnitX(), ControlUnitY()))
          SendControlKey(hwnd, r->id);
      }
      return true;
    }
    default: return false;
  }
}

// --- the menu bar ------------------------------------------------------------------------------

void WindowPlatform::MainMenu(engine::Args a) {
  EnsureWindow();
  FlushDrawing();
  win::Menu bar;
  for (size_t i = 0; i < drop_downs_.size(); ++i) {
    // Each drop-down is made anew, even one without a title, so AddSubMenu has a menu to add to
    // whichever number it gets. Untitled ones are just not attached to the bar, and items of an
    // earlier menu are gone.
    drop_downs_[i] = std::make_shared<win::Menu>();
    if (i < a.size() && a[i].is_string && !a[i].text.empty())
      bar.AppendPopup(a[i].text, drop_downs_[i]);
  }
  // Asked before SetMenu, after which there would be a bar in any case. Replacing a bar must not
  // place the window again.
  const bool had = desktop_->GetMenu(hwnd_) != nullptr;
  desktop_->SetMenu(hwnd_, std::move(bar));
  has_main_menu_ = true;
  // The window grows by the bar, so that no row of the console goes under it.
  if (!had) {
    const raster::Rect at = desktop_->GetWindowRect(hwnd_);
    PlaceWindow(at.left, at.top);
  }
}

void WindowPlatform::AddSubMenu(engine::Args a) {
  const int menu = a[0].Int();
  // The drop-downs are created by MainMenu, so nothing can be added before it has run. Menus 1 to
  // 6 are places 0 to 5.
  if (!has_main_menu_ || menu < 1 || menu > 6) return;
  win::Menu& m = *drop_downs_[static_cast<size_t>(menu - 1)];
  if (a[1].text.empty()) {
    m.Append(win::MF_SEPARATOR, 0, "");
  } else {
    // Cut to 16 bits here and in MenuItemGray and MenuItemOn, so that the same number finds the
    // item again.
    m.Append(win::MF_STRING, static_cast<win::WParam>(static_cast<uint16_t>(a[2].Int())), a[1].text);
  }
}

void WindowPlatform::MenuItemGray(engine::Args a) {
  if (win::Menu* bar = has_main_menu_ ? desktop_->GetMenu(hwnd_) : nullptr)
    bar->Enable(static_cast<win::WParam>(static_cast<uint16_t>(a[0].Int())), win::MF_GRAYED);
}

void WindowPlatform::MenuItemOn(engine::Args a) {
  if (win::Menu* bar = has_main_menu_ ? desktop_->GetMenu(hwnd_) : nullptr)
    bar->Enable(static_cast<win::WParam>(static_cast<uint16_t>(a[0].Int())), win::MF_ENABLED);
}

// --- the mouse ---------------------------------------------------------------------------------

double WindowPlatform::MouseOn() {
  // Every machine this runs on has a pointer, real or scripted.
  mouse_on_ = true;
  // -1 is Basic's true.
  return -1;
}

double WindowPlatform::MouseX() {
  if (!mouse_on_) return -1;
  const CellRect d = console_.display_range();
  if (console_.pixel_mode()) return mouse_x_;
  // Pixel 72 in cells of 8 is column 10. With a display range starting at 1 the next line leaves
  // it at 10, the column CButton takes for the same place.
  const int x = graphics_.IsText() ? mouse_x_ / cell_width_ + 1 : mouse_x_;
  return x + d.left - 1;
}

double WindowPlatform::MouseY() {
  if (!mouse_on_) return -1;
  const CellRect d = console_.display_range();
  if (console_.pixel_mode()) return mouse_y_;
  // Pixel 40 in cells of 16 is row 3. In graphics modes mouse_y_ is already in program lines and
  // needs no division.
  const int y = graphics_.IsText() ? mouse_y_ / cell_height_ + 1 : mouse_y_;
  return y + d.top - 1;
}

double WindowPlatform::MouseB() {
  return mouse_on_ ? mouse_buttons_ : 0;
}

}  // namespace qv::winrt
