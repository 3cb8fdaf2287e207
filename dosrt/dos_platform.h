// The DOS runtime's platform: the BIOS text screen, in stream mode, in a terminal or in a
// window.
//
// In stream mode (no terminal) what the console writes goes to stdout, keys come from stdin
// into the BIOS keyboard buffer, and the runtime's own messages (" runtime error %u at %u ",
// " Waiting for input... ", "Error #%u") are written to stdout exactly as on the DOS console.
//
// In a terminal (OpenTerminal) the same platform shows the BIOS screen through the terminal
// presenter instead: nothing is written to stdout, keys and the mouse come from the terminal,
// Ctrl-C ends the program through the tear-down. A graphics mode is shown in a window when
// there is a display, else in the terminal in half blocks; with QV_DOS_WINDOW=1 the whole
// screen is in a window from the start, with or without a terminal (host/present's
// TerminalSession decides, from the picture of the screen the dump has too).
#pragma once

#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "dosrt/arguments.h"
#include "dosrt/console.h"
#include "dosrt/dialog_engine.h"
#include "dosrt/dos_graphics.h"
#include "dosrt/dos_controls.h"
#include "dosrt/menu_bar.h"
#include "dosrt/ui_graphics.h"
#include "dosrt/ui_text_cells.h"
#include "dosrt/user_windows.h"
#include "dosrt/sound_blaster.h"
#include "engine/platform.h"
#include "host/bios/keyboard.h"
#include "host/bios/text_screen.h"
#include "host/bios/tick_clock.h"
#include "host/present/events.h"
#include "host/present/headless.h"
#include "host/present/headless_printer.h"
#include "host/present/idle_pacer.h"
#include "host/present/terminal_session.h"
#include "host/sound/audio_output.h"
#include "host/sound/speaker.h"
#include "runtime/com_ports.h"
#include "runtime/control_table.h"
#include "runtime/host_files.h"
#include "runtime/program_audio.h"

namespace qv::dosrt {

// The emulated free DOS memory, measured once at the first load: a fixed figure, so the
// string heap, the array space, their limits and FREEMEM are the same on every machine.
inline constexpr uint32_t kFreeFarMemory = 409600;
inline constexpr uint32_t kStringHeapBytes = kFreeFarMemory * 50 / 100;
inline constexpr uint32_t kArraySpaceBytes = kFreeFarMemory * 35 / 100;
// The user-window and control table (51 records of 102 bytes) and the 100 array descriptors.
inline constexpr uint32_t kTableBytes = 51 * 102 + 100 * 16;
// In stream mode, after stdin has ended, a program that keeps polling INKEY$ is waiting for a
// key that will never come; after this many empty answers it ends as if the user had left it.
// In a terminal it never ends so: its user may type at any time.
inline constexpr int kIdleInkeyLimit = 100000;

class DosPlatform final : public engine::Platform {
 public:
  explicit DosPlatform(DosArguments arguments, std::FILE* out = stdout, int in_fd = 0);

  // Shows the BIOS screen in the terminal, or in a window with QV_DOS_WINDOW=1, and takes
  // keys and the mouse from there instead of the standard streams (qvdos does this unless
  // stream mode was asked for). False when neither can be used: stream mode stays.
  bool OpenTerminal();
  bool terminal_active() const { return terminal_.active(); }

  // life cycle
  void ApplyImageSettings(const image::ProgramImage& image) override;
  engine::MemoryPlan GetMemoryPlan() override;
  // Before every instruction: the sound timer check while a tone plays, and in a terminal
  // the keys, the screen and Ctrl-C (which ends the program through the tear-down).
  // Without a terminal and a tone, a poll has nothing to do until the next SOUND: the polls
  // are declared empty in long runs, which the SOUND statement ends.
  bool Poll() override {
    if (speaker_.playing())
      speaker_.Check();
    else if (!terminal_.active())
      DeclareQuietPolls(kQuietPolls, nullptr);
    if (terminal_.Poll() || host::present::BreakRequested()) EndOnBreak();
    return false;
  }
  void TearDown() override;               // TearDownDos
  std::string CommandTail() override;
  engine::FileSystem* Files() override { return &files_; }

  // reports, on the console
  void ReportRuntimeError(int number, uint32_t offset) override;
  void ReportInitializationError(int number) override;
  void ReportVersionError() override;
  void ReportMathNotice(std::string_view text) override;
  void ReportHeapNotice() override;
  void ReportStackOverflow() override;

