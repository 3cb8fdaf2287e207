// The Windows runtime's platform: the program window and its text console.
//
// One program runs in one top-level window of a desktop (host/win). The window is made once
// the image is loaded (its caption, text area and cell size come from the image header); its
// console font is chosen from the installed cell fonts; every console operation writes the
// text store, from which the window is drawn and repainted. Drawing is lazy: the console's
// changes are kept pending (pending_drawing.h) and drawn into the window's surface only when
// its pixels are looked at or touched - the desktop's pixel hook (presenters, screenshots,
// screen dumps, every device context) - and before the window changes, paints or goes.
// Anything else that draws into the window must call FlushDrawing first. The
// window procedure fills the keyboard queue, serves the three font commands of the system menu
// and the Close command; the poll before every instruction pumps the message queue, yields to
// other programs now and then and runs the ON CLOSE and ON PAINT handlers nested.
//
// Who shows the window is a presenter (host/present): an SDL window on a display, or, headless,
// nothing but a script of user actions. Headless is stream mode as well: what the console
// draws is also written to stdout, keys are read from stdin once the script has none, and each
// message box is one line "CAPTION: TEXT" on stderr, answered with its default button.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform.h"
#include "host/present/headless.h"
#include "host/present/headless_printer.h"
#include "host/present/idle_pacer.h"
#include "host/print/paper.h"
#include "host/print/pdf_document.h"
#include "host/present_win/window_presenter.h"
#include "host/raster/font_set.h"
#include "host/raster/installed_fonts.h"
#include "host/raster/palette.h"
#include "host/sound/speaker.h"
#include "host/win/dc.h"
#include "host/win/desktop.h"
#include "host/win/module_usage.h"
#include "host/win/print_dialog.h"
#include "runtime/com_ports.h"
#include "runtime/host_files.h"
#include "runtime/program_audio.h"
#include "winrt/command_line.h"
#include "winrt/console.h"
#include "runtime/control_table.h"
#include "runtime/dialog_items.h"
#include "winrt/graphics.h"
#include "winrt/screen_modes.h"
#include "winrt/sound.h"
#include "winrt/key_queue.h"
#include "winrt/pending_drawing.h"
#include "winrt/poll_counter.h"
#include "winrt/program_fonts.h"

namespace qv::winrt {

using runtime::ControlRecord;
using runtime::ControlTable;
using runtime::DialogItems;

// In stream mode, after stdin has ended, a program that keeps polling INKEY$ is waiting for a
// key that will never come; after this many empty answers it ends as if its window had been
// closed. A shown window never ends so: its user may type at any time.
inline constexpr int kIdleInkeyLimit = 100000;
// FREEMEM: the free global memory the system reports, a fixed figure so that every machine
// answers alike.
inline constexpr double kFreeGlobalMemory = 4194304.0;

inline constexpr uint32_t kProgramWindowStyle = host::win::WS_CAPTION | host::win::WS_SYSMENU |
                                                host::win::WS_THICKFRAME |
                                                host::win::WS_MINIMIZEBOX;

// The commands the program window adds to its system menu.
inline constexpr uint16_t kCmdSmallerFont = 8000;
inline constexpr uint16_t kCmdLargerFont = 8001;
inline constexpr uint16_t kCmdMakeFontDefault = 8002;

struct WindowOptions {
  // Stream mode: console output on [out], keys from [in_fd] after the presenter's.
  bool stream_mode = true;
  std::FILE* out = stdout;
  int in_fd = 0;
  std::FILE* err = stderr;
  // QV_SCREEN_DUMP: a text dump of the displayed rows, or a picture when it ends in ".png".
  std::string screen_dump;
};

class WindowPlatform final : public engine::Platform {
 public:
  // [presenter] may be null (nothing shows the window: a pure stream run).
  WindowPlatform(CommandLine command_line,
                 std::unique_ptr<host::present::WindowPresenter> presenter,
                 WindowOptions options = {});
  ~WindowPlatform() override;

  // life cycle
  void ApplyImageSettings(const image::ProgramImage& image) override;
  void ApplyIcon(std::span<const uint8_t> icon_area) override;
  bool Poll() override;
  void TearDown() override;
  std::string CommandTail() override { return command_line_.tail; }
  engine::FileSystem* Files() override { return &files_; }
  // After RunProgram: waits while later instances of this program run (when this was the
  // first), destroys the window and empties the queue up to WM_QUIT; its exit code.
  int EndWindow();

