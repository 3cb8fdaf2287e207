#include "host/present/terminal.h"

#define NCURSES_WIDECHAR 1
#include <langinfo.h>
#include <ncursesw/curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "host/present/terminal_signals.h"

// ncurses defines these as macros; our own names must not meet them.
#undef Refresh
#undef Close

namespace qv::host::present {

namespace {

using Clock = std::chrono::steady_clock;

// Esc followed by nothing within this time is the Esc key, not the start of a sequence.
constexpr int kEscapeTimeoutMs = 30;
constexpr auto kServiceInterval = std::chrono::milliseconds(20);
// A graphics picture is shown anew at this rate: steady, and light on the terminal's line.
constexpr auto kPictureInterval = std::chrono::milliseconds(40);

// xterm mouse reporting: every motion (1003, which includes presses and drags) in SGR
// encoding (1006), and their ends.
constexpr const char* kMouseOn = "\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

bool Utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr &&
         (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// A terminal that reports the mouse: its description has a mouse key, or it is one of the
// xterm family, which all understand the SGR reports.
bool TerminalReportsMouse() {
  char name[] = "kmous";
  const char* kmous = tigetstr(name);
  if (kmous != nullptr && kmous != reinterpret_cast<const char*>(-1) && kmous[0] != '\0')
    return true;
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  for (const char* family : {"xterm", "screen", "tmux", "rxvt", "alacritty", "kitty", "foot"}) {
    if (std::strstr(term, family) != nullptr) return true;
  }
  return false;
}

// The cursor shape the BIOS scan lines ask for: 0 hidden, 1 a line, 2 a block (a cursor that
// covers half the cell or more).
int CursorMode(const bios::TextScreen& screen) {
  if (!screen.cursor_visible()) return 0;
  int start = screen.cursor_start() & 0x1F;
  int end = screen.cursor_end() & 0x1F;
  return end - start >= 3 ? 2 : 1;
}

std::terminate_handler g_previous_terminate = nullptr;

// An exception nobody caught, or an exit() past the presenter's destructor, still gives the
// terminal back.
void InstallLastResorts() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(EmergencyRestoreTerminal);
  g_previous_terminate = std::set_terminate([] {
    EmergencyRestoreTerminal();
    if (g_previous_terminate != nullptr) g_previous_terminate();
    std::abort();
  });
}

}  // namespace

bool TerminalAvailable() { return isatty(0) == 1 && isatty(1) == 1; }

bool TerminalPresenter::Open(TerminalDevices devices) {
  if (open_) return true;
  if (devices.screen == nullptr || devices.keyboard == nullptr) return false;
  if (!TerminalAvailable()) return false;
  devices_ = devices;

  // Only the character type: numbers keep the C locale's form (PRINT writes 1.5, never 1,5).
  std::setlocale(LC_CTYPE, "");
  utf8_ = Utf8Locale();
  // The PC's pictures need Unicode; a terminal of today reads UTF-8 even when the locale has
  // not been set (LANG=C in a container), so take the UTF-8 locale when there is one.
  if (!utf8_ && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) utf8_ = Utf8Locale();

  InstallLastResorts();
  // Our handlers first: ncurses then leaves SIGINT, SIGTERM and SIGWINCH to us.
  InstallTerminalSignals(std::string(kMouseOff) + "\x1b[0m\x1b[?25h\x1b[?1049l\r\n");

  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    RemoveTerminalSignals();
    const char* term = std::getenv("TERM");
    std::fprintf(stderr, "qvdos: the terminal \"%s\" cannot be used\n", term ? term : "");
    return false;
  }
  set_term(screen);
  char cup[] = "cup";
  const char* addressing = tigetstr(cup);
  if (addressing == nullptr || addressing == reinterpret_cast<const char*>(-1)) {
    // A terminal that cannot put the cursor anywhere (TERM=dumb) cannot show a screen.
    endwin();
    delscreen(screen);
    RemoveTerminalSignals();
    return false;
  }
  screen_ = screen;
  raw();
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // we decode the terminal's sequences ourselves
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  meta(stdscr, TRUE);

  // Raw mode, except that Ctrl-C still signals (it is the break key); Ctrl-\ and Ctrl-Z are
  // ordinary keys, as on a PC.
  termios t{};
  if (tcgetattr(0, &t) == 0) {
    t.c_lflag |= ISIG;
    t.c_cc[VINTR] = 3;
    t.c_cc[VQUIT] = _POSIX_VDISABLE;
    t.c_cc[VSUSP] = _POSIX_VDISABLE;
    tcsetattr(0, TCSANOW, &t);
    def_prog_mode();
  }

