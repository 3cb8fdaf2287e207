/*
 * Draws and runs the compiler's main window on a Desktop. A compile session calls Create once,
 * then Prepare for each compile; ShowLine and AddMessage report progress into it, and AddSummary
 * and AddButtons close the round until DestroyControls clears it for the next. Button clicks and
 * translated keys meet in Proc, which records the outcome in flags and posts a quit message to end
 * the caller's loop. The counter's text is kept in a member, so a repaint can draw it again at any
 * time.
 */
#include "compiler/window/compile_window.h"

#include <cstdio>

#include "host/win/button.h"
#include "host/win/dc.h"
#include "host/win/dialog.h"
#include "host/win/list_box.h"
#include "host/win/look.h"

namespace qv::compiler::window {

using namespace host::win;
using host::raster::Rect;

namespace {

// These ids come back as the WPARAM of WM_COMMAND, which is how Proc tells the buttons apart.
constexpr WParam kExitButton = 0;
constexpr WParam kRestartButton = 1;
constexpr WParam kMessageList = 2;
// The vertical scroll bar's width beside the list, as the window system measured it.
constexpr int kScrollBarWidth = 17;

// The one window procedure of the class, which each desktop's window finds its object by.
CompileWindow*& Current() {
  // One pointer serves the whole process, so the window created last receives the messages of the
  // class.
  static CompileWindow* current = nullptr;
  return current;
}

}  // namespace

// Both measures are held to at least 1, because every position and size below is a multiple of
// them.
CompileWindow::CompileWindow(Desktop& desktop) : desktop_(desktop) {
  cw_ = std::max(1, desktop.SystemFont().AverageWidth());
  lh_ = std::max(1, desktop.SystemFont().height());
}

// The window goes first, while Current() still points here, so a WM_DESTROY sent on the way finds
// its object.
CompileWindow::~CompileWindow() {
  if (alive()) desktop_.DestroyWindow(hwnd_);
  if (Current() == this) Current() = nullptr;
}

// The handle is not reset when the user closes the window, so the desktop is asked as well.
bool CompileWindow::alive() const { return hwnd_ != 0 && desktop_.IsWindow(hwnd_); }

bool CompileWindow::Create() {
  RegisterDialogClasses(desktop_);
  // Set before the window is made, since messages may reach the procedure during creation.
  Current() = this;
  if (!desktop_.IsClassRegistered(kCompilerWindowTitle)) {
    WindowClass cls;
    cls.name = kCompilerWindowTitle;
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.background = kColourWindow;
    // Captures nothing and looks the object up per message, so a class registered once also serves
    // a later CompileWindow.
    cls.proc = [](Desktop&, Hwnd h, uint32_t m, WParam w, LParam l) -> LResult {
      return Current()->Proc(h, m, w, l);
    };
    if (!desktop_.RegisterClass(std::move(cls))) return false;
  }
  // At the default place; the default size would cut the message list's right side on a
  // screen of 640 pixels, so the window is as large as the list needs.
  const Rect client{0, 0, 82 * cw_ + kScrollBarWidth, 24 * lh_};
  const Rect outer = Desktop::AdjustWindowRect(client, WS_OVERLAPPEDWINDOW, false);
  CreateParams p;
  p.class_name = kCompilerWindowTitle;
  p.title = kCompilerWindowTitle;
  p.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
  p.width = std::min(outer.Width(), desktop_.screen_width());
  p.height = std::min(outer.Height(), desktop_.screen_height());
  hwnd_ = desktop_.CreateWindow(p);
  if (hwnd_ == 0) return false;
  desktop_.UpdateWindow(hwnd_);
  return true;
}

// Two nested rectangles one pixel apart: with cw_ 8 and lh_ 16, the outer runs from 239,21 to
// 361,47 and the inner from 240,22 to 360,46.
void CompileWindow::DrawFrame() {
  if (!alive()) return;
  DeviceContext dc(desktop_, hwnd_);
  dc.SetPen(kColourBlack);
  dc.SetBrush(0, true);
  dc.Rectangle(Rect{30 * cw_ - 1, lh_ + 5, 45 * cw_ + 1, 2 * lh_ + 15});
  dc.Rectangle(Rect{30 * cw_, lh_ + 6, 45 * cw_, 2 * lh_ + 14});
}

void CompileWindow::DrawCounter() {
  if (!alive() || counter_text_.empty()) return;
  DeviceContext dc(desktop_, hwnd_);
  dc.SelectFont(&desktop_.SystemFont());
  dc.SetTextColor(kColourWindowText);
  dc.SetBkColor(kColourWindow);
  // Inside the inner frame, so that a shorter number leaves nothing of a longer one.
  dc.FillRect(Rect{30 * cw_ + 1, lh_ + 7, 45 * cw_ - 1, 2 * lh_ + 13}, kColourWindow);
  dc.TextOut(32 * cw_, lh_ + 10, counter_text_);
}

void CompileWindow::Prepare() {
  if (!alive()) return;
  // Emptied first, so a repaint before the first ShowLine shows no number of the previous compile.
  counter_text_.clear();
  {
    DeviceContext dc(desktop_, hwnd_);
    dc.FillRect(Rect{0, 0, desktop_.GetClientRect(hwnd_).Width(), 9 * lh_}, kColourWindow);
  }
  DrawFrame();
  CreateParams p;
  p.class_name = kListBoxClass;
  p.style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_THICKFRAME | WS_BORDER;
  p.x = cw_;
  p.y = 4 * lh_;
  // As wide as 80 characters, or as the window allows on a small screen.
  p.width = std::min(80 * cw_ + kScrollBarWidth, desktop_.GetClientRect(hwnd_).Width() - 2 * cw_);
  p.height = 19 * lh_;
  p.parent = hwnd_;
  p.id = kMessageList;
  list_ = desktop_.CreateWindow(p);
  ListBoxAddString(desktop_, list_, "Compile begins...");
  desktop_.UpdateWindow(hwnd_);
}

// A skipped line leaves the last number standing: 49 and 50 are shown, 51 is not; 148 is followed
// by 152, as 150 is no multiple of 4.
void CompileWindow::ShowLine(unsigned counter) {
  const bool shown = counter < 50 ? true : counter < 150 ? counter % 2 == 0 : counter % 4 == 0;
  if (!shown) return;
  char text[32];
  std::snprintf(text, sizeof text, "Line # %u", counter);
  counter_text_ = text;
  DrawCounter();
}

void CompileWindow::AddMessage(const std::string& text) {
  if (list_ != 0) ListBoxAddString(desktop_, list_, text);
}

// Index 0 holds the opening line, so two summary lines land at 1 and 2 and push the first message
// down to 3.
void CompileWindow::AddSummary(const std::vector<std::string>& lines) {
  if (list_ == 0) return;
  for (size_t i = 0; i < lines.size(); ++i)
    ListBoxInsertString(desktop_, list_, static_cast<int>(i) + 1, lines[i]);
}

void CompileWindow::AddButtons(bool run) {
  if (!alive()) return;
  struct Spec {
    WParam id;
    const char* text;
    int x, width;
  };
  // RUN and EXIT share one id, so Proc treats them alike; the session decides whether a program
  // starts.
  const Spec specs[2] = {{kExitButton, run ? "RUN" : "EXIT", cw_, 6 * cw_},
                         {kRestartButton, "Restart", 8 * cw_, 16 * cw_}};
  for (int i = 0; i < 2; ++i) {
    CreateParams p;
    p.class_name = kButtonClass;
    p.title = specs[i].text;
    p.style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    p.x = specs[i].x;
    p.y = lh_;
    p.width = specs[i].width;
    p.height = 2 * lh_ + 10;
    p.parent = hwnd_;
    p.id = specs[i].id;
    buttons_[i] = desktop_.CreateWindow(p);
  }
  desktop_.SetFocus(buttons_[0]);
  desktop_.UpdateWindow(hwnd_);
}

// Handles are zeroed even if the window is already gone, because the other methods take a nonzero
// handle as a control that exists.
void CompileWindow::DestroyControls() {
  for (Hwnd& b : buttons_) {
    if (b != 0 && desktop_.IsWindow(b)) desktop_.DestroyWindow(b);
    b = 0;
  }
  if (list_ != 0 && desktop_.IsWindow(list_)) desktop_.DestroyWindow(list_);
  list_ = 0;
  if (alive()) {
    desktop_.InvalidateRect(hwnd_, nullptr, true);
    desktop_.UpdateWindow(hwnd_);
  }
}

bool CompileWindow::HandleKey(const Msg& m) {
  // Keys arrive addressed to the focused child, hence the comparison by top-level window.
  if (m.message != WM_KEYDOWN || !alive() || desktop_.TopLevelOf(m.hwnd) != hwnd_) return false;
  if (buttons_[0] == 0) return false;
  const Hwnd focus = desktop_.GetFocus();
  switch (m.wparam) {
    case VK_TAB:
      // From anywhere but the first button, the message list included, Tab goes to the first.
      desktop_.SetFocus(focus == buttons_[0] ? buttons_[1] : buttons_[0]);
      return true;
    case VK_RETURN: {
      // Enter presses the first button unless Restart has the focus.
      const Hwnd pressed = focus == buttons_[1] ? buttons_[1] : buttons_[0];
      desktop_.SendMessage(hwnd_, WM_COMMAND, desktop_.GetDlgCtrlID(pressed),
                           MakeLong(pressed, BN_CLICKED));
      return true;
    }
    case VK_ESCAPE:
      desktop_.SendMessage(hwnd_, WM_COMMAND, kExitButton, MakeLong(buttons_[0], BN_CLICKED));
      return true;
    // Other keys, Space among them, are left to the caller's normal dispatch.
    default: return false;
  }
}

// Gives nothing once DestroyControls has run, so the text must be read before it.
std::vector<std::string> CompileWindow::ListLines() const {
  std::vector<std::string> lines;
  if (list_ == 0) return lines;
  const int n = ListBoxCount(desktop_, list_);
  for (int i = 0; i < n; ++i) lines.push_back(ListBoxText(desktop_, list_, i));
  return lines;
}

LResult CompileWindow::Proc(Hwnd h, uint32_t message, WParam wparam, LParam lparam) {
  switch (message) {
    case WM_COMMAND:
      if (wparam == kExitButton) {
        desktop_.PostQuitMessage(0);
        return 0;
      }
      if (wparam == kRestartButton) {
        // The flag is what sets Restart apart from EXIT, as both post the same quit message.
        restart_ = true;
        desktop_.PostQuitMessage(0);
        return 0;
      }
      break;
    case WM_DESTROY:
      // Polled through stopped() during a compile, so closing the window ends it.
      stop_ = true;
      desktop_.PostQuitMessage(0);
      return 0;
    case WM_PAINT: {
      const PaintStruct ps = desktop_.BeginPaint(h);
      // Painting is ended first; the two draw methods open device contexts of their own, as they
      // do outside WM_PAINT.
      desktop_.EndPaint(h, ps);
      DrawFrame();
      DrawCounter();
      return 0;
    }
    default: break;
  }
  return desktop_.DefWindowProc(h, message, wparam, lparam);
}

}  // namespace qv::compiler::window