  // reports
  void ReportRuntimeError(int number, uint32_t offset) override;
  void ReportInitializationError(int number) override;
  void ReportVersionError() override;
  void ReportMathNotice(std::string_view text) override;

  // console
  void PutChar(uint8_t ch) override;
  void PutString(std::string_view text) override;
  void NewLine() override;
  void AdvanceToZone() override;
  int PrintColumn() override { return console_.PrintColumn(); }
  void Clear() override;
  void Locate(int row, int column, int cursor) override;
  void ScrollArea(int left, int top, int right, int bottom) override {
    console_.SetScrollArea(left, top, right, bottom);
  }
  void SetPrinterMode(bool on) override {
    console_.SetPrinterMode(on);
    if (!on) printer_.Flush();  // the end of an LPRINT hands its bytes to the printer
  }
  void Beep() override;
  std::string ReadLine(bool drop_quotes) override;
  std::string Inkey() override;
  int Csrlin() override { return console_.cursor_row(); }
  int Pos() override { return console_.cursor_column(); }
  double FreeMem() override;
  double OsType() override { return 2; }
  double Timer() override;
  void Shell(std::string_view command) override;
  void OnCloseGosub(uint16_t label) override;
  void OnPaintGosub(uint16_t label) override;

  // graphics (window_graphics.cc)
  void Screen(engine::Args a) override;
  void Color1(engine::Args a) override { Color(a[0].Int(), kNotGiven); }
  void Color2(engine::Args a) override { Color(a[0].Int(), a[1].Int()); }
  void Palette(engine::Args a) override;
  void Line(engine::Args a) override;
  void Circle(engine::Args a) override;
  void Paint(engine::Args a) override;
  void Pset(engine::Args a) override;
  void Preset(engine::Args a) override;
  void GetGraphics(engine::Args a) override;
  void PutGraphics(engine::Args a) override;
  void Position(engine::Args a) override;
  double Point(engine::Args a) override;
  double System(engine::Args a) override;
  double Device(engine::Args a) override;

  // SOUND on the voice queue (window_sound.cc, sound.h)
  void Sound(engine::Args a) override;
  void PlaySound(engine::Args a) override;  // a wave file, with sndPlaySound's flags
  double SndDev(engine::Args a) override;

  // serial ports (runtime/com_ports.h)
  int ComOpen(const ComSettings& s, bool reconfigure) override { return com_.Open(s, reconfigure); }
  void ComClose(int port) override { com_.Close(port); }
  int ComWrite(int port, std::string_view bytes) override { return com_.Write(port, bytes); }
  int ComCount(int port) override { return com_.Count(port); }
  std::string ComRead(int port, int max_bytes) override { return com_.Read(port, max_bytes); }
  int ComStatus(int port) override { return com_.Status(port); }

  // output targets and memory bitmaps (window_bitmaps.cc)
  void CreateBitmap(engine::Args a) override;
  void SelectBitmap(engine::Args a) override;
  void CopyBits(engine::Args a) override;
  void StretchBits(engine::Args a) override;
  void LoadBitmap(engine::Args a) override;   // window_bitmap_files.cc
  void StoreBitmap(engine::Args a) override;

  // program fonts (window_fonts.cc, program_fonts.h)
  void CreateFont(engine::Args a) override;
  void SelectFont(engine::Args a) override;
  double Font(engine::Args a) override;
  double Dlen(engine::Args a) override;
  std::string FontName(engine::Args a) override;

  // printing (window_printing.cc)
  void PrintControl(engine::Args a) override;
  double PrtJob(engine::Args a) override;

  // controls, the menu bar and the mouse (window_controls.cc)
  void CButton(engine::Args a) override;
  void DButton(engine::Args a) override;
  void RadioOn(engine::Args a) override { SetCheck(a[0].Int(), 1); }
  void RadioOff(engine::Args a) override { SetCheck(a[0].Int(), 0); }
  void MainMenu(engine::Args a) override;
  void AddSubMenu(engine::Args a) override;
  void MenuItemGray(engine::Args a) override;
  void MenuItemOn(engine::Args a) override;
  double MouseOn() override;
  double MouseX() override;
  double MouseY() override;
  double MouseB() override;

  // window slots (window_slots.cc)
  void CreateWindow(engine::Args a) override;
  void DestroyWindow(engine::Args a) override;
  void SelectWindow(engine::Args a) override { SelectWindowSlot(a[0].Int()); }
  void SelectWindowSlot(int n);