  colours_ = has_colors() == TRUE && start_color() == OK;
  if (colours_) {
    sixteen_colours_ = COLORS >= 16 && COLOR_PAIRS > ColourPairCount(true);
    int colours = sixteen_colours_ ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < colours; ++fg)
        init_pair(static_cast<short>(ColourPairFor(fg, bg, sixteen_colours_)),
                  static_cast<short>(fg), static_cast<short>(bg));
    }
  }
  mouse_supported_ = TerminalReportsMouse();
  if (devices_.mouse != nullptr) devices_.mouse->SetInstalled(mouse_supported_);

  CaptureStderr();
  open_ = true;
  too_small_ = false;
  input_ended_ = false;
  cursor_mode_ = -1;
  shown_.Invalidate();
  erase();
  last_service_ = Clock::now();
  Refresh();
  return true;
}

void TerminalPresenter::WriteRaw(const char* text) {
  std::fflush(stdout);
  size_t length = std::strlen(text);
  while (length > 0) {
    ssize_t w = write(1, text, length);
    if (w < 0 && errno == EINTR) continue;  // a signal (a resize, a timer) is no reason to stop
    if (w < 0 && errno == EAGAIN) {
      // A terminal that reads slowly: wait until it takes more, as the picture's cells that are
      // not written would stay wrong (only changed cells are sent again).
      pollfd out{1, POLLOUT, 0};
      poll(&out, 1, 100);
      continue;
    }
    if (w <= 0) return;
    text += w;
    length -= static_cast<size_t>(w);
  }
}

void TerminalPresenter::EnableMouse(bool on) {
  if (!open_ || !mouse_supported_ || on == mouse_on_) return;
  mouse_on_ = on;
  WriteRaw(on ? kMouseOn : kMouseOff);
}

void TerminalPresenter::Bell() {
  if (open_) beep();
}

