// The desktop: the window system of that era rebuilt on our pixel surfaces. One Desktop holds
// the window classes, the windows, the message queue, timers, focus, the caret and the menus
// of one running program (every program of that era had one queue of its own); it knows
// nothing of Basic and nothing of any real display.
//
// Programs (the runtimes, the editor, the compiler's window) use it as they used the window
// system: RegisterClass, CreateWindow, the PeekMessage / TranslateMessage / DispatchMessage
// loop, BeginPaint and device contexts (dc.h) that draw into a window's client area, SetTimer,
// the caret, GetSystemMenu and WM_SYSCOMMAND, message boxes (message_box.h).
//
// Presenters (host/present: SDL, headless scripts) sit on the other side, and this is their
// whole boundary:
//   - TopLevelWindows(): the visible top-level windows, bottom to top, each with its screen
//     rectangle and its own 32-bit surface holding the whole window (frame, caption, menu bar,
//     client and child windows). The revision number rises with every change of the pixels,
//     so a presenter shows a surface again only when its revision has moved. Compose() gives
//     the pixels with the caret blended in, which is what a user sees; ComposeScreen() the
//     whole screen. Open menus are frameless pop-up windows of their own in that list.
//   - input: KeyDown / KeyUp with a host-neutral KeyCode and the modifiers held (KeyDown
//     already types the key's character on a US keyboard), TypeChar only for characters that
//     come without such a key (other layouts, composed characters), MouseMove / MouseButton
//     at screen positions, CloseRequest (the host window's close button), PickSystemMenuItem
//     and PickMenuItem for scripted picks. Input becomes queued messages exactly as the window
//     system made them; nothing runs until the program pumps its queue.
//   - SetModalAnswerer: a script's (or the stream mode's) answers to message boxes.
//   - ToggleCaretBlink() every half second or so; NextTimerDueMs() to know how long to wait.
//   - the wait hook: when the program waits for input (GetMessage on an empty queue, a modal
//     message box) the desktop calls it; the presenter blocks for real input and feeds it in,
//     or returns false when no input will ever come (a script or stdin has ended).
//   - the yield hook: PeekMessage without PM_NOYIELD calls it, which is where the program
//     "yields to other applications"; a presenter pumps its host events there.
//
// Coordinates: window rectangles of top-level windows are screen pixels; those of child
// windows are relative to the parent's client area; client coordinates start at the client
// area's top-left. Update regions are kept as their bounding rectangle.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/raster/rect.h"
#include "host/raster/surface.h"
#include "host/raster/system_fonts.h"
#include "host/win/keys.h"
#include "host/win/look.h"
#include "host/win/menu.h"
#include "host/win/messages.h"
#include "host/win/window_record.h"

namespace qv::host::win {

struct CreateParams {
  std::string class_name;
  std::string title;
  uint32_t style = WS_OVERLAPPEDWINDOW;
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int width = CW_USEDEFAULT;
  int height = CW_USEDEFAULT;
  Hwnd parent = 0;  // child windows (WS_CHILD) and owned pop-ups
  WParam id = 0;    // a child's id
};

struct PaintStruct {
  raster::Rect paint;  // client coordinates; what must be drawn
  bool erase = false;  // whether the background still had to be erased (done by BeginPaint)
};

// What a presenter shows of a top-level window.
struct TopLevelView {
  Hwnd hwnd = 0;
  raster::Rect screen_rect;
  const raster::RgbSurface* surface = nullptr;
  uint64_t revision = 0;
  std::string title;
  bool active = false;
  bool minimized = false;
  bool popup = false;  // a pop-up menu or other frameless window
  // The class's 32 x 32 icon (XRGB, row-major); empty for the standard application icon.
  const std::vector<uint32_t>* icon = nullptr;
};

struct CaretInfo {
  Hwnd hwnd = 0;  // 0: no caret
  raster::Rect client_rect;
  bool grey = false;
  int hide_count = 1;
  bool blink_on = true;
  // Whether the caret shows at this moment: it exists, is not hidden and is in its "on" phase.
  bool Visible() const { return hwnd != 0 && hide_count == 0 && blink_on; }
};

// A question a modal box asks; the answerer (a headless script, the stream mode) may answer it
// at once instead of waiting for keys and clicks.
struct ModalQuery {
  Hwnd box = 0;
  std::string caption;
  std::string text;
  unsigned style = 0;
  int default_answer = IDOK;
};
using ModalAnswerer = std::function<std::optional<int>(Desktop&, const ModalQuery&)>;

class Desktop {
 public:
  // With no fonts given, the installed system fonts are loaded; when none can be loaded, blank
  // fonts of the right size are used so that everything still works (without letters).
  explicit Desktop(std::optional<raster::SystemFonts> fonts = std::nullopt);
  ~Desktop();
  Desktop(const Desktop&) = delete;
  Desktop& operator=(const Desktop&) = delete;