  // message boxes and dialogs (window_dialogs.cc)
  void MessageBox(engine::Args a) override;
  void Dialog(engine::Args a) override;  // window_program_dialog.cc
  void OpenFileRead(engine::Args a) override { FileDialog(a, false); }
  void OpenFileSave(engine::Args a) override { FileDialog(a, true); }
  std::string DialogResult(engine::Args a) override;

  // WaitKey: the next key for the line editor (ordinary keys, 1075 Left, 1077 Right,
  // 1083 Delete); ends the program when no key will ever come or the window was closed.
  int WaitKey();
  // The same in a graphics window, which shows the caret at the cursor only while INPUT waits.
  int WaitKeyWithGraphicsCaret();

  // For tests and presenters.
  host::win::Desktop& desktop() { return *desktop_; }
  host::win::Hwnd window() const { return hwnd_; }
  const Console& console() const { return console_; }
  const Graphics& graphics() const { return graphics_; }
  const ControlTable& controls() const { return controls_; }
  KeyQueue& keys() { return keys_; }
  int cell_width() const { return cell_width_; }
  int cell_height() const { return cell_height_; }
  std::string ScreenDump() const;
  // What WM_MOVE and WM_SIZE last said of the program window: its client area's position on
  // the screen and its size (the SYSTEM function reports them).
  host::win::Point client_position() const { return moved_to_; }
  host::win::Point client_size() const { return sized_to_; }
  // Writes out what the console has buffered for stdout (before a line on stderr).
  void FlushOutput() { stream_.Flush(); }
  // Draws what the console has changed since the last time into the window's surface.
  void FlushDrawing();

 private:
  // Polls declared empty at a time on an idle desktop (about a millisecond of instructions).
  static constexpr uint32_t kIdleQuietPolls = 1u << 16;
  class Output final : public ConsoleOutput {
   public:
    explicit Output(WindowPlatform& p) : p_(p) {}
    void DrawChar(uint8_t ch) override;
    void DrawText(std::string_view text) override;
    void LineBreak() override;
    void Beep() override;
    void PrinterByte(uint8_t byte) override { p_.printer_.PutByte(byte); }
    void WillScroll() override;
    void Scrolled() override;
    void CellChanged(int row, int column) override;
    void CellWritten(int row, int column, uint8_t ch, uint16_t attribute) override;
    void CellsWritten(int row, int column, std::string_view text, uint16_t attribute) override;
    bool TextWritten(int row, int column, std::string_view text, uint16_t attribute) override;
    void CellsBlanked(int left, int top, int right, int bottom) override;

   private:
    WindowPlatform& p_;
  };
  struct SavedState {
    int row = 1, column = 1;
    uint16_t attribute = 0;
    const host::raster::CellFont* font = nullptr;
    int font_slot = 0;
  };

  // Start-up: the window, the font, the caret (once, when the image has been loaded).
  void EnsureWindow();
  host::win::LResult WndProc(host::win::Hwnd hwnd, uint32_t message, host::win::WParam wparam,
                             host::win::LParam lparam);
  bool SysCommand(host::win::WParam command);
  void PaintWindow(host::win::Hwnd hwnd);
  void ChangeFont(bool larger);
  void SelectConsoleFont(const host::raster::CellFont* font);
  const host::raster::CellFont* RequestFont(int height_px);
  // RequestFont(height_px)->height() without reading the glyphs of every height tried.
  int RequestFontHeight(int height_px);
  void FitWindowToConsole();
  // Moves the window's top-left corner to (x, y) and gives it a client area of the window
  // pixel size.
  void PlaceWindow(int x, int y);
  void AddFontCommands();
  // Drawing from the text store: cells [first]..[last] of [row], runs of one attribute each.
  void DrawCells(int row, int first, int last);
  // Whether a scroll of [area] moves pixels that lie wholly inside the client area (only
  // such scrolls are kept pending: the context clips any other).
  bool ScrollInsideClient(const CellRect& area) const;
  void ScrollNow(const CellRect& area, int lines);
  void RedrawDisplay();
  void MakeCaret();
  void PlaceCaret();
  // The caret follows the console's cursor only when someone looks: printing marks it to be
  // placed, and SyncCaret (the pixel hook, the poll) places it. A caret placed once per
  // look ends where one placed after every item would.
  void CaretMoved() { caret_stale_ = true; }
  void SyncCaret() {
    if (caret_stale_) PlaceCaret();
  }
  void RunPendingEvents();
  SavedState Save() const;
  // After an event handler; [cursor]: the cursor and caret too (the close handler's).
  void Restore(const SavedState& s, bool cursor);
  // Input for a waiting program: the presenter's, then stdin's; false when none will come.
  // Without [wait], the presenter may wait up to [idle_wait_ms] for it.
  bool FeedInput(bool wait, int idle_wait_ms = 0);
  // Dispatches the paints waiting; whether there were any.
  bool DispatchPaints();
  // Ctrl-C, SIGTERM or SIGHUP came: the program ends through its teardown (files closed as
  // CLOSE closes them) with exit status 128 + the signal's number.
  void EndOnSignal();
  bool FillFromStream(bool wait, int idle_wait_ms = 0);
  void MessageBoxLine(std::string_view caption, std::string_view text);
  void ShowBox(std::string_view caption, std::string_view text);
  void WriteScreenDump();