void TerminalPresenter::HandleResize() {
  winsize size{};
  if (ioctl(1, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  erase();
  clearok(stdscr, TRUE);
  shown_.Invalidate();
  cursor_mode_ = -1;
  if (picture_mode_) {
    shown_picture_ = HalfBlockGrid{};
    WriteRaw("\x1b[0m\x1b[2J");
  }
}

bool TerminalPresenter::DrawPicture(bool forced) {
  std::optional<raster::RgbSurface> picture;
  if (devices_.graphics_picture) picture = devices_.graphics_picture();
  if (!picture) {
    if (picture_mode_) {
      // Back to the text screen: every cell is drawn anew over the picture.
      picture_mode_ = false;
      if (devices_.mouse != nullptr)
        devices_.mouse->SetScreenSize(bios::MouseDriver::kWidthPx, bios::MouseDriver::kHeightPx);
      WriteRaw("\x1b[0m\x1b[2J");
      erase();
      clearok(stdscr, TRUE);
      shown_.Invalidate();
      cursor_mode_ = -1;
    }
    return false;
  }
  const Clock::time_point now = Clock::now();
  if (!picture_mode_) {
    picture_mode_ = true;
    shown_picture_ = HalfBlockGrid{};
    curs_set(0);
    cursor_mode_ = 0;
    WriteRaw("\x1b[0m\x1b[2J");
  } else if (!forced && now - last_picture_ < kPictureInterval) {
    picture_due_ = true;
    return true;
  }
  last_picture_ = now;
  picture_due_ = false;
  // The mouse moves over the mode's pixels.
  if (devices_.mouse != nullptr) devices_.mouse->SetScreenSize(picture->width(), picture->height());
  HalfBlockGrid grid = FitToCells(*picture, COLS, LINES);
  picture_left_ = (COLS - grid.columns) / 2;
  picture_top_ = (LINES - grid.rows) / 2;
  std::string bytes = HalfBlockUpdate(grid, shown_picture_, picture_left_, picture_top_);
  if (!bytes.empty()) WriteRaw((bytes + "\x1b[0m").c_str());
  shown_picture_ = std::move(grid);
  return true;
}

void TerminalPresenter::DrawTooSmall() {
  erase();
  attrset(A_NORMAL);
  // Said in as few lines as a tiny terminal can show, each cut to its width.
  std::string lines[] = {
      "This program needs a terminal of 80 x 25 characters;",
      "this one has " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
      "Make it larger to go on (Ctrl-C ends the program).",
  };
  int row = 0;
  for (const std::string& line : lines) {
    if (row >= LINES) break;
    mvaddnstr(row++, 0, line.c_str(), COLS);
  }
  curs_set(0);
  cursor_mode_ = -1;
  refresh();
}

void TerminalPresenter::DrawCells() {
  Frame frame = FrameOf(*devices_.screen);
  const bios::MouseDriver* mouse = devices_.mouse;
  if (mouse != nullptr && mouse->pointer_visible() && mouse->pointer_row() < bios::kScreenRows &&
      mouse->pointer_column() < bios::kScreenColumns) {
    auto index = static_cast<size_t>(mouse->pointer_row() * bios::kScreenColumns +
                                     mouse->pointer_column());
    frame[index] = mouse->PointerCell(frame[index]);
  }
  for (int index : shown_.Update(frame)) {
    CellLook look = LookFor(frame[static_cast<size_t>(index)], sixteen_colours_);
    wchar_t text[2] = {static_cast<wchar_t>(look.glyph), 0};
    if (!utf8_ && look.glyph >= 0x80) text[0] = L'?';
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.blink) attrs |= A_BLINK;
    cchar_t cc{};
    setcchar(&cc, text, attrs, static_cast<short>(colours_ ? look.pair : 0), nullptr);
    // The bottom-right cell reports an error (the cursor cannot go beyond it) but is drawn.
    mvadd_wch(index / bios::kScreenColumns, index % bios::kScreenColumns, &cc);
  }
}

void TerminalPresenter::PlaceCursor() {
  const bios::TextScreen& screen = *devices_.screen;
  bios::CursorPosition at = screen.GetCursor();
  bool on_screen = at.row >= 0 && at.row < bios::kScreenRows && at.column >= 0 &&
                   at.column < bios::kScreenColumns;
  int mode = on_screen ? CursorMode(screen) : 0;
  if (on_screen) move(at.row, at.column);
  if (mode != cursor_mode_) {
    // A terminal without a block cursor takes the normal one.
    if (curs_set(mode) == ERR && mode == 2) curs_set(1);
    cursor_mode_ = mode;
  }
}

void TerminalPresenter::Refresh() {
  if (!open_ || suspended_) return;
  for (;;) {
    if (TakeResize()) HandleResize();
    // A picture fits any terminal.
    if (DrawPicture(false)) return;
    bool small = LINES < bios::kScreenRows || COLS < bios::kScreenColumns;
    if (!small) break;
    // Too small: say so and wait for a larger terminal, taking keys meanwhile.
    too_small_ = true;
    DrawTooSmall();
    if (BreakRequested() || input_ended_) return;
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, 200) > 0) ReadAvailable();
  }
  if (too_small_) {
    too_small_ = false;
    erase();
    clearok(stdscr, TRUE);
    shown_.Invalidate();
    cursor_mode_ = -1;
  }
  DrawCells();
  PlaceCursor();
  refresh();
}

void TerminalPresenter::ServiceNow() {
  service_calls_ = 0;
  if (suspended_) return;
  Clock::time_point now = Clock::now();
  if (now - last_service_ < kServiceInterval) return;
  last_service_ = now;
  ReadAvailable();
  Refresh();
}

bool TerminalPresenter::Deliver(const std::vector<InputEvent>& events) {
  bool any = false;
  for (const InputEvent& e : events) {
    any = true;
    if (devices_.events != nullptr) {
      devices_.events->push_back(e);
    } else if (e.kind == InputEvent::Kind::kKey) {
      if (!devices_.keyboard->Push(e.word)) beep();  // the PC beeps at a full buffer
    } else if (devices_.mouse != nullptr) {
      bios::MouseDriver& m = *devices_.mouse;
      if (picture_mode_ && shown_picture_.columns > 0 && shown_picture_.rows > 0) {
        // Over a picture: the middle of the pixels the cell shows.
        const int cx = std::clamp(e.mouse.column - 1 - picture_left_, 0, shown_picture_.columns - 1);
        const int cy = std::clamp(e.mouse.row - 1 - picture_top_, 0, shown_picture_.rows - 1);
        m.MoveTo((2 * cx + 1) * m.screen_width() / (2 * shown_picture_.columns),
                 (2 * cy + 1) * m.screen_height() / (2 * shown_picture_.rows));
      } else {
        m.MoveTo((e.mouse.column - 1) * 8, (e.mouse.row - 1) * 8);
      }
      m.SetButtons(e.mouse.buttons);
    }
  }
  return any;
}