  const raster::ProportionalFont& SystemFont() const { return fonts_.proportional; }
  const raster::CellFont& SystemFixedFont() const { return fonts_.fixed; }
  int screen_width() const { return screen_width_; }
  int screen_height() const { return screen_height_; }
  void SetScreenSize(int width_px, int height_px);

  // Milliseconds of a monotonic clock (the message times, timers, double clicks); tests set
  // their own.
  void SetClock(std::function<uint32_t()> now_ms) { clock_ = std::move(now_ms); }
  uint32_t NowMs() const;

  // --- classes -----------------------------------------------------------------------------
  // False when a class of that name exists already or the name is empty.
  bool RegisterClass(WindowClass cls);
  bool UnregisterClass(std::string_view name);
  bool IsClassRegistered(std::string_view name) const;

  // --- windows -----------------------------------------------------------------------------
  // Sends WM_CREATE; a WS_VISIBLE window is shown (and a top-level one activated). 0 when the
  // class is unknown, a child has no valid parent, or WM_CREATE returned -1.
  Hwnd CreateWindow(const CreateParams& params);
  // Sends WM_DESTROY to the window and then to each of its children; their handles are void
  // afterwards. Destroying an owner also destroys the pop-ups it owns.
  bool DestroyWindow(Hwnd hwnd);
  bool IsWindow(Hwnd hwnd) const { return Find(hwnd) != nullptr; }
  // SW_ commands; returns whether the window was visible before.
  bool ShowWindow(Hwnd hwnd, int command);
  // Visible and every parent visible too.
  bool IsWindowVisible(Hwnd hwnd) const;
  bool IsIconic(Hwnd hwnd) const;
  bool EnableWindow(Hwnd hwnd, bool enable);
  bool IsWindowEnabled(Hwnd hwnd) const;
  // Moves and sizes; sends WM_MOVE and WM_SIZE with the new client position and size.
  bool MoveWindow(Hwnd hwnd, int x, int y, int width, int height, bool repaint = true);
  raster::Rect GetWindowRect(Hwnd hwnd) const;  // screen coordinates
  raster::Rect GetClientRect(Hwnd hwnd) const;  // (0, 0, width, height)
  Point ClientToScreen(Hwnd hwnd, Point p) const;
  Point ScreenToClient(Hwnd hwnd, Point p) const;
  Hwnd GetParent(Hwnd hwnd) const;
  std::vector<Hwnd> GetChildren(Hwnd hwnd) const;
  WParam GetDlgCtrlID(Hwnd hwnd) const;
  uint32_t GetWindowStyle(Hwnd hwnd) const;
  std::string GetClassName(Hwnd hwnd) const;
  // Sends WM_SETTEXT afterwards (wParam and lParam 0) so that controls repaint their text.
  bool SetWindowText(Hwnd hwnd, std::string_view text);
  std::string GetWindowText(Hwnd hwnd) const;
  // Data a window class keeps per window (the state of a control), freed with the window.
  bool SetWindowData(Hwnd hwnd, std::shared_ptr<void> data);
  std::shared_ptr<void> GetWindowData(Hwnd hwnd) const;
  // The top-level window a window belongs to (itself for a top-level one).
  Hwnd TopLevelOf(Hwnd hwnd) const;
  // The window system's size of a window for a client area of this size and style.
  static raster::Rect AdjustWindowRect(const raster::Rect& client, uint32_t style,
                                       bool has_menu_bar);

  // --- menus -------------------------------------------------------------------------------
  // The window's system menu, made from the standard items on first use; with `revert` it is
  // made anew from the standard items. Null for windows without WS_SYSMENU. The pointer stays
  // valid until the window is destroyed.
  Menu* GetSystemMenu(Hwnd hwnd, bool revert = false);
  // Gives a top-level window a menu bar (nothing removes it); the client area shrinks.
  bool SetMenu(Hwnd hwnd, std::optional<Menu> menu);
  Menu* GetMenu(Hwnd hwnd);
  // Draws the menu bar again after its items changed.
  void DrawMenuBar(Hwnd hwnd);
  // Whether a pop-up menu is open (keys and clicks go to it).
  bool MenuOpen() const { return tracking_.has_value(); }
  // Opens the system menu of `hwnd` as if its box had been clicked.
  bool OpenSystemMenu(Hwnd hwnd);
  // Closes an open pop-up menu without a pick.
  void CloseMenu();

