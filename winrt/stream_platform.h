// The Windows runtime's platform in stream mode: the program window's console without a
// window. What the console draws goes to stdout, keys come from stdin, and each message box
// is one line "CAPTION: TEXT" on stderr, answered with its default button.
//
// The program window itself (SDL2) comes later; until then this is the runtime's only
// platform, so qvrlib14 always runs in stream mode.
#pragma once

#include <cstdio>
#include <string>

#include "engine/platform.h"
#include "host/present/headless.h"
#include "host/present/headless_printer.h"
#include "winrt/command_line.h"
#include "winrt/console.h"
#include "winrt/host_files.h"
#include "winrt/key_queue.h"

namespace qv::winrt {

// After stdin has ended, a program that keeps polling INKEY$ is waiting for a key that will
// never come; after this many empty answers it ends as if its window had been closed.
inline constexpr int kIdleInkeyLimit = 100000;
// FREEMEM: the free global memory the system reports, a fixed figure so that every machine
// answers alike.
inline constexpr double kFreeGlobalMemory = 4194304.0;

class StreamPlatform final : public engine::Platform {
 public:
  // Output goes to [out], message boxes to [err], keys come from [in_fd].
  explicit StreamPlatform(CommandLine command_line, std::FILE* out = stdout, int in_fd = 0,
                          std::FILE* err = stderr);

  // life cycle
  void ApplyImageSettings(const image::ProgramImage& image) override;
  bool Poll() override { return false; }  // no window system: no messages, no events
  void TearDown() override;
  std::string CommandTail() override { return command_line_.tail; }
  engine::FileSystem* Files() override { return &files_; }

  // reports
  void ReportRuntimeError(int number, uint32_t offset) override;
  void ReportInitializationError(int number) override;
  void ReportVersionError() override;
  void ReportMathNotice(std::string_view text) override;

  // console
  void PutChar(uint8_t ch) override { console_.PutChar(ch); }
  void PutString(std::string_view text) override { console_.PutString(text); }
  void NewLine() override { console_.PrintNewLine(); }
  void AdvanceToZone() override { console_.AdvanceToZone(); }
  int PrintColumn() override { return console_.PrintColumn(); }
  void Clear() override { console_.Clear(); }
  void Locate(int row, int column, int cursor) override { console_.Locate(row, column, cursor); }
  void ScrollArea(int left, int top, int right, int bottom) override {
    console_.SetScrollArea(left, top, right, bottom);
  }
  void SetPrinterMode(bool on) override {
    console_.SetPrinterMode(on);
    if (!on) printer_.Flush();  // the end of an LPRINT hands its bytes to the printer
  }
  void Beep() override { output_.Beep(); }
  std::string ReadLine(bool drop_quotes) override;
  std::string Inkey() override;
  int Csrlin() override { return console_.cursor_row(); }
  int Pos() override { return console_.cursor_column(); }
  double FreeMem() override { return kFreeGlobalMemory; }
  double OsType() override { return 2; }
  double Timer() override;
  void Shell(std::string_view command) override;
  void OnCloseGosub(uint16_t label) override;
  void OnPaintGosub(uint16_t label) override;

  // WaitKey: the next key for the line editor (ordinary keys, 1075 Left, 1077 Right,
  // 1083 Delete); ends the program when no key will ever come.
  int WaitKey();
  // The QV_SCREEN_DUMP text of the displayed rows.
  std::string ScreenDump() const;

  const Console& console() const { return console_; }
  KeyQueue& keys() { return keys_; }

 private:
  // Window message box in stream mode.
  void MessageBoxLine(std::string_view caption, std::string_view text);
  // Moves one key from stdin into the queue; false when stdin has ended.
  // Moves one key from stdin into the keyboard; false when there is none. [wait]: wait for
  // it (false then means stdin has ended); else a terminal with nothing typed answers at once.
  bool FillFromStream(bool wait);

  class Output final : public ConsoleOutput {
   public:
    Output(host::present::HeadlessStream& stream, host::present::HeadlessPrinter& printer)
        : stream_(stream), printer_(printer) {}
    void DrawChar(uint8_t ch) override { stream_.PutByte(ch); }
    void LineBreak() override { stream_.LineBreak(); }
    void Beep() override {}  // a beep is heard, not written
    void PrinterByte(uint8_t byte) override { printer_.PutByte(byte); }

   private:
    host::present::HeadlessStream& stream_;
    host::present::HeadlessPrinter& printer_;
  };

  CommandLine command_line_;
  std::FILE* err_;
  host::present::HeadlessStream stream_;
  host::present::HeadlessPrinter printer_;
  Output output_;
  Console console_;
  KeyQueue keys_;
  HostFiles files_;
  uint16_t pending_command_ = 0;  // menu picks arrive with the window system
  uint32_t close_handler_ = 0, paint_handler_ = 0;
  int repaint_mode_ = 0;
  int idle_inkeys_ = 0;
  bool torn_down_ = false;
};

}  // namespace qv::winrt