  // console
  void PutChar(uint8_t ch) override { console_.PutChar(ch); }
  void PutString(std::string_view text) override { console_.PutString(text); }
  void NewLine() override { console_.PrintNewLine(); }
  void AdvanceToZone() override { console_.AdvanceToZone(); }
  void PutStringToZone(std::string_view text) override { console_.PutStringToZone(text); }
  void PutLine(std::string_view text) override { console_.PutLine(text); }
  int PrintColumn() override { return console_.PrintColumn(); }
  // CLS: the console cleared (a graphics mode draws the menu bar again), then every
  // control removed.
  void Clear() override;
  void Locate(int row, int column, int cursor) override { console_.Locate(row, column, cursor); }
  void ScrollArea(int left, int top, int right, int bottom) override {
    console_.SetScrollArea(left, top, right, bottom);
  }
  void SetPrinterMode(bool on) override;
  void Beep() override { console_.PutChar(7); }
  std::string ReadLine(bool drop_quotes) override;
  std::string Inkey() override;
  int Csrlin() override { return console_.Csrlin(); }
  int Pos() override { return console_.Pos(); }
  double FreeMem() override;
  double OsType() override { return 1; }
  double Timer() override;
  void Shell(std::string_view command) override;
  void OnCloseGosub(uint16_t label) override { (void)label; }  // DOS has no window to close
  void OnPaintGosub(uint16_t label) override { paint_handler_ = label; }  // never run
  double System(engine::Args a) override;

  // graphics (dos_platform_graphics.cc): the statements of DosGraphics, their errors raised
  void Screen(engine::Args a) override;
  void Color1(engine::Args a) override;
  void Color2(engine::Args a) override;
  void Palette(engine::Args a) override;
  void Line(engine::Args a) override;
  void Circle(engine::Args a) override;
  void Paint(engine::Args a) override;
  void Pset(engine::Args a) override;
  void Preset(engine::Args a) override;
  void GetGraphics(engine::Args a) override;
  void PutGraphics(engine::Args a) override;
  double Point(engine::Args a) override;
  double Device(engine::Args a) override { (void)a; return 0; }
  void LoadBitmap(engine::Args a) override {
    Raise(graphics_.LoadBitmap(files_.HostPath(a[0].text), a));
  }
  void StoreBitmap(engine::Args a) override {
    Raise(graphics_.StoreBitmap(files_.HostPath(a[1].text), a));
  }
  void CreateFont(engine::Args a) override { Raise(graphics_.CreateFont(a)); }
  void SelectFont(engine::Args a) override { Raise(graphics_.SelectFont(a[0].Int())); }
  double Font(engine::Args a) override { return graphics_.Font(a.empty() ? 0 : a[0].Int()); }
  // The DOS fonts have no names of their own: whatever is selected, FONT$ is "SYSTEM".
  std::string FontName(engine::Args a) override { (void)a; return "SYSTEM"; }
  double Dlen(engine::Args a) override {
    return a.empty() ? 0 : graphics_.TextWidth(a[0].text);
  }
  // DOS draws on the screen only: these are accepted, their arguments evaluated, and ignored.
  void Position(engine::Args a) override { (void)a; }
  void CreateBitmap(engine::Args a) override { (void)a; }
  void SelectBitmap(engine::Args a) override { (void)a; }
  void CopyBits(engine::Args a) override { (void)a; }
  void StretchBits(engine::Args a) override { (void)a; }
  // Stream mode has no mouse driver: MOUSEON finds none (0, and the normal cursor shape),
  // MOUSEX and MOUSEY answer -1 and MOUSEB 0, as under DOS without a mouse.
  // In a terminal that reports the mouse, the driver is there: positions in cells from 1.
  double MouseOn() override;
  double MouseX() override;
  double MouseY() override;
  double MouseB() override;
  // SOUND frequency, duration (ticks): waits for the playing tone, starts the next.
  void Sound(engine::Args a) override;
  // PLAYSOUND file$, flags and SNDDEV(n) on the Sound Blaster driver (dos_sound.cc).
  void PlaySound(engine::Args a) override;
  double SndDev(engine::Args a) override;
  // DOS prints through LPRINT only: PRINTCONTROL's arguments were evaluated, nothing more
  // happens, and PRTJOB is 0.
  void PrintControl(engine::Args a) override { (void)a; }
  double PrtJob(engine::Args a) override { (void)a; return 0; }