  // --- painting ----------------------------------------------------------------------------
  // Adds `r` (client coordinates; null for the whole client area) to the update region of the
  // window and of its children beneath it.
  void InvalidateRect(Hwnd hwnd, const raster::Rect* r, bool erase = true);
  void ValidateRect(Hwnd hwnd, const raster::Rect* r = nullptr);
  raster::Rect GetUpdateRect(Hwnd hwnd) const;
  // Sends WM_ERASEBKGND when the region asked for erasing, validates the window and returns
  // the rectangle to draw; draw with a DeviceContext made with it (dc.h).
  PaintStruct BeginPaint(Hwnd hwnd);
  void EndPaint(Hwnd hwnd, const PaintStruct& ps);
  // Sends WM_PAINT at once when the window has an update region.
  void UpdateWindow(Hwnd hwnd);

  // Device-context support (dc.h): the top-level surface a window draws into, where its
  // client area lies in it, and the part of that the window may touch. Null / empty for an
  // invalid window.
  raster::RgbSurface* SurfaceOf(Hwnd hwnd);
  Point ClientOriginInSurface(Hwnd hwnd) const;
  raster::Rect ClientClipInSurface(Hwnd hwnd) const;
  // Records that pixels of the window's surface changed.
  void MarkDrawn(Hwnd hwnd);
  // The pixel hook, for a program that draws lazily (it keeps what it must still draw and
  // draws it when asked): called before the desktop hands out or touches a window's pixels -
  // SurfaceOf (every device context, the background erase), TopLevelWindows, Compose and
  // ComposeScreen, and the caret's place - so that the pixels seen are those drawn so far
  // (and the caret where the program last put it). The hook may draw through
  // device contexts; what it calls does not call the hook again.
  void SetPixelHook(std::function<void()> hook) { pixel_hook_ = std::move(hook); }

  // --- messages ----------------------------------------------------------------------------
  bool PostMessage(Hwnd hwnd, uint32_t message, WParam wparam, LParam lparam);
  // Calls the window procedure at once; 0 for an invalid window.
  LResult SendMessage(Hwnd hwnd, uint32_t message, WParam wparam, LParam lparam);
  void PostQuitMessage(int exit_code);
  // Order: posted and input messages, WM_QUIT, WM_PAINT, WM_TIMER. `filter` 0 takes messages
  // of any window; min/max 0 take every message number. Without PM_NOYIELD the yield hook runs
  // first.
  bool PeekMessage(Msg& msg, Hwnd filter, uint32_t min, uint32_t max, unsigned options);
  // Waits (through the wait hook) for a message; false for WM_QUIT. When the wait hook says
  // no input will come (or there is no hook), it gives WM_QUIT itself, whatever the filter,
  // so the program ends as if closed.
  bool GetMessage(Msg& msg, Hwnd filter = 0, uint32_t min = 0, uint32_t max = 0);
  // WM_KEYDOWN of a key that types a character queues WM_CHAR ahead of everything else,
  // WM_SYSKEYDOWN with Alt queues WM_SYSCHAR; true when it did.
  bool TranslateMessage(const Msg& msg);
  LResult DispatchMessage(const Msg& msg);
  // What a window does with messages its procedure leaves alone (see desktop_defproc.cc).
  LResult DefWindowProc(Hwnd hwnd, uint32_t message, WParam wparam, LParam lparam);
  // Messages waiting (posted or input), not counting paints, timers and quit.
  size_t QueuedCount() const { return queue_.size(); }
  bool QuitPosted() const { return quit_posted_; }
  // Changes whenever a message is posted, input queued, a window invalidated, the quit
  // posted, a timer set or the yield hook changed: a caller that found nothing to do may rely
  // on that as long as it stays the same.
  const uint64_t* PendingStamp() const { return &pending_stamp_; }

  // A peek, yielding or not, would find nothing and do nothing: no yield hook to run, no
  // timer, nothing queued, no quit, no window to paint. It stays so while PendingStamp does.
  bool Idle();