bool TerminalPresenter::ReadAvailable() {
  std::vector<InputEvent> events;
  for (;;) {
    pollfd p{0, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) break;
    if ((p.revents & POLLIN) == 0) {
      if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) input_ended_ = true;
      break;
    }
    unsigned char bytes[256];
    ssize_t n = read(0, bytes, sizeof(bytes));
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) input_ended_ = true;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) decoder_.Feed(bytes[i], events);
    pending_since_ = Clock::now();
  }
  if (decoder_.pending() &&
      Clock::now() - pending_since_ >= std::chrono::milliseconds(kEscapeTimeoutMs))
    decoder_.Flush(events);
  return Deliver(events);
}

bool TerminalPresenter::WaitInput(int timeout_ms) {
  if (!open_ || suspended_) return false;
  Refresh();
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (ReadAvailable()) return true;
    if (BreakRequested() || input_ended_) return false;
    if (TakeResize()) {
      HandleResize();
      Refresh();
    }
    int wait_ms = -1;
    if (timeout_ms >= 0) {
      // Rounded up: a wait of a millisecond that has begun must not end at once.
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      wait_ms = static_cast<int>(left.count());
    }
    if (decoder_.pending() && (wait_ms < 0 || wait_ms > kEscapeTimeoutMs))
      wait_ms = kEscapeTimeoutMs;
    if (picture_due_) {
      // The last drawing before the wait came too soon after the one shown (a dialog drawn
      // just after a key): it is shown when the rate allows, not at the next key.
      auto due = std::chrono::ceil<std::chrono::milliseconds>(last_picture_ + kPictureInterval -
                                                              Clock::now());
      if (due.count() <= 0) {
        DrawPicture(true);
        continue;
      }
      if (wait_ms < 0 || wait_ms > due.count()) wait_ms = static_cast<int>(due.count());
    }
    pollfd p{0, POLLIN, 0};
    poll(&p, 1, wait_ms);  // what came (or a signal) is looked at from the top
  }
}

void TerminalPresenter::PrintLastScreen() {
  const bios::TextScreen& screen = *devices_.screen;
  std::vector<std::string> rows;
  for (int row = 0; row < bios::kScreenRows; ++row) {
    std::string text;
    size_t kept = 0;
    for (int column = 0; column < bios::kScreenColumns; ++column) {
      char32_t glyph = GlyphFor(screen.At(row, column).ch);
      if (!utf8_ && glyph >= 0x80) glyph = U'?';
      AppendUtf8(glyph, text);
      if (glyph != U' ') kept = text.size();
    }
    text.resize(kept);
    rows.push_back(std::move(text));
  }
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  std::string out;
  for (const std::string& row : rows) out += row + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

void TerminalPresenter::Suspend() {
  if (!open_ || suspended_) return;
  suspended_ = true;
  if (mouse_on_) WriteRaw(kMouseOff);
  attrset(A_NORMAL);
  curs_set(1);
  refresh();
  endwin();
  ReleaseStderr();
}

void TerminalPresenter::Resume() {
  if (!open_ || !suspended_) return;
  suspended_ = false;
  CaptureStderr();
  decoder_.Reset();
  refresh();  // takes the terminal again, in the settings of Open
  if (mouse_on_) WriteRaw(kMouseOn);
  HandleResize();
  Refresh();
}

void TerminalPresenter::Close() {
  if (!open_) return;
  if (suspended_) Resume();  // ends from the taken state, one way for all
  open_ = false;
  if (mouse_on_) {
    WriteRaw(kMouseOff);
    mouse_on_ = false;
  }
  attrset(A_NORMAL);
  curs_set(1);
  refresh();
  endwin();
  WriteRaw("\x1b[0m\x1b[?25h");
  delscreen(static_cast<SCREEN*>(screen_));
  screen_ = nullptr;
  RemoveTerminalSignals();
  if (picture_mode_)
    WriteRaw(HalfBlockLines(shown_picture_).c_str());
  else
    PrintLastScreen();
  picture_mode_ = false;
  ReleaseStderr();
}

}  // namespace qv::host::present
