#include "dosrt/dos_platform.h"

#include <cstdlib>

#include "dosrt/adapter.h"
#include "dosrt/line_keys.h"
#include "host/present/sdl_audio.h"
#include "host/present/terminal.h"
#include "host/os/shell.h"

namespace qv::dosrt {

namespace {
// The DOS version SYSTEM(13) and SYSTEM(14) report.
constexpr int kDosMajor = 6, kDosMinor = 22;
}  // namespace

DosPlatform::DosPlatform(DosArguments arguments, std::FILE* out, int in_fd)
    : arguments_(std::move(arguments)),
      stream_(out, in_fd),
      output_(stream_, printer_),
      console_(screen_, output_),
      graphics_(console_, AdapterFromEnvironment()) {}

void DosPlatform::ApplyImageSettings(const image::ProgramImage& image) {
  // Only the last column and row count under DOS (they answer SYSTEM(1) and SYSTEM(2)).
  console_.SetDisplayRange(CellRect{1, 1, image.text_right, image.text_bottom});
}

engine::MemoryPlan DosPlatform::GetMemoryPlan() {
  engine::MemoryPlan plan;
  plan.grows = false;
  plan.string_heap_usable = kStringHeapBytes - 16;  // the last 16 bytes are never used
  plan.array_space_usable = kArraySpaceBytes;
  return plan;
}

double DosPlatform::FreeMem() {
  // The largest free block once the tables, the string heap and the array space are taken,
  // in whole paragraphs of 16 bytes.
  uint32_t left = kFreeFarMemory - kStringHeapBytes - kArraySpaceBytes - kTableBytes;
  return static_cast<double>(left / 16) * 16.0;
}

std::string DosPlatform::CommandTail() {
  size_t start = arguments_.tail.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : arguments_.tail.substr(start);
}

bool DosPlatform::OpenTerminal() {
  if (terminal_.active()) return true;
  // The window shows the picture of the screen as the screen dump has it; a graphics mode
  // started in a terminal opens it too, when there is a display.
  terminal_.SetPicture([this] { return ScreenPicture(); },
                       [this] { return graphics_.library().active(); });
  const std::string& path = arguments_.program_path;
  terminal_.SetWindowTitle(path.substr(path.find_last_of('/') + 1));
  const char* window = std::getenv("QV_DOS_WINDOW");
  const bool window_wanted = window != nullptr && std::string_view(window) == "1";
  if (!terminal_.Open(screen_, keyboard_, host::present::TerminalAvailable(), window_wanted))
    return false;
  output_.terminal = &terminal_;
  return true;
}

void DosPlatform::EndOnBreak() {
  // Ctrl-C or a signal: 128 + its number; the window closed: 0, the program's normal end.
  throw engine::ProgramEnd{terminal_.EndStatus()};
}

void DosPlatform::Message(std::string_view text) {
  if (!terminal_.active()) stream_.PutText(text);
  for (char c : text) {
    if (c == '\n') console_.Teletype(13);  // text-mode standard output: a line end is CR LF
    console_.Teletype(static_cast<uint8_t>(c));
  }
}

void DosPlatform::SetPrinterMode(bool on) {
  console_.SetPrinterMode(on);
  if (!on) printer_.Flush();  // the end of an LPRINT hands its bytes to the printer
}

void DosPlatform::WaitPrompt() {
  if (terminal_.active()) {
    // The prompt is on the screen; DOS's read of standard input returns after Enter.
    Message("\n Waiting for input... ");
    terminal_.WaitForEnter();
    return;
  }
  Message("\n Waiting for input... ");
  stream_.ReadByte();  // flushes first; an ended stdin answers at once
}

void DosPlatform::ReportRuntimeError(int number, uint32_t offset) {
  Message(" runtime error " + std::to_string(static_cast<unsigned>(number) & 0xFFFF) + " at " +
          std::to_string(offset & 0xFFFF) + " \n");
  WaitPrompt();
}

void DosPlatform::ReportInitializationError(int number) {
  Message("Error #" + std::to_string(static_cast<unsigned>(number) & 0xFFFF) + "\n");
  stream_.Flush();
}

void DosPlatform::ReportVersionError() {
  Message("Runtime library incorrect version");
  WaitPrompt();
}

void DosPlatform::ReportMathNotice(std::string_view text) {
  // The library's notice goes to the console, like every message of this runtime.
  Message(text);
  Message("\n");
}

void DosPlatform::ReportStackOverflow() {
  // On the console with every other message of this runtime, not on stderr.
  Message("Runtime Error: Stack Overflow\n");
  stream_.Flush();
}

void DosPlatform::ReportHeapNotice() {
  Message("svdatap error...");
  WaitPrompt();
}

void DosPlatform::TearDown() {
  if (torn_down_) return;
  torn_down_ = true;
  // A playing tone is waited for (Ctrl-C cuts it short), then the mouse pointer goes.
  speaker_.WaitForEnd([this] { return host::present::BreakRequested(); });
  speaker_.SetOutput(nullptr);
  audio_.Close();  // the sound driver unloaded; a WAV recording is written here
  if (mouse_present_) {
    mouse().Hide();
    mouse().Hide();
  }
  // TearDownDos: no tone plays, no sound driver, no graphics mode in stream mode; files
  // were closed by the engine. The normal cursor shape is restored.
  screen_.SetCursorShape(host::bios::TextScreen::kNormalCursorStart,
                         host::bios::TextScreen::kNormalCursorEnd);
  printer_.Flush();
  stream_.Flush();
  FinishScript();
  terminal_.Close();  // the terminal given back, the last screen printed on it
  if (const char* dump = std::getenv("QV_SCREEN_DUMP"); dump != nullptr && dump[0] != '\0')
    WriteScreenDump(dump);
  // TearDownDos leaves graphics mode; the dump above still saw the screen as it was.
  graphics_.Leave();
}

std::string DosPlatform::ScreenDump() const {
  std::vector<std::string> rows = console_.DisplayedRows();
  return host::present::TextDump(rows.data(), rows.size());
}

bool DosPlatform::FillFromStream(bool wait, int idle_wait_ms) {
  if (terminal_.active()) {
    if (wait ? terminal_.FillKeyboard(true)
             : terminal_.FillKeyboard(false) ||
                   (idle_wait_ms > 0 && terminal_.WaitKeyboard(idle_wait_ms)))
      return true;
    if (host::present::BreakRequested()) EndOnBreak();
    return false;
  }
  // The script's actions come first; then the keys of stdin.
  if (PlayScriptStep()) return true;
  std::optional<host::present::StreamKey> key =
      wait ? stream_.ReadKey() : stream_.PollKey(idle_wait_ms);
  if (!key) return false;
  keyboard_.Push(key->ch != 0 ? host::bios::BiosWordForChar(key->ch)
                              : host::bios::BiosWordForScan(key->extended));
  return true;
}

int DosPlatform::WaitKey() {
  for (;;) {
    std::optional<uint16_t> word = keyboard_.Peek();
    if (word) {
      if (menu_.answering() && menu_.IsMenuKey(*word)) {
        keyboard_.Take();
        if (int result = OpenMenu(menu_.FirstTitled()); result != 0) {
          pending_command_ = static_cast<uint16_t>(result);
          return 13;
        }
        continue;
      }
      const uint8_t ch = static_cast<uint8_t>(*word & 0xFF);
      const uint8_t scan = static_cast<uint8_t>(*word >> 8);
      // A control's hot key ends the input as Enter does and stays for INKEY$.
      if (controls_.table().IsControlKey(ch != 0 ? ch : 1000 + scan)) return 13;
      keyboard_.Take();
      if (ch != 0) return *word;
      if (scan == kScanLeft || scan == kScanRight || scan == kScanDelete) return *word;
      continue;  // any other extended key means nothing to the line editor: wait on
    }
    if (std::optional<std::pair<int, int>> press = TakePress()) {
      if (int title = menu_.answering() ? menu_.TitleAt(Ui(), press->first, press->second) : 0) {
        if (int result = OpenMenu(title); result != 0) {
          pending_command_ = static_cast<uint16_t>(result);
          return 13;
        }
        continue;
      }
      if (std::optional<int> code = controls_.HitTest(press->first, press->second)) {
        // The click ends the input; its key is left for the next INKEY$.
        pending_command_ = KeyWordOfCode(*code);
        return kControlClicked;
      }
      continue;
    }
    if (control_ != nullptr && control_->Stopped()) throw engine::ProgramEnd{0};
    // Stdin has ended: no key will ever come; the program ends as if the user had left it.
    if (!WaitForInput()) {
      if (host::present::BreakRequested()) EndOnBreak();  // a signal cut the wait short
      throw engine::ProgramEnd{0};
    }
  }
}

std::string DosPlatform::ReadLine(bool drop_quotes) {
  return runtime::ReadConsoleLine(
      console_,
      [this] {
        // In a graphics mode the cursor is the cell under it drawn inverted while a key is
        // awaited.
        graphics_.ShowInputCursor();
        struct Restore {
          DosGraphics& g;
          ~Restore() { g.HideInputCursor(); }
        } restore{graphics_};
        return WaitKey();
      },
      kLineKeys, drop_quotes);
}

std::string DosPlatform::Inkey() {
  uint16_t word = InkeyWord();
  auto ch = static_cast<uint8_t>(word & 0xFF);
  auto high = static_cast<uint8_t>(word >> 8);
  if (ch == 0 && high != 0) return std::string{'\0', static_cast<char>(high)};
  if (ch != 0) return std::string(1, static_cast<char>(ch));
  return {};
}

uint16_t DosPlatform::InkeyWord() {
  if (!keyboard_.Peek() && pending_command_ == 0 && !(mouse_present_ && mouse().HasPresses(0))) {
    // This look found nothing: the script's next action is played now and the next look
    // sees it, as on the window.
    if (PlayScriptStep()) return 0;
    // A loop that only spins on INKEY$ waits a little for each next key when a person types
    // them (in the terminal, or a terminal on stdin); a file or a pipe is read at once.
    using Clock = host::present::IdlePacer::Clock;
    const bool paced = terminal_.active() || stream_.typed_input();
    const int wait_ms = paced ? idle_.Empty(Clock::now()) : 0;
    if (FillFromStream(false, wait_ms)) {
      idle_.Input();
    } else {
      if (paced) idle_.Answered(Clock::now());
      // Only a stream can end: then a loop that polls on would wait forever for a key.
      if (!terminal_.active() && stream_.input_ended() && ++idle_inkeys_ > kIdleInkeyLimit)
        throw engine::ProgramEnd{0};
    }
  }
  std::optional<std::pair<int, int>> press = TakePress();
  if (press && !controls_.empty()) {
    if (std::optional<int> code = controls_.HitTest(press->first, press->second)) {
      idle_.Input();
      return KeyWordOfCode(*code);
    }
  }
  if (pending_command_ != 0) {
    uint16_t pending = pending_command_;
    pending_command_ = 0;
    return pending;
  }
  if (press && menu_.answering()) {
    if (int title = menu_.TitleAt(Ui(), press->first, press->second)) {
      idle_.Input();
      return static_cast<uint16_t>(OpenMenu(title));
    }
  }
  std::optional<uint16_t> word = keyboard_.Take();
  if (!word) return 0;
  idle_.Input();
  if (menu_.answering() && menu_.IsMenuKey(*word))
    return static_cast<uint16_t>(OpenMenu(menu_.FirstTitled()));
  return *word;
}

double DosPlatform::Timer() {
  return static_cast<float>(host::bios::TicksSinceMidnight() / 18.2);
}

void DosPlatform::Shell(std::string_view command) {
  stream_.Flush();
  terminal_.Suspend();  // the command gets the terminal as the user's shell has it
  host::os::RunShellCommand(command, true);
  terminal_.Resume();
}

void DosPlatform::InitMouse() {
  // Reset; the pointer of the mode (text mode: the software pointer that inverts the
  // attribute of its cell); show. A headless run has a mouse only when its script moves one.
  if (!terminal_.active()) {
    // The script's mouse moves over the screen of the mode: 640 x 200 in text mode.
    const GraphicsState& st = graphics_.state();
    if (st.graphics())
      script_mouse_.SetScreenSize(st.width_px, st.height_px);
    else
      script_mouse_.SetScreenSize(host::bios::MouseDriver::kWidthPx,
                                  host::bios::MouseDriver::kHeightPx);
  }
  bool reset = terminal_.active() ? terminal_.ResetMouse() : script_mouse_.Reset() != 0;
  if (!reset) return;
  mouse_present_ = true;
  if (graphics_.state().graphics()) {
    // An arrow: the screen mask keeps what lies outside it, the cursor mask draws it.
    static constexpr std::array<uint16_t, 32> kArrow = {
        0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F,
        0x003F, 0x001F, 0x01FF, 0x10FF, 0x30FF, 0xF87F, 0xF87F, 0xFC3F,
        0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
        0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000};
    mouse().DefineGraphicsPointer(0, 0, kArrow);
  } else {
    mouse().DefineTextPointer(0xFFFF, 0xFF00);
  }
  mouse().Show();
}

double DosPlatform::MouseOn() {
  InitMouse();
  screen_.SetCursorShape(host::bios::TextScreen::kNormalCursorStart,
                         host::bios::TextScreen::kNormalCursorEnd);
  return mouse_present_ ? -1 : 0;
}

// Graphics modes: the driver's pixels from the selected window's origin, below the menu bar;
// text mode: the pixels in cells of 8, counted from 1.
double DosPlatform::MouseX() {
  if (!mouse_present_) return -1;
  const ScreenOffsets& o = console_.offsets();
  if (graphics_.state().graphics()) return mouse().x() - o.window_x;
  return mouse().x() / 8 - o.window_column + 1;
}
double DosPlatform::MouseY() {
  if (!mouse_present_) return -1;
  const ScreenOffsets& o = console_.offsets();
  if (graphics_.state().graphics()) return mouse().y() - o.menu_bar_height - o.window_y;
  return mouse().y() / 8 - o.menu_bar_rows - o.window_row + 1;
}
double DosPlatform::MouseB() { return mouse_present_ ? mouse().buttons() : 0; }

void DosPlatform::Sound(engine::Args a) {
  if (a.size() < 2) return;
  if (!speaker_output_opened_) {
    speaker_output_opened_ = true;
    audio_.set_headless(!terminal_.active());
    speaker_.SetOutput(audio_.HasDevice() ? audio_.Output() : nullptr);
  }
  // The wait for a playing tone keeps the screen and Ctrl-C alive.
  speaker_.WaitForEnd([this] { return terminal_.Poll(); });
  if (host::present::BreakRequested() && terminal_.active()) EndOnBreak();
  // The duration is the 16-bit count of ticks the PC's timer check compares with.
  speaker_.Sound(a[0].Int(), static_cast<uint16_t>(a[1].Int()));
  // The tone's timer is checked again from the next instruction on.
  EndQuietPolls();
}

double DosPlatform::System(engine::Args a) {
  int n = a.empty() ? 0 : a[0].Int();
  const GraphicsState& g = graphics_.state();
  const host::bgi::Graphics& library = graphics_.library();
  switch (n) {
    case 1: return g.graphics() ? g.width_px : console_.display_range().right;
    case 2: return g.graphics() ? g.height_px : console_.display_range().bottom;
    case 3: return library.active() ? library.MaxX() + 1 : g.width_px;
    case 4: return library.active() ? library.MaxY() + 1 : g.height_px;
    case 5: return g.highest_colour;
    case 6: return g.palette_mask;
    case 7: return g.screen_mode == 1000 ? g.equivalent_mode : g.screen_mode;
    case 10: return g.width_px;
    case 11: return g.height_px;
    case 13: return kDosMajor;
    case 14: return kDosMinor;
    case 17: return g.highest_colour + 1;
    default: return 0;
  }
}

}  // namespace qv::dosrt