  void SetYieldHook(std::function<void()> hook) {
    yield_hook_ = std::move(hook);
    ++pending_stamp_;  // a caller that found the desktop idle must look again
  }
  // The hook returns false when no input will ever come.
  void SetWaitHook(std::function<bool()> hook) { wait_hook_ = std::move(hook); }
  // Calls the wait hook; false when there is none or it says input has ended.
  bool WaitForInput();
  // Whether the wait hook said that input has ended.
  bool InputEnded() const { return input_ended_; }

  void SetModalAnswerer(ModalAnswerer answerer) { answerer_ = std::move(answerer); }
  std::optional<int> AskAnswerer(const ModalQuery& query);

  // The default beep (CHR$(7), a refused key): counted, and handed to the beep hook, which a
  // presenter with sound sets.
  void MessageBeep(unsigned type = 0);
  void SetBeepHook(std::function<void(unsigned)> hook) { beep_hook_ = std::move(hook); }
  int beep_count() const { return beep_count_; }

  // --- timers ------------------------------------------------------------------------------
  // WM_TIMER to `hwnd` with `id` every `interval_ms` (at least 1); returns the id, 0 when the
  // window is invalid. Setting an existing timer again restarts it.
  WParam SetTimer(Hwnd hwnd, WParam id, uint32_t interval_ms);
  bool KillTimer(Hwnd hwnd, WParam id);
  // When the next timer is due (NowMs() scale), for a presenter's wait; nothing without timers.
  std::optional<uint32_t> NextTimerDueMs() const;

  // --- focus, keyboard, caret ---------------------------------------------------------------
  // Sends WM_KILLFOCUS to the old focus and WM_SETFOCUS to the new; returns the old focus.
  Hwnd SetFocus(Hwnd hwnd);
  Hwnd GetFocus() const { return focus_; }
  Hwnd GetActiveWindow() const { return active_; }
  // Makes a top-level window the active one (its caption blue) and brings it to the top.
  Hwnd SetActiveWindow(Hwnd hwnd);
  // High bit (negative) while the key is down, low bit toggled by each press.
  int16_t GetKeyState(WParam vk) const;

  bool SetCapture(Hwnd hwnd);
  void ReleaseCapture() { capture_ = 0; }
  Hwnd GetCapture() const { return capture_; }

  // One caret for the whole desktop, as in the window system: created hidden (hide count 1).
  bool CreateCaret(Hwnd hwnd, int width_px, int height_px, bool grey = false);
  bool DestroyCaret();
  bool ShowCaret(Hwnd hwnd);
  bool HideCaret(Hwnd hwnd);
  bool SetCaretPos(int x, int y);
  Point GetCaretPos() const;
  // The caret as seen: a program that places it lazily places it first (the pixel hook).
  const CaretInfo& caret() const {
    RunPixelHook();
    return caret_;
  }

  // --- presenter side ----------------------------------------------------------------------
  std::vector<TopLevelView> TopLevelWindows() const;
  // The window's pixels as seen: its surface with the caret inverted into it.
  raster::RgbSurface Compose(Hwnd top_level) const;
  // The whole screen: the desktop ground with every shown, not minimised window on it in
  // z-order (what a whole-screen screenshot holds).
  raster::RgbSurface ComposeScreen() const;
  void ToggleCaretBlink();
  void SetCaretBlink(bool on);

  void KeyDown(KeyCode key, unsigned modifiers);
  void KeyUp(KeyCode key, unsigned modifiers);
  // A character typed that came without a key (text input of the host): WM_CHAR to the focus.
  void TypeChar(uint8_t ch);
  void MouseMove(Point screen);
  // Button 0 left, 1 right, 2 middle.
  void MouseButton(int button, bool down, Point screen);
  // A turn of the wheel by [notches] (positive away from the user) where the pointer last was:
  // WM_MOUSEWHEEL to the window under it (the capture's, while one holds the mouse).
  void MouseWheel(int notches);
  // The host's close button: WM_SYSCOMMAND SC_CLOSE, as Close in the system menu.
  void CloseRequest(Hwnd hwnd);
  // A scripted pick of a system-menu item: WM_SYSCOMMAND with its id; false when the window
  // has no such item or it is greyed.
  bool PickSystemMenuItem(Hwnd hwnd, WParam id);
  // A scripted pick from the menu bar: WM_COMMAND with the id; false when there is no such
  // enabled item.
  bool PickMenuItem(Hwnd hwnd, WParam id);
  // The top-level window at a screen point (topmost first), 0 for none.
  Hwnd WindowFromPoint(Point screen) const;