  // controls (window_controls.cc)
  void SetCheck(int id, int state);
  // Destroys every control's window and frees its record (CLS, SCREEN).
  void DestroyAllControls();
  void DestroyControl(ControlRecord& r);
  // The control's BUTTON window as the record describes it, a child of [parent], at the cell
  // size of now (CBUTTON, and again after a font change).
  void MakeControlWindow(ControlRecord& r, host::win::Hwnd parent);
  void RemakeControlWindows();
  // The window procedure's part for controls, menus and the mouse; true when it handled it.
  bool ControlMessage(host::win::Hwnd hwnd, uint32_t message, host::win::WParam wparam,
                      host::win::LParam lparam);
  void DrawOwnerControl(host::win::WParam id, host::win::LParam lparam);
  void SendControlKey(host::win::Hwnd owner, int id);
  // Units of a control's position and size: the cell in SCREEN 0, pixels (rows doubled) else.
  int ControlUnitX() const;
  int ControlUnitY() const;
  // The window output, the caret, controls, mouse and boxes go to: the selected slot's.
  host::win::Hwnd CurrentWindow() const;
  // Whether the program window or a user window waits for its paint (then a poll takes it).
  bool PaintsPending() const;
  // The slot whose window [hwnd] is (0: the program window), -1 for none.
  int SlotOfWindow(host::win::Hwnd hwnd) const;
  // A slot window (not the selected one) draws itself from what its slot keeps.
  void PaintSlotWindow(int slot, const host::raster::Rect& area);
  // In repaint mode 2 a paint of a slot's window is the program's to make: the slot is marked
  // and the paint event raised.
  void MarkSlotForPaint(int slot);
  // The paint handler, run once for every marked slot with that slot selected.
  void RunPaintHandler();
  // A picture of the slot's window size for the graphics mode now set (empty when none can
  // be made).
  Graphics::Picture NewSlotPicture(int width_px, int height_px, uint8_t fill) const;
  // dialogs (window_dialogs.cc)
  void FileDialog(engine::Args a, bool save);

  // program fonts (window_fonts.cc): each output target has the font last selected into it.
  const host::raster::ScalableFont* TargetFont() const {
    return program_fonts_.Get(target_fonts_[static_cast<size_t>(graphics_.target())]);
  }
  // The console measures its characters in the output target's font.
  void ApplyTargetFont();
  // Font slot [slot] becomes the current one and the output target's: the cell size follows it.
  void UseFontSlot(int slot);
  // SCREEN: font slot 0 everywhere again.
  void ResetProgramFonts() { target_fonts_ = {}; font_slot_ = 0; }
  void DrawTargetText(int x, int y, std::string_view text, uint16_t attribute);

  // printing (window_printing.cc): the printer's device context is a document under way.
  void StartPrinting();
  // The page drawn so far becomes the document's next page, and a blank one follows.
  void FinishPage(bool next_page);
  // Ends printing: with [deliver] the document goes to its destination, else it is dropped.
  void EndPrinting(bool deliver);

  // output targets (window_bitmaps.cc): the console state goes with the target.
  void SelectTarget(int n);
  bool Redirected() const { return graphics_.target() != 0; }

  // graphics (window_graphics.cc)
  bool InGraphicsMode() const { return graphics_.has_picture(); }
  void Color(int foreground, int background);
  // Raises a runtime error a statement found (0: none).
  void Raise(int number);
  void EnterTextMode(int colours);
  void EnterGraphicsMode(const ScreenModeInfo& info, int colours);
  void LoadPrivateFont(const ScreenModeInfo& info);
  void SizeWindowToPicture();
  // The console's text in a graphics window: the cell at (row, column) drawn into the picture.
  void DrawGraphicsCell(int row, int column, uint8_t ch, uint16_t attribute);
  void BlankGraphicsCells(int left, int top, int right, int bottom);
  void ScrollGraphics(const CellRect& area);
  host::raster::Rect CellPixels(int left, int top, int right, int bottom) const;
  // Resolves what changed in the picture into the window's pixels.
  void PresentGraphics();
  // The colour index the console attribute holds for the foreground and background.
  void SetConsoleColours();

