#include "winrt/window_platform.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "host/bios/tick_clock.h"
#include "host/os/shell.h"
#include "host/present/terminal_signals.h"
#include "host/raster/png_file.h"
#include "host/win/message_box.h"
#include "winrt/class_name.h"
#include "winrt/console_font.h"
#include "winrt/font_default.h"
#include "winrt/key_translation.h"
#include "winrt/line_keys.h"
#include "winrt/redraw_rows.h"
#include "winrt/window_icon.h"

namespace qv::winrt {

namespace win = host::win;
namespace raster = host::raster;

namespace {

constexpr int kCaretWidthPx = 2;
// More windows than a program can have (the program window, nine user windows, 51 controls):
// a window that never validates itself cannot keep a waiting program painting.
constexpr int kMaxPaintsAtOnce = 64;
constexpr int kMaxPaintRounds = 8;
// A text area from a damaged header could ask for a window of any size; no program window of
// that era had more cells than this on a side.
constexpr int kMaxCellsPerSide = 256;

int Cells(int first, int last) {
  return std::clamp(last - first + 1, 1, kMaxCellsPerSide);
}

}  // namespace

WindowPlatform::WindowPlatform(CommandLine command_line,
                               std::unique_ptr<host::present::WindowPresenter> presenter,
                               WindowOptions options)
    : command_line_(std::move(command_line)),
      options_(std::move(options)),
      presenter_(std::move(presenter)),
      stream_(options_.out, options_.in_fd),
      output_(*this),
      console_(output_),
      usage_(command_line_.program_path) {
  // Start-up, in its order: the usage count first, then the plain state, the class name.
  usage_.Register();
  start_usage_ = usage_.Count();
  audio_.set_headless(options_.stream_mode);
  class_name_ = WindowClassName(command_line_.program_path, host::bios::TicksSinceMidnight());
  desktop_ = std::make_unique<win::Desktop>();
  if (presenter_) presenter_->Attach(*desktop_);
  desktop_->SetPixelHook([this] { FlushDrawing(); });
  if (options_.stream_mode && !presenter_) {
    // Boxes the window system shows on its own are lines on stderr too; the console's output
    // written so far goes first.
    win::ModalAnswerer inner = win::StreamModeAnswerer(options_.err);
    desktop_->SetModalAnswerer([this, inner](win::Desktop& d, const win::ModalQuery& q) {
      stream_.Flush();
      return inner(d, q);
    });
  }
}

WindowPlatform::~WindowPlatform() {
  pending_.Clear();
  dc_.reset();
}

// --- start-up ----------------------------------------------------------------------------------

void WindowPlatform::ApplyImageSettings(const image::ProgramImage& image) {
  image_loaded_ = true;
  console_.SetDisplayRange(
      CellRect{image.text_left, image.text_top, image.text_right, image.text_bottom});
  stored_cell_width_ = image.cell_width;
  stored_cell_height_ = image.cell_height;
  size_t n = 0;
  while (n < image.title.size() && image.title[n] != 0) ++n;
  title_.assign(image.title.begin(), image.title.begin() + static_cast<std::ptrdiff_t>(n));
}

void WindowPlatform::ApplyIcon(std::span<const uint8_t> icon_area) {
  icon_ = DecodeIconArea(icon_area);
}

const raster::CellFont* WindowPlatform::RequestFont(int height_px) {
  // The window system never refuses a font: the nearest one it has comes back.
  const raster::CellFont* f = fonts_.Nearest(height_px);
  return f != nullptr ? f : &desktop_->SystemFixedFont();
}

int WindowPlatform::RequestFontHeight(int height_px) {
  const int h = fonts_.NearestHeight(height_px);
  return h != 0 ? h : desktop_->SystemFixedFont().height();
}

void WindowPlatform::EnsureWindow() {
  if (window_made_ || !image_loaded_) return;
  window_made_ = true;
  win::WindowClass cls;
  cls.name = class_name_;
  cls.style = win::CS_OWNDC | win::CS_HREDRAW | win::CS_VREDRAW;
  cls.proc = [this](win::Desktop&, win::Hwnd h, uint32_t m, win::WParam w, win::LParam l) {
    return WndProc(h, m, w, l);
  };
  cls.background = win::kColourWhite;
  cls.icon = icon_;
  desktop_->RegisterClass(cls);

  const CellRect d = console_.display_range();
  win::CreateParams p;
  p.class_name = class_name_;
  p.title = title_;
  p.style = kProgramWindowStyle;
  p.x = win::CW_USEDEFAULT;
  p.y = 0;
  p.width = Cells(d.left, d.right) * 8 + 12;
  p.height = Cells(d.top, d.bottom) * 18 + 42;
  hwnd_ = desktop_->CreateWindow(p);
  // Without its window the program does not run: the entry ends with status 0.
  if (hwnd_ == 0) throw engine::ProgramEnd{0};
  desktop_->ShowWindow(hwnd_, win::SW_SHOWNORMAL);
  desktop_->UpdateWindow(hwnd_);
  dc_.emplace(*desktop_, hwnd_);

  // The console font: chosen when the image stores no cell size, else the stored height.
  int height = stored_cell_height_;
  if (stored_cell_width_ == 0 && stored_cell_height_ == 0) {
    height = ChooseConsoleFontHeight(desktop_->SystemFixedFont().height(),
                                     [this](int h) { return RequestFontHeight(h); });
  }
  SelectConsoleFont(RequestFont(height));
  console_font_ = font_;
  FitWindowToConsole();
  AddFontCommands();
  repaint_mode_ = 0;
  RedrawDisplay();

  console_.Locate(1, 1, 0);
  caret_wanted_ = true;
  caret_shown_ = true;
  MakeCaret();
  window_ready_ = true;
}

void WindowPlatform::SelectConsoleFont(const raster::CellFont* font) {
  FlushDrawing();  // what is pending is drawn in the cells it was written in
  font_ = font;
  // The cell follows the font obtained, never the size asked for.
  cell_height_ = font_->height();
  cell_width_ = font_->width();
}

void WindowPlatform::FitWindowToConsole() {
  FlushDrawing();
  const CellRect d = console_.display_range();
  window_px_width_ = Cells(d.left, d.right) * cell_width_;
  window_px_height_ = Cells(d.top, d.bottom) * cell_height_;
  PlaceWindow(0, 0);
}

void WindowPlatform::PlaceWindow(int x, int y) {
  const raster::Rect client = raster::Rect::FromSize(0, 0, window_px_width_, window_px_height_);
  const raster::Rect outer = win::Desktop::AdjustWindowRect(client, kProgramWindowStyle,
                                                            desktop_->GetMenu(hwnd_) != nullptr);
  desktop_->MoveWindow(hwnd_, x, y, outer.Width(), outer.Height(), true);
  // The kept context is made anew for the new client area.
  dc_.emplace(*desktop_, hwnd_);
  if (font_ != nullptr) dc_->SelectFont(font_);
}

void WindowPlatform::AddFontCommands() {
  win::Menu* menu = desktop_->GetSystemMenu(hwnd_);
  if (menu == nullptr) return;
  menu->Append(win::MF_SEPARATOR, 0, "");
  menu->Append(win::MF_STRING, kCmdSmallerFont, "Smaller Font");
  menu->Append(win::MF_STRING, kCmdLargerFont, "Larger Font");
  menu->Append(win::MF_STRING, kCmdMakeFontDefault, "Make Current Font Default");
}

void WindowPlatform::MakeCaret() {
  if (hwnd_ == 0) return;
  desktop_->DestroyCaret();
  desktop_->CreateCaret(CurrentWindow(), kCaretWidthPx, cell_height_, true);
  PlaceCaret();
  desktop_->ShowCaret(CurrentWindow());
}

void WindowPlatform::PlaceCaret() {
  caret_stale_ = false;
  if (!caret_shown_ || hwnd_ == 0) return;
  const CellRect d = console_.display_range();
  desktop_->SetCaretPos((console_.cursor_column() - d.left) * cell_width_,
                        (console_.cursor_row() - d.top) * cell_height_);
}

// --- drawing -----------------------------------------------------------------------------------

void WindowPlatform::DrawCells(int row, int first, int last) {
  // Without the kept context nothing is drawn, now or later.
  if (dc_) pending_.Mark(row, first, last);
}

bool WindowPlatform::ScrollInsideClient(const CellRect& a) const {
  const CellRect d = console_.display_range();
  const raster::Rect client = desktop_->GetClientRect(CurrentWindow());
  return (a.left - d.left) * cell_width_ >= client.left &&
         (a.top - d.top) * cell_height_ >= client.top &&
         (a.right - d.left + 1) * cell_width_ <= client.right &&
         (a.bottom - d.top + 1) * cell_height_ <= client.bottom;
}

void WindowPlatform::ScrollNow(const CellRect& a, int lines) {
  const CellRect d = console_.display_range();
  const int cw = cell_width_, ch = cell_height_;
  raster::Rect r{(a.left - d.left) * cw, (a.top - d.top) * ch, (a.right - d.left + 1) * cw,
                 (a.bottom - d.top + 1) * ch};
  dc_->Scroll(r, 0, -ch * lines);
}

void WindowPlatform::FlushDrawing() {
  if (keep_pending_) return;
  SyncCaret();
  PresentGraphics();
  if (pending_.empty()) return;
  // Taken out first: the drawing below passes the desktop's pixel hook again.
  const PendingDrawing work = pending_;
  pending_.Clear();
  if (!dc_) return;
  const CellRect a = work.scroll_area();
  // A move of as many lines as the area has is left out: every line of it is marked.
  if (work.scrolls() > 0 && work.scrolls() < a.bottom - a.top + 1) ScrollNow(a, work.scrolls());
  const CellGeometry geometry{console_.display_range(), cell_width_, cell_height_};
  work.ForEachRun([&](int row, int first, int last) {
    RedrawRows(row, row, *dc_, first, last, console_.store(), geometry, graphics_.palette());
  });
}

void WindowPlatform::RedrawDisplay() {
  // Kept pending like the console's own drawing: a window nobody looks at (a headless run
  // without a picture) is never drawn, and one that is gets these cells when it is looked at.
  // Pending cells are drawn from the store as it is then, which is what drawing them now and
  // each later change at once would leave.
  if (!dc_) {
    FlushDrawing();
    return;
  }
  const CellRect d = console_.display_range();
  for (int r = std::max(d.top, 1); r <= std::min(d.bottom, kLastStoreRow); ++r)
    pending_.Mark(r, d.left, d.right);
}

void WindowPlatform::Output::DrawChar(uint8_t ch) {
  if (p_.options_.stream_mode) p_.stream_.PutByte(ch);
}

void WindowPlatform::Output::DrawText(std::string_view text) {
  if (p_.options_.stream_mode) p_.stream_.PutText(text);
}

void WindowPlatform::Output::LineBreak() {
  if (p_.options_.stream_mode) p_.stream_.LineBreak();
}

void WindowPlatform::Output::Beep() {
  p_.desktop_->MessageBeep();
}

void WindowPlatform::Output::CellChanged(int row, int column) {
  if (p_.Redirected()) return;
  p_.DrawCells(row, column, column);
}

void WindowPlatform::Output::CellWritten(int row, int column, uint8_t ch, uint16_t attribute) {
  if (p_.InGraphicsMode() || p_.Redirected()) {
    p_.DrawGraphicsCell(row, column, ch, attribute);
    return;
  }
  p_.DrawCells(row, column, column);
}

void WindowPlatform::Output::CellsWritten(int row, int column, std::string_view text,
                                          uint16_t attribute) {
  if (p_.InGraphicsMode() || p_.Redirected()) {
    for (char c : text) p_.DrawGraphicsCell(row, column++, static_cast<uint8_t>(c), attribute);
    return;
  }
  p_.DrawCells(row, column, column + static_cast<int>(text.size()) - 1);
}

void WindowPlatform::Output::CellsBlanked(int left, int top, int right, int bottom) {
  if (p_.InGraphicsMode() || p_.Redirected()) {
    if (!p_.clearing_graphics_) p_.BlankGraphicsCells(left, top, right, bottom);
    return;
  }
  for (int r = std::max(top, 1); r <= std::min(bottom, kLastStoreRow); ++r)
    p_.DrawCells(r, left, right);
}

void WindowPlatform::Output::WillScroll() {
  if (!p_.dc_ || p_.InGraphicsMode() || p_.Redirected()) return;
  // What cannot be carried across this move is drawn while the store still holds it.
  const CellRect a = p_.console_.scroll_area();
  p_.scroll_inside_ = p_.ScrollInsideClient(a);
  if (!p_.scroll_inside_ || !p_.pending_.Accepts(a)) p_.FlushDrawing();
}

void WindowPlatform::Output::Scrolled() {
  // Fast output lets other programs run: the next poll yields. A desktop that is still as
  // idle as the last poll found it has nobody to yield to, and its quiet polls go on.
  p_.poll_.ForceYield();
  if (*p_.desktop_->PendingStamp() != p_.idle_stamp_) p_.EndQuietPolls();
  if (p_.Redirected()) {
    p_.ScrollGraphics(p_.console_.scroll_area());
    return;
  }
  if (!p_.dc_) return;
  if (p_.InGraphicsMode()) {
    p_.ScrollGraphics(p_.console_.scroll_area());
    return;
  }
  // The area's pixels move up one cell; only the uncovered bottom row is drawn.
  const CellRect a = p_.console_.scroll_area();
  if (p_.scroll_inside_ && p_.pending_.AddScroll(a)) return;
  // Nothing is pending here (WillScroll drew it): the move is made at once.
  p_.ScrollNow(a, 1);
  p_.DrawCells(a.bottom, a.left, a.right);
}

// --- console operations ------------------------------------------------------------------------

void WindowPlatform::PutChar(uint8_t ch) {
  EnsureWindow();
  console_.PutChar(ch);
  CaretMoved();
}

void WindowPlatform::PutString(std::string_view text) {
  EnsureWindow();
  console_.PutString(text);
  CaretMoved();
}

void WindowPlatform::NewLine() {
  EnsureWindow();
  console_.PrintNewLine();
  CaretMoved();
}

void WindowPlatform::AdvanceToZone() {
  EnsureWindow();
  console_.AdvanceToZone();
  CaretMoved();
}

void WindowPlatform::Clear() {
  EnsureWindow();
  DestroyAllControls();
  if (InGraphicsMode()) {
    // A graphics window is cleared to colour number 0, whatever the background is.
    graphics_.Fill(graphics_.window_pixels().Bounds(), graphics_.Colour(0));
    clearing_graphics_ = true;
    console_.Clear();
    clearing_graphics_ = false;
    return;
  }
  console_.Clear();
  PlaceCaret();
}

void WindowPlatform::Locate(int row, int column, int cursor) {
  EnsureWindow();
  console_.Locate(row, column, cursor);
  if (cursor != 0 && caret_shown_) {
    caret_wanted_ = true;
    MakeCaret();
  } else if (cursor == 0 && caret_shown_) {
    // The caret goes, but the window still counts it as shown: a later LOCATE with a cursor
    // brings it back.
    caret_wanted_ = false;
    desktop_->HideCaret(CurrentWindow());
    desktop_->DestroyCaret();
  }
  PlaceCaret();
}

void WindowPlatform::Beep() {
  desktop_->MessageBeep();
}

double WindowPlatform::FreeMem() {
  return kFreeGlobalMemory;
}

double WindowPlatform::Timer() {
  // The BIOS clock's ticks since midnight over 18.2: TIMER moves in steps of about 55 ms.
  return static_cast<float>(host::bios::TicksSinceMidnight() / 18.2);
}

void WindowPlatform::Shell(std::string_view command) {
  stream_.Flush();
  host::os::RunShellCommand(command, false);
}

// --- keys --------------------------------------------------------------------------------------

bool WindowPlatform::FillFromStream(bool wait, int idle_wait_ms) {
  if (!options_.stream_mode) return false;
  std::optional<host::present::StreamKey> key =
      wait ? stream_.ReadKey() : stream_.PollKey(idle_wait_ms);
  if (!key) return false;
  if (key->ch != 0) {
    keys_.PushChar(key->ch);
  } else {
    keys_.PushExtended(key->extended);
  }
  return true;
}

bool WindowPlatform::DispatchPaints() {
  // What a program waiting for input sees first: the paints of every window that needs one
  // (its controls too), as the window system gave WM_PAINT once nothing else was queued.
  win::Msg m;
  int n = 0;
  while (n < kMaxPaintsAtOnce &&
         desktop_->PeekMessage(m, 0, win::WM_PAINT, win::WM_PAINT, win::PM_REMOVE | win::PM_NOYIELD)) {
    desktop_->DispatchMessage(m);
    ++n;
  }
  return n > 0;
}

bool WindowPlatform::FeedInput(bool wait, int idle_wait_ms) {
  // (Only one of the two waits: a shown window has no stream, a stream no shown window.)
  if (presenter_ && (wait ? presenter_->WaitInput() : presenter_->Idle(idle_wait_ms))) return true;
  return FillFromStream(wait, idle_wait_ms);
}

int WindowPlatform::WaitKey() {
  EnsureWindow();
  int paint_rounds = 0;
  for (;;) {
    while (keys_.empty()) {
      if (pending_command_ != 0) return 13;
      if (Poll() || (control_ != nullptr && control_->Stopped())) throw engine::ProgramEnd{0};
      if (!keys_.empty() || took_message_) continue;
      // Nothing queued: input is needed, and when none will come the program ends as if its
      // window had been closed.
      // (A few rounds at most: a window that never validates itself cannot keep the wait
      // from coming.)
      if (paint_rounds < kMaxPaintRounds && DispatchPaints()) {
        ++paint_rounds;
        continue;
      }
      if (!FeedInput(true)) {
        EndOnSignal();
        throw engine::ProgramEnd{0};
      }
    }
    // A key that is some control's id ends the input as Enter and stays for INKEY$.
    const uint8_t peek = keys_.Peek().value_or(0);
    if (controls_.IsControlKey(peek != 0 ? peek : 1000 + keys_.Peek(1).value_or(0))) return 13;
    uint8_t first = keys_.TakeByte().value_or(0);
    if (first != 0) return first;
    int key = 1000 + keys_.TakeByte().value_or(0);
    if (key == kKeyLeft || key == kKeyRight || key == kKeyDelete) return key;
    // Any other extended key means nothing to the line editor: wait on.
  }
}

std::string WindowPlatform::ReadLine(bool drop_quotes) {
  EnsureWindow();
  std::string line = runtime::ReadConsoleLine(
      console_, [this] { return InGraphicsMode() ? WaitKeyWithGraphicsCaret() : WaitKey(); },
      kLineKeys, drop_quotes);
  // A line drawn whole after each key was not echoed to stdout: its text goes there now.
  if (console_.DrawsWholeLine() && options_.stream_mode)
    for (char c : line) stream_.PutByte(static_cast<uint8_t>(c));
  PlaceCaret();
  return line;
}

std::string WindowPlatform::Inkey() {
  EnsureWindow();
  if (pending_command_ != 0) {
    uint16_t id = pending_command_;
    pending_command_ = 0;
    if (id < 1000) return std::string(1, static_cast<char>(id & 0xFF));
    return std::string{'\0', static_cast<char>((id - 1000) & 0xFF)};
  }
  // Input is given only when the messages of the last input have all been handled, so that a
  // key on its way is not overtaken by the next one.
  if (keys_.empty() && desktop_->QueuedCount() == 0) {
    // A loop that only spins on INKEY$ waits a little for each next key when a person types
    // them (a shown window, a terminal on stdin); a script, a file or a pipe is read at once.
    using Clock = host::present::IdlePacer::Clock;
    const bool paced = !options_.stream_mode || stream_.typed_input();
    const int wait_ms = paced ? idle_.Empty(Clock::now()) : 0;
    DispatchPaints();
    if (FeedInput(false, wait_ms)) {
      idle_.Input();
    } else {
      if (paced) idle_.Answered(Clock::now());
      // Only a stream can end: then a loop that polls on would wait forever for a key.
      if (options_.stream_mode && stream_.input_ended() && ++idle_inkeys_ > kIdleInkeyLimit)
        throw engine::ProgramEnd{0};
    }
  }
  std::string key = keys_.TakeKeyString();
  if (!key.empty()) idle_.Input();
  return key;
}

// --- the poll and the events -------------------------------------------------------------------

void WindowPlatform::EndOnSignal() {
  if (host::present::BreakRequested()) throw engine::ProgramEnd{host::present::BreakExitStatus()};
}

bool WindowPlatform::Poll() {
  EndOnSignal();
  poll_.Skipped(static_cast<int>(EndQuietPolls()));
  EnsureWindow();
  SyncCaret();
  idle_stamp_ = ~uint64_t{0};
  took_message_ = false;
  if (quit_) return true;
  const bool yield = poll_.Tick(caret_shown_);
  // The common path: nothing waits in the queue and the window needs no paint, so a peek
  // would find nothing but a timer; it is not made. Timers and the paints of other windows
  // are found by the next yielding poll, at most 20 instructions later. Until then the polls
  // are declared empty, so the engine does not even call them, as long as the desktop gets
  // no message, paint or quit and no handler becomes due. A desktop with nothing to yield to
  // (no presenter, no timer, no paint anywhere: a headless run) makes the yielding peeks
  // empty too, so the polls are declared empty for as long as its stamp holds, as qvdos does.
  const bool idle = desktop_->Idle();
  if ((!yield || idle) && desktop_->QueuedCount() == 0 && !desktop_->QuitPosted() &&
      !PaintsPending()) {
    if (paint_state_ == 1 || close_state_ == 1)
      RunPendingEvents();
    else {
      DeclareQuietPolls(idle ? kIdleQuietPolls
                             : static_cast<uint32_t>(poll_.QuietTicks(caret_shown_)),
                        desktop_->PendingStamp());
      if (idle) idle_stamp_ = *desktop_->PendingStamp();
    }
    return false;
  }
  win::Msg msg;
  const unsigned how = win::PM_REMOVE | (yield ? 0u : win::PM_NOYIELD);
  if (desktop_->PeekMessage(msg, 0, 0, 0, how)) {
    took_message_ = true;
    if (msg.message == win::WM_QUIT) {
      quit_ = true;
      quit_code_ = msg.wparam;
      return true;
    }
    desktop_->TranslateMessage(msg);
    desktop_->DispatchMessage(msg);
  }
  RunPendingEvents();
  return false;
}

void WindowPlatform::RunPendingEvents() {
  // Handlers never overlap: a close that comes while one runs (the handler waits for a key,
  // and the wait polls) marks the event pending again, and the handler's return forgets it.
  if ((paint_state_ != 1 && close_state_ != 1) || handler_running_ || control_ == nullptr ||
      control_->InstructionPointer() == 0)
    return;
  handler_running_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{handler_running_};
  if (paint_state_ == 1) {
    RunPaintHandler();
  } else if (close_state_ == 1) {
    const SavedState saved = Save();
    close_state_ = 2;
    control_->RunEventHandler(static_cast<uint16_t>(close_handler_));
    Restore(saved, true);
    close_state_ = 0;
  }
}

WindowPlatform::SavedState WindowPlatform::Save() const {
  return SavedState{console_.cursor_row(), console_.cursor_column(), console_.attribute(), font_,
                    font_slot_};
}

void WindowPlatform::Restore(const SavedState& s, bool cursor) {
  FlushDrawing();
  if (s.font != nullptr && s.font != font_) SelectConsoleFont(s.font);
  if (dc_ && font_ != nullptr) dc_->SelectFont(font_);
  // The handler's own SELECTFONT ends with it: the slot (and its cell size) comes back.
  if (s.font_slot != font_slot_ || s.font_slot != 0) UseFontSlot(s.font_slot);
  console_.SetAttribute(s.attribute);
  // Only the close handler gives the cursor back: after a paint handler the program's next
  // PRINT goes on where the handler's output ended, not over it.
  if (!cursor) return;
  console_.Locate(s.row, s.column, 0);
  if (caret_shown_ && caret_wanted_) MakeCaret();
}

void WindowPlatform::OnCloseGosub(uint16_t label) {
  close_handler_ = label;
  close_state_ = 0;
}

void WindowPlatform::OnPaintGosub(uint16_t label) {
  paint_handler_ = label;
  paint_state_ = 0;
  // The program redraws its window on request now: nothing is kept for it.
  graphics_.DropBacking();
  repaint_mode_ = 2;
}

// --- the window procedure ----------------------------------------------------------------------

win::LResult WindowPlatform::WndProc(win::Hwnd hwnd, uint32_t message, win::WParam wparam,
                                     win::LParam lparam) {
  // Whatever the message does to the window, it finds the pixels up to date (a paint sees
  // to that itself).
  if (message != win::WM_PAINT) FlushDrawing();
  const bool shift = desktop_->GetKeyState(win::VK_SHIFT) < 0;
  const bool ctrl = desktop_->GetKeyState(win::VK_CONTROL) < 0;
  if (ControlMessage(hwnd, message, wparam, lparam)) return 0;
  switch (message) {
    case win::WM_DESTROY:
      if (hwnd == hwnd_) desktop_->PostQuitMessage(0);
      return 0;
    case win::WM_MOVE:
      if (hwnd == hwnd_) moved_to_ = win::Point{win::LoWord(lparam), win::HiWord(lparam)};
      return 0;
    case win::WM_SIZE:
      if (hwnd == hwnd_) sized_to_ = win::Point{win::LoWord(lparam), win::HiWord(lparam)};
      return 0;
    case win::WM_SETFOCUS:
      has_focus_ = true;
      if (caret_wanted_ && window_ready_) {
        caret_shown_ = true;
        MakeCaret();
      }
      return 0;
    case win::WM_KILLFOCUS:
      has_focus_ = false;
      if (caret_shown_) {
        desktop_->HideCaret(CurrentWindow());
        desktop_->DestroyCaret();
        caret_shown_ = false;
      }
      return 0;
    case win::WM_PAINT: PaintWindow(hwnd); return 0;
    case win::WM_CLOSE: return 0;  // the program decides when its window goes
    case win::WM_CHAR:
      QueueKeyMessage(keys_, KeyMessage::kChar, wparam, static_cast<uint32_t>(lparam), shift, ctrl);
      return 0;
    case win::WM_KEYDOWN:
      if (QueueKeyMessage(keys_, KeyMessage::kKeyDown, wparam, static_cast<uint32_t>(lparam), shift,
                          ctrl))
        return 0;
      break;
    case win::WM_SYSKEYDOWN:
      if (QueueKeyMessage(keys_, KeyMessage::kSysKeyDown, wparam, static_cast<uint32_t>(lparam),
                          shift, ctrl))
        return 0;
      break;
    case win::WM_SYSCOMMAND:
      if (SysCommand(wparam)) return 0;
      break;
    default: break;
  }
  return desktop_->DefWindowProc(hwnd, message, wparam, lparam);
}

bool WindowPlatform::SysCommand(win::WParam command) {
  switch (command) {
    case kCmdSmallerFont: ChangeFont(false); return true;
    case kCmdLargerFont: ChangeFont(true); return true;
    case kCmdMakeFontDefault:
      // A failure to write the file is not reported: the command simply has no effect.
      StoreDefaultCellSize(command_line_.program_path, static_cast<uint16_t>(cell_width_),
                           static_cast<uint16_t>(cell_height_));
      return true;
    default: break;
  }
  if ((command & 0xFFF0) == win::SC_CLOSE) {
    // Never destroyed here: with a close handler the program is told, else it ends normally.
    if (close_handler_ > 0) {
      close_state_ = 1;
      EndQuietPolls();
    } else if (control_ != nullptr) {
      control_->Stop();
    }
    return true;
  }
  return false;
}

void WindowPlatform::ChangeFont(bool larger) {
  if (font_ == nullptr) return;
  auto request = [this](int h) { return RequestFontHeight(h); };
  const int h =
      larger ? LargerFontHeight(cell_height_, request) : SmallerFontHeight(cell_height_, request);
  SelectConsoleFont(RequestFont(h));
  console_font_ = font_;
  FitWindowToConsole();
  RemakeControlWindows();
  if (caret_shown_ && caret_wanted_) MakeCaret();
  // Moving the window invalidated it; the repaint draws the store in the new cells.
}

void WindowPlatform::PaintWindow(win::Hwnd hwnd) {
  const int slot = SlotOfWindow(hwnd);
  // What is pending is drawn before the background is erased, unless this paint draws every
  // cell of the display again anyway (and all a pending scroll moves lies inside it): then
  // the cells drawn now would be erased and drawn over, and they are simply left pending.
  const CellRect d = console_.display_range(), a = pending_.scroll_area();
  const bool redraws_display = window_ready_ && slot >= 0 && slot == selected_slot_ &&
                               repaint_mode_ % 10 == 0 && !InGraphicsMode() && !Redirected();
  const bool scroll_inside = pending_.scrolls() == 0 || (a.left >= d.left && a.top >= d.top &&
                                                         a.right <= d.right && a.bottom <= d.bottom);
  if (redraws_display && scroll_inside) {
    PresentGraphics();
    keep_pending_ = true;  // through the erase, which touches the pixels
  } else {
    FlushDrawing();
  }
  const win::PaintStruct ps = desktop_->BeginPaint(hwnd);
  keep_pending_ = false;
  if (!window_ready_ || slot < 0) {
    // not one of ours to draw
  } else if (repaint_mode_ % 10 == 2) {
    MarkSlotForPaint(slot);
  } else if (slot != selected_slot_) {
    PaintSlotWindow(slot, ps.paint);
  } else if (repaint_mode_ % 10 == 1) {
    graphics_.RepaintFromBacking(ps.paint);
    PresentGraphics();
  } else {
    RedrawDisplay();
    PlaceCaret();
  }
  desktop_->EndPaint(hwnd, ps);
  // The program window draws over its child windows (nothing clips them out of its context):
  // they paint again after it.
  if (hwnd == hwnd_)
    for (size_t i = 1; i < slots_.size(); ++i)
      if (slots_[i].window != 0) desktop_->InvalidateRect(slots_[i].window, nullptr, false);
}

// --- reports -----------------------------------------------------------------------------------

void WindowPlatform::MessageBoxLine(std::string_view caption, std::string_view text) {
  stream_.Flush();
  std::fprintf(options_.err, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data());
  std::fflush(options_.err);
}

void WindowPlatform::ShowBox(std::string_view caption, std::string_view text) {
  if (options_.stream_mode) {
    MessageBoxLine(caption, text);
  } else {
    FlushDrawing();
    win::MessageBox(*desktop_, hwnd_, text, caption, win::MB_OK);  // one OK button, no icon
  }
}

void WindowPlatform::ReportRuntimeError(int number, uint32_t offset) {
  ShowBox("Runtime Error",
          "Runtime Error " + std::to_string(number) + " at " + std::to_string(offset));
}

void WindowPlatform::ReportInitializationError(int number) {
  ShowBox("Initialization Error", "Runtime Error # " + std::to_string(number));
}

void WindowPlatform::ReportVersionError() {
  ShowBox("Fatal Error", "Runtime library incorrect version");
}

void WindowPlatform::ReportMathNotice(std::string_view text) {
  // The library captions its notice with the running executable's file name.
  std::string_view path = command_line_.program_path;
  size_t cut = path.find_last_of("/\\:");
  ShowBox(cut == std::string_view::npos ? path : path.substr(cut + 1), text);
}

// --- the end -----------------------------------------------------------------------------------

std::string WindowPlatform::ScreenDump() const {
  std::vector<std::string> rows = console_.DisplayedRows();
  return host::present::TextDump(rows.data(), rows.size());
}

void WindowPlatform::WriteScreenDump() {
  const std::string& name = options_.screen_dump;
  if (name.empty()) return;
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
    std::string error = "no program window";
    // The caret in its "on" phase, whatever the blink timer did: the same run gives the same
    // picture on every presenter.
    desktop_->SetCaretBlink(true);
    if (hwnd_ != 0) error = raster::WritePng(name, desktop_->Compose(hwnd_));
    if (!error.empty())
      std::fprintf(stderr, "QV_SCREEN_DUMP: %s cannot be written: %s\n", name.c_str(),
                   error.c_str());
  } else if (!host::present::WriteTextFile(name, ScreenDump())) {
    std::fprintf(stderr, "QV_SCREEN_DUMP: %s cannot be written\n", name.c_str());
  }
}