 private:
  struct Timer {
    Hwnd hwnd = 0;
    WParam id = 0;
    uint32_t interval_ms = 1;
    uint32_t due_ms = 0;
  };
  struct Tracking {
    Hwnd owner = 0;
    Hwnd popup = 0;
    bool system = false;  // the system menu (picks become WM_SYSCOMMAND)
    int bar_index = -1;   // the open menu-bar title
    Menu* menu = nullptr;
    int highlighted = -1;
    // The menu bar itself is entered from the keyboard (F10, Alt alone): a title is
    // highlighted, no drop-down is open (popup 0, menu the bar).
    bool bar_only = false;
  };

  WindowRecord* Find(Hwnd hwnd);
  const WindowRecord* Find(Hwnd hwnd) const;
  Hwnd NewHandle();
  void DestroyTree(Hwnd hwnd);
  void RedrawFrame(Hwnd hwnd);
  void RedrawChildFrame(WindowRecord& w);
  raster::Rect ClientRectInParent(const WindowRecord& w) const;
  void ResizeSurface(WindowRecord& w);
  void Activate(Hwnd hwnd);
  void BringToTop(Hwnd hwnd);
  bool FindPaint(Hwnd filter, Msg& msg);
  bool FindTimer(Hwnd filter, Msg& msg, bool remove);
  bool PaintCandidate(Hwnd hwnd, Hwnd filter, Msg& msg);
  void PostInput(const Msg& msg);
  Hwnd KeyTarget() const;
  Hwnd ChildFromClientPoint(Hwnd hwnd, Point client) const;
  // The window the mouse speaks to at [screen]: the capture's, else the innermost child under
  // it in an enabled window's client area; 0 over a frame, a disabled window or nothing.
  Hwnd PointerTarget(Point screen) const;
  void OpenMenu(Hwnd owner, Menu* menu, bool system, int bar_index, Point screen_at);
  // Opens the drop-down of the menu-bar title at [pos] of top-level [top], its first item
  // highlighted (a title without a drop-down is picked instead).
  void OpenBarMenu(Hwnd top, int pos);
  // Enters [top]'s menu bar with title [pos] highlighted and nothing open.
  void EnterMenuBar(Hwnd top, int pos);
  void BarKey(KeyCode key);
  void RedrawPopup();
  void MenuKey(KeyCode key);
  void MenuPick(int position);
  void MenuClick(Point screen, bool down, bool release);
  bool ChildOfTree(Hwnd ancestor, Hwnd hwnd) const;
  void RunPixelHook() const;

  raster::SystemFonts fonts_;
  int screen_width_ = kScreenWidthPx;
  int screen_height_ = kScreenHeightPx;
  std::function<uint32_t()> clock_;
  std::map<std::string, std::shared_ptr<const WindowClass>> classes_;  // by lower-case name
  std::map<Hwnd, std::unique_ptr<WindowRecord>> windows_;
  // The window found last: a program window is looked up many times per Basic statement
  // (the caret, the poll), nearly always the same one. Forgotten when its record goes.
  mutable Hwnd found_hwnd_ = 0;
  mutable WindowRecord* found_ = nullptr;
  std::vector<Hwnd> z_order_;  // top-level windows, bottom to top
  Hwnd next_handle_ = 1;
  int next_default_x_ = 0;

  std::deque<Msg> queue_;
  bool quit_posted_ = false;
  int quit_code_ = 0;
  std::vector<Timer> timers_;
  std::function<void()> yield_hook_;
  uint64_t pending_stamp_ = 0;
  std::function<bool()> wait_hook_;
  bool input_ended_ = false;
  ModalAnswerer answerer_;
  std::function<void(unsigned)> beep_hook_;
  int beep_count_ = 0;

  Hwnd focus_ = 0;
  Hwnd active_ = 0;
  Hwnd capture_ = 0;
  std::array<uint8_t, 256> key_state_{};  // bit 7 down, bit 0 toggle
  unsigned mouse_buttons_ = 0;            // MK_ bits
  Point mouse_at_;
  uint32_t last_click_ms_ = 0;
  Hwnd last_click_hwnd_ = 0;
  int last_click_button_ = -1;
  Point last_click_at_;
  CaretInfo caret_;
  std::optional<Tracking> tracking_;
  bool alt_alone_ = false;  // Alt is held and no other key was pressed meanwhile
  raster::Rect erase_rect_;  // client rectangle WM_ERASEBKGND fills, set by BeginPaint
  std::function<void()> pixel_hook_;
  mutable bool in_pixel_hook_ = false;
};

}  // namespace qv::host::win