  // Message boxes, file dialogs and the program's dialogs, drawn on the screen and run by
  // the dialog engine (dos_dialogs.cc); DIALOG$ reads what they answered.
  void MessageBox(engine::Args a) override;
  void OpenFileRead(engine::Args a) override { FileDialog(a, false); }
  void OpenFileSave(engine::Args a) override { FileDialog(a, true); }
  void Dialog(engine::Args a) override;
  std::string DialogResult(engine::Args a) override;

  // serial ports (runtime/com_ports.h)
  int ComOpen(const ComSettings& s, bool reconfigure) override { return com_.Open(s, reconfigure); }
  void ComClose(int port) override { com_.Close(port); }
  int ComWrite(int port, std::string_view bytes) override { return com_.Write(port, bytes); }
  int ComCount(int port) override { return com_.Count(port); }
  std::string ComRead(int port, int max_bytes) override { return com_.Read(port, max_bytes); }
  int ComStatus(int port) override { return com_.Status(port); }

  // Emulated user windows, controls and the menu bar (dos_ui.cc). RADIOON and CHECKON share
  // one opcode, as do RADIOOFF and CHECKOFF.
  void CButton(engine::Args a) override;
  void DButton(engine::Args a) override;
  void RadioOn(engine::Args a) override;
  void RadioOff(engine::Args a) override;
  void CreateWindow(engine::Args a) override;
  void SelectWindow(engine::Args a) override;
  void DestroyWindow(engine::Args a) override;
  void MainMenu(engine::Args a) override;
  void AddSubMenu(engine::Args a) override;
  void MenuItemGray(engine::Args a) override;
  void MenuItemOn(engine::Args a) override;

  // The drawing interface of the screen as it is now: text cells, or the graphics screen.
  ScreenUi& Ui();
  // The control removal of CLS and SCREEN: every control erased in the console's colours.
  void RemoveAllControls();
  // The menu bar drawn again (SCREEN).
  void RedrawMenuBar() { menu_.Draw(Ui()); }
  // OpenMenu: menu [menu]'s drop-down until the user picks or leaves; the pick as INKEY$
  // delivers it (an id, or (id - 1000) * 256), 0 for none. Ends the program when no input
  // will ever come (the drop-down then stays on the screen).
  int OpenMenu(int menu);
  // What the user does next while a menu or a dialog waits: a key (a BIOS word, taken from
  // the keyboard) or a press of the left button at a position in the screen's units.
  struct UiInput {
    bool is_key = true;
    uint16_t word = 0;
    int x = 0, y = 0;
  };
  UiInput WaitUiInput();
  // A new press of the left button since the last look, in the screen's units.
  std::optional<std::pair<int, int>> TakePress();
  DosControls& controls() { return controls_; }
  MenuBar& menu_bar() { return menu_; }
  const UserWindows& user_windows() const { return windows_; }
  host::bios::MouseDriver& mouse() { return terminal_.active() ? terminal_.mouse() : script_mouse_; }

  // QV_EVENTS in stream mode (dos_events.cc): the script is played, one input action at a
  // time, whenever the program wants input and finds none; then stdin takes over.
  void SetEventScript(host::present::EventScript script);
  // The answer the script gives the message box open now (the script's next line, when it
  // is one), taken; nothing when the box takes its default.
  std::optional<int> TakeScriptAnswer();
  // QV_SCREEN_DUMP and the script's screenshots: the text rows, or a picture for a name
  // that ends in ".png"; false with the reason on stderr when it cannot be written.
  bool WriteScreenDump(const std::string& name);

  // WaitKey: the next key for the line editor as a BIOS word; ends the program when no key
  // will ever come.
  int WaitKey();
  std::string ScreenDump() const;
  // The picture of the screen as it is shown now, in any mode.
  host::raster::RgbSurface ScreenPicture() const;
  const DosGraphics& graphics() const { return graphics_; }

  const Console& console() const { return console_; }
  host::bios::KeyboardBuffer& keyboard() { return keyboard_; }

 private:
  // A message of the runtime itself: written to stdout as it stands, and, as DOS writes
  // standard output to the screen, put on the BIOS screen by teletype at the cursor.
  void Message(std::string_view text);
  void Raise(int number) {
    if (number != 0 && control_ != nullptr) control_->RaiseError(number);
  }
  static constexpr uint32_t kQuietPolls = 1u << 16;
  // "\n Waiting for input... " and one byte from stdin.
  void WaitPrompt();
  // Moves one key from stdin into the keyboard; false when there is none. [wait]: wait for
  // it (false then means stdin has ended); else a terminal with nothing typed answers after
  // up to [idle_wait_ms].
  bool FillFromStream(bool wait, int idle_wait_ms = 0);
  // Ctrl-C, SIGTERM or SIGHUP in a terminal: the program ends through the tear-down.
  [[noreturn]] void EndOnBreak();
  void FileDialog(engine::Args a, bool save);
  // Runs a dialog with the cursor hidden and the screen given back after it; raises the
  // engine's error when it had one.
  // [message_box]: the script's answer, when its next line is one, presses that button.
  void RunDialog(const DialogRequest& request, bool message_box = false);
  // The built-in dialogs' layout for the screen mode, and a request with its colour rule.
  DialogLayout DialogLayoutNow() const;
  DialogRequest NewDialogRequest() const;
  // What a waiting dialog gets next: a key, a press of the left mouse button (in a terminal),
  // or the end of the program when stdin has ended.
  DialogEvent NextDialogEvent();