  CommandLine command_line_;
  WindowOptions options_;
  std::unique_ptr<host::present::WindowPresenter> presenter_;
  host::present::HeadlessStream stream_;
  host::present::HeadlessPrinter printer_;
  Output output_;
  Console console_;
  KeyQueue keys_;
  runtime::HostFiles files_;
  host::win::ModuleUsage usage_;
  int start_usage_ = 1;
  std::unique_ptr<host::win::Desktop> desktop_;
  // Read on first use: a headless run draws in one height, and many programs in none.
  host::raster::InstalledConsoleFonts fonts_;
  Graphics graphics_;
  std::optional<host::raster::CellFont> private_font_;
  const host::raster::CellFont* console_font_ = nullptr;  // the text mode's font slot 0
  bool clearing_graphics_ = false;
  std::optional<host::win::DeviceContext> dc_;
  const host::raster::CellFont* font_ = nullptr;  // font slot 0
  PendingDrawing pending_;
  ProgramFonts program_fonts_;
  struct PrintJob {
    host::print::Paper paper;
    std::unique_ptr<host::print::PdfDocument> document;
  };
  std::optional<PrintJob> print_job_;
  host::win::PrintSetup print_setup_;  // the print dialog's record: pages and copies
  int documents_printed_ = 0;
  int font_slot_ = 0;                  // the current font slot
  std::array<int, 4> target_fonts_{};  // the font slot selected into each output target

  // from the image
  bool image_loaded_ = false;
  std::string title_;
  std::vector<uint32_t> icon_;  // empty: the standard application icon
  int stored_cell_width_ = 0, stored_cell_height_ = 0;

  std::string class_name_;
  host::win::Hwnd hwnd_ = 0;
  bool window_made_ = false;
  bool window_ready_ = false;
  int cell_width_ = 8, cell_height_ = 16;
  int window_px_width_ = 0, window_px_height_ = 0;
  bool caret_wanted_ = false, caret_shown_ = false, has_focus_ = false;
  bool caret_stale_ = false;
  // A paint that draws the whole display again leaves what is pending through its erase.
  bool keep_pending_ = false;
  // Whether the scroll being made moves pixels wholly inside the client area (WillScroll
  // finds it out, Scrolled uses it).
  bool scroll_inside_ = false;
  // The desktop's stamp when the last poll found it idle (nothing to yield to); 1 + the
  // highest stamp when it did not.
  uint64_t idle_stamp_ = ~uint64_t{0};
  int repaint_mode_ = 0;
  std::array<ConsoleState, 4> saved_states_{};
  uint16_t pending_command_ = 0;
  ControlTable controls_;
  DialogItems dialog_items_;
  bool mouse_on_ = false;
  int mouse_x_ = 0, mouse_y_ = 0, mouse_buttons_ = 0;
  std::array<std::shared_ptr<host::win::Menu>, 6> drop_downs_{};
  bool has_main_menu_ = false;
  int selected_slot_ = 0;
  struct WindowSlot {
    host::win::Hwnd window = 0;  // 0: free (slot 0: the program window, kept in hwnd_)
    Console::SlotState console;
    int px_width = 0, px_height = 0;
    std::string class_name;
    // Its picture in the graphics modes while another slot is selected (the selected slot's
    // is Graphics' own).
    Graphics::Picture picture;
    bool repaint = false;  // repaint mode 2: the paint handler must run for this window
  };
  std::array<WindowSlot, 10> slots_{};
  uint32_t close_handler_ = 0, paint_handler_ = 0;
  int close_state_ = 0, paint_state_ = 0;
  bool handler_running_ = false;
  host::win::Point moved_to_, sized_to_;
  PollCounter poll_;
  bool took_message_ = false;
  bool quit_ = false;
  int quit_code_ = 0;
  int idle_inkeys_ = 0;
  host::present::IdlePacer idle_;
  bool torn_down_ = false;
  runtime::ComPorts com_{runtime::ComDialect::kWindows};
  runtime::ProgramAudio audio_{true};
  // SOUND plays on a device or a recording only: without one it does nothing, as it did on
  // a machine without a sound driver.
  ProgramSound sound_{[this] { return audio_.HasDevice() ? audio_.Output() : nullptr; },
                      host::sound::MonotonicTicks};
};

}  // namespace qv::winrt