void WindowPlatform::TearDown() {
  if (torn_down_) return;
  torn_down_ = true;
  // A document the program did not end is abandoned, as deleting the printer's context
  // abandoned its job: half a document is not printed.
  EndPrinting(false);
  if (Redirected()) SelectTarget(0);
  // What is still pending is drawn only if someone looks (the presenter's last picture, a
  // screen dump as a picture): each of them goes through the pixel hook. A headless run
  // without a picture never draws it.
  SyncCaret();
  printer_.Flush();
  stream_.Flush();
  if (presenter_) presenter_->Finish();
  WriteScreenDump();
  // The caret, then the fonts and the kept context (files were closed by the engine).
  if (hwnd_ != 0) desktop_->DestroyCaret();
  caret_shown_ = false;
  sound_.Close();  // a note still playing is stopped
  audio_.Close();  // and so is a wave; a recording is written here
  dc_.reset();
}

int WindowPlatform::EndWindow() {
  FlushDrawing();
  if (hwnd_ == 0) return 0;
  // The first instance keeps running, hidden, while later ones still use what it loaded.
  if (start_usage_ <= 1 && usage_.Count() > 1) {
    desktop_->ShowWindow(hwnd_, win::SW_HIDE);
    while (usage_.Count() > start_usage_) {
      win::Msg msg;
      while (desktop_->PeekMessage(msg, 0, 0, 0, win::PM_REMOVE)) {
        if (msg.message == win::WM_QUIT) continue;
        desktop_->TranslateMessage(msg);
        desktop_->DispatchMessage(msg);
      }
      usleep(100 * 1000);
    }
  }
  desktop_->DestroyWindow(hwnd_);
  hwnd_ = 0;
  if (quit_) return quit_code_;
  win::Msg msg;
  for (int guard = 0; guard < 100000; ++guard) {
    if (!desktop_->PeekMessage(msg, 0, 0, 0, win::PM_REMOVE | win::PM_NOYIELD)) break;
    if (msg.message == win::WM_QUIT) return msg.wparam;
    desktop_->TranslateMessage(msg);
    desktop_->DispatchMessage(msg);
  }
  return 0;
}

}  // namespace qv::winrt