  class Output final : public ConsoleOutput {
   public:
    Output(host::present::HeadlessStream& stream, host::present::HeadlessPrinter& printer)
        : stream_(stream), printer_(printer) {}
    // In a terminal the screen is what the user sees; nothing goes to stdout.
    void DrawChar(uint8_t ch) override {
      if (terminal == nullptr) stream_.PutByte(ch);
    }
    void DrawText(std::string_view text) override {
      if (terminal == nullptr) stream_.PutText(text);
    }
    void LineBreak() override {
      if (terminal == nullptr) stream_.LineBreak();
    }
    void Beep() override {  // heard, not written
      if (terminal != nullptr) terminal->Bell();
    }
    host::present::TerminalSession* terminal = nullptr;
    void PrinterByte(uint8_t byte) override { printer_.PutByte(byte); }

   private:
    host::present::HeadlessStream& stream_;
    host::present::HeadlessPrinter& printer_;
  };

  DosArguments arguments_;
  host::present::HeadlessStream stream_;
  host::present::HeadlessPrinter printer_;
  Output output_;
  host::bios::TextScreen screen_;
  host::bios::KeyboardBuffer keyboard_;
  Console console_;
  DosGraphics graphics_;
  runtime::HostFiles files_;
  uint32_t paint_handler_ = 0;
  int idle_inkeys_ = 0;
  host::present::IdlePacer idle_;
  bool torn_down_ = false;
  host::present::TerminalSession terminal_;
  bool mouse_present_ = false;
  // The mouse of a headless run: moved only by the QV_EVENTS script.
  host::bios::MouseDriver script_mouse_;
  TextCellUi text_ui_{screen_};
  std::optional<GraphicsUi> graphics_ui_;
  DosControls controls_;
  UserWindows windows_;
  MenuBar menu_;
  ButtonPresses presses_;
  // A menu pick or a control's key left by WaitKey for the next INKEY$ (a BIOS word), 0 none.
  uint16_t pending_command_ = 0;
  // INKEY$ before its conversion to text: the key or pick as a BIOS word, 0 for none.
  uint16_t InkeyWord();
  // Waits for a key or a mouse report; false when none will ever come.
  bool WaitForInput();
  // Plays the script up to and including its next input action; false when none is left.
  bool PlayScriptStep();
  void PlayScriptEvent(const host::present::ScriptEvent& e);
  // At the end of the run: the screenshots still ahead are taken.
  void FinishScript();
  void ScriptComplaint(const host::present::ScriptEvent& e, const std::string& what);
  // The mouse driver's initialisation of MOUSEON and of every SCREEN statement.
  void InitMouse();
  // A press and release of the left button at driver pixel (x, y) of the script's mouse.
  void ScriptClick(int x, int y, int button);
  host::present::EventScript script_;
  size_t script_next_ = 0;
  // The console's colours, what erased controls leave.
  Ink ConsoleInk() const { return Ink{console_.foreground(), console_.background()}; }
  // The speaker; its output (audio device, WAV recording or none) is opened by the first
  // SOUND, so programs without sound never touch the audio system.
  host::sound::Speaker speaker_;
  bool speaker_output_opened_ = false;
  runtime::ProgramAudio audio_{true};
  // The sound driver: activated by the first PLAYSOUND or SNDDEV.
  bool ActivateSoundDriver(bool may_probe);
  bool blaster_active_ = false;
  BlasterSettings blaster_;
  runtime::ComPorts com_{runtime::ComDialect::kDos};
  DialogEngine dialogs_;
  // While a dialog runs, the script's field, choose and button lines (and a message box's
  // answer) are handed to it in order.
  bool dialog_running_ = false;
  std::deque<DialogEvent> dialog_script_;
  bool dialog_mouse_reset_ = false;
};

}  // namespace qv::dosrt
