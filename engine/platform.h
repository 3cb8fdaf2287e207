// The platform: everything the engine needs from the machine it runs on.
//
// The engine (loader, interpreter, evaluator, strings, arrays, files) never draws, never reads
// a key and never talks to a window system. Every statement and function that belongs to the
// machine reaches it through this one interface. The engine decodes each instruction first:
// operands are evaluated, variable references resolved, and the platform receives plain values
// (numbers, texts) and, where a statement writes into a variable or an array, a VarRef that it
// hands back to the engine through ProgramControl. The platform never reads code bytes.
//
// Who implements it: the Windows runtime (winrt/) and the DOS runtime (dosrt/), each with its own
// console; tests use a fake that records the console output. Who calls it: the engine only.
//
// Console operations are pure virtual: every runtime has a console. The later machine
// statements (graphics, windows, menus, controls, dialogs, bitmaps, fonts, printer, sound,
// serial ports, mouse) have default implementations that report once on stderr
// "<STATEMENT> is not available yet" and let the program go on, so a runtime overrides only
// what it has. Functions of that group deliver 0 or the empty string by default.
//
// Ending a program: the only C++ exception of the engine is ProgramEnd. The engine throws it
// after a fatal runtime error has been reported; a platform throws it when the program must end
// inside a wait (stdin closed in stream mode, window closed while waiting for a key). RunProgram
// (engine/runtime.h) catches it, calls TearDown and returns the status.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "image/program_image.h"

namespace qv::engine {

class FileSystem;  // engine/file_system.h

// Thrown to end the program from anywhere below RunProgram; status is the process exit status.
struct ProgramEnd {
  int status = 0;
};

// A resolved variable or array element, valid until the next instruction runs (array offsets
// move when the array space is compacted by CHAIN; everything is an offset, never an address).
struct VarRef {
  uint8_t kind = 0;       // global operand kind of the target: 2 3 4 5 6 7 10 11 (0 = none)
  uint8_t array = 0;      // array number (absolute, after the level base) for element kinds
  uint32_t slot = 0;      // scalar kinds: absolute slot in its table; element kinds: byte
                          // offset of the element in the array space
  bool valid() const { return kind != 0; }
};

// One decoded argument of a machine statement or function, in operand order. Bytes of the
// layout (STEP flags, box flag, PUT action) arrive as numeric arguments too.
struct Arg {
  bool is_string = false;
  double number = 0;       // numeric value (0 for strings)
  std::string text;        // string value (empty for numbers)
  uint8_t kind = 0;        // the result operand's kind (integer kinds print without a point)
  VarRef ref;              // set when the operand names a variable or an array element
  int Int() const;         // number truncated toward zero, low 16 bits kept
};
using Args = std::span<const Arg>;

// What the engine offers the platform while a program runs. Handed over by RunProgram through
// Platform::Attach before the program starts.
class ProgramControl {
 public:
  virtual ~ProgramControl() = default;
  // Runs a GOSUB handler at [label] as an event: pushes the event marker, runs a nested
  // interpreter until a RETURN pops it, then restores the interrupted instruction pointer.
  virtual void RunEventHandler(uint16_t label) = 0;
  virtual uint32_t InstructionPointer() const = 0;
  // The end flag: Stop() makes every active interpreter loop end at its next test.
  virtual void Stop() = 0;
  virtual bool Stopped() const = 0;
  // Access to resolved variables (numeric store rules apply: truncation for integer targets).
  virtual void StoreNumber(const VarRef& ref, double value) = 0;
  virtual double FetchNumber(const VarRef& ref) = 0;
  virtual void StoreString(const VarRef& ref, std::string_view text) = 0;
  virtual std::string FetchString(const VarRef& ref) = 0;
  // The bytes of an array from the element [ref] to the end of its array (graphics GET/PUT,
  // BITMAPH). Valid only until the next engine call that may grow the array space.
  virtual std::span<uint8_t> ArrayBytesFrom(const VarRef& ref) = 0;
  // Raises a runtime error from platform code (returns only when the error was trapped).
  virtual void RaiseError(int number) = 0;
};

// How the string heap and the array space are sized (first load). The Windows runtime starts
// small and grows on demand; the DOS runtime reserves fixed blocks from its free memory and
// reports its own error numbers where the Windows runtime would grow.
struct MemoryPlan {
  bool grows = true;
  uint32_t string_heap_usable = 1000;   // usable limit in bytes (block = twice that when growing)
  uint32_t array_space_usable = 1000;
};

// The machine statements that reach the platform as decoded arguments: the opcode, the
// Platform method that runs it, and the statement's name in the "not available" report. The
// engine's dispatch and the Platform's methods are both made from this one table.
//   LINE: step1, x1, y1, step2, x2, y2, colour, box, style; COLOR: f (Color1) or f, b (Color2);
//   GET: the array element is the last argument's ref; PRINTCONTROL: the second argument's.
// X(opcode, method, statement)
#define QV_MACHINE_STATEMENTS(X) \
  X(kCButton, CButton, "CBUTTON")                   \
  X(kDButton, DButton, "DBUTTON")                   \
  X(kRadioOn, RadioOn, "RADIOON")                   \
  X(kRadioOff, RadioOff, "RADIOOFF")                \
  X(kMainMenu, MainMenu, "MAINMENU")                \
  X(kAddSubMenu, AddSubMenu, "ADDSUBMENU")          \
  X(kMenuItemGray, MenuItemGray, "MENUITEMGRAY")    \
  X(kMenuItemOn, MenuItemOn, "MENUITEMON")          \
  X(kScreen, Screen, "SCREEN")                      \
  X(kLine, Line, "LINE")                            \
  X(kColor1, Color1, "COLOR")                       \
  X(kColor2, Color2, "COLOR")                       \
  X(kCircle, Circle, "CIRCLE")                      \
  X(kPaint, Paint, "PAINT")                         \
  X(kPset, Pset, "PSET")                            \
  X(kPreset, Preset, "PRESET")                      \
  X(kGetGraphics, GetGraphics, "GET")               \
  X(kPutGraphics, PutGraphics, "PUT")               \
  X(kPosition, Position, "POSITION")                \
  X(kCreateFont, CreateFont, "CREATEFONT")          \
  X(kPalette, Palette, "PALETTE")                   \
  X(kSelectFont, SelectFont, "SELECTFONT")          \
  X(kLoadBitmap, LoadBitmap, "LOADBITMAP")          \
  X(kStoreBitmap, StoreBitmap, "STOREBITMAP")       \
  X(kSound, Sound, "SOUND")                         \
  X(kCreateBitmap, CreateBitmap, "CREATEBITMAP")    \
  X(kSelectBitmap, SelectBitmap, "SELECTBITMAP")    \
  X(kCopyBits, CopyBits, "COPYBITS")                \
  X(kDialog, Dialog, "DIALOG")                      \
  X(kOpenFileRead, OpenFileRead, "OPENFILEREAD")    \
  X(kOpenFileSave, OpenFileSave, "OPENFILESAVE")    \
  X(kMessageBox, MessageBox, "MESSAGEBOX")          \
  X(kPrintControl, PrintControl, "PRINTCONTROL")    \
  X(kCreateWindow, CreateWindow, "CREATEWINDOW")    \
  X(kDestroyWindow, DestroyWindow, "DESTROYWINDOW") \
  X(kSelectWindow, SelectWindow, "SELECTWINDOW")    \
  X(kStretchBits, StretchBits, "STRETCHBITS")       \
  X(kPlaySound, PlaySound, "PLAYSOUND")

class Platform {
 public:
  virtual ~Platform() = default;

  // --- life cycle -------------------------------------------------------------------------
  virtual void Attach(ProgramControl* control) { control_ = control; }
  // The header settings of the image (cell size, text area, title), first load only.
  virtual void ApplyImageSettings(const image::ProgramImage& image) { (void)image; }
  // The icon area of the stub (file offsets 0x4000 .. 0x4000 + 743), first load only.
  virtual void ApplyIcon(std::span<const uint8_t> icon_area) { (void)icon_area; }
  virtual MemoryPlan GetMemoryPlan() { return {}; }
  // Called before every instruction; true when the program must end (quit request). Runs
  // pending event handlers through ProgramControl. Its common path must cost next to nothing.
  // A poll that finds nothing to do may declare the polls after it empty too
  // (DeclareQuietPolls): the engine then skips them without a call.
  virtual bool Poll() = 0;

  // The lean poll, read by the interpreter loop before each instruction: while quiet_polls is
  // above 0 and the word at pending_stamp (when there is one) still holds quiet_stamp, the
  // poll is known to have nothing to do and is skipped. The platform changes that word
  // whenever something arrives that a poll must see.
  bool PollIsQuiet() {
    if (quiet_polls_ == 0 || (pending_stamp_ != nullptr && *pending_stamp_ != quiet_stamp_))
      return false;
    --quiet_polls_;
    return true;
  }
  // The translated runner's countdown: it skips up to QuietPollsLeft() polls in a row on its
  // own count, asks QuietPollsHold with that number on backward jumps (and after an
  // instruction that calls the platform) whether the declaration and stamp still stand, and
  // gives back what it used. A declaration the platform ended or renewed meanwhile is kept.
  uint32_t QuietPollsLeft() const {
    if (pending_stamp_ != nullptr && *pending_stamp_ != quiet_stamp_) return 0;
    return quiet_polls_;
  }
  bool QuietPollsHold(uint32_t left) const {
    return quiet_polls_ == left && (pending_stamp_ == nullptr || *pending_stamp_ == quiet_stamp_);
  }
  void SpendQuietPolls(uint32_t left, uint32_t used) {
    if (quiet_polls_ == left) quiet_polls_ = used < left ? left - used : 0;
  }
  // Releases everything the program made, in the runtime's order; called once at the end.
  virtual void TearDown() {}
  // The command tail the program was started with (COMMAND$), leading spaces removed.
  virtual std::string CommandTail() { return {}; }
  // Where the program's DOS-style file names go (host/fs behind it); nullptr = names as written.
  virtual FileSystem* Files() { return nullptr; }
  // Reads a whole file for the loader and CHAIN; [path] is the program's (DOS-style) name.
  // False when it cannot be read. The default reads the path as it stands.
  virtual bool ReadProgramFile(std::string_view path, std::vector<uint8_t>& bytes);

  // --- reports (the engine gives numbers, the platform shows them) -------------------------
  // Fatal runtime error [number] at code offset [offset]: Windows shows the "Runtime Error"
  // box with "Runtime Error 1002 at 345"; DOS prints " runtime error %u at %u " and waits.
  virtual void ReportRuntimeError(int number, uint32_t offset) = 0;
  // Loader failure [number] (220..236): "Initialization Error" box / "Error #%u".
  virtual void ReportInitializationError(int number) = 0;
  // The wrong format mark: "Runtime library incorrect version".
  virtual void ReportVersionError() = 0;
  // The library's notice after a trapped mathematics error, e.g. "sqrt: DOMAIN error".
  virtual void ReportMathNotice(std::string_view text) { (void)text; }
  // The deep-recursion report "Runtime Error: Stack Overflow" (the process then ends with 3).
  virtual void ReportStackOverflow();
  // DOS only: "svdatap error..." with the wait prompt (string array store on a full heap).
  virtual void ReportHeapNotice() {}

  // --- console (1-based cells in cell mode, pixels in pixel mode) ---------------------------
  virtual void PutChar(uint8_t ch) = 0;
  virtual void PutString(std::string_view text) = 0;
  virtual void NewLine() = 0;          // the end of a PRINT: new line at the scroll bottom
  virtual void AdvanceToZone() = 0;    // PRINT ",": spaces up to the next print zone
  // A PRINT's text up to a "," or up to its end, and then the zone or the new line: the same as
  // PutString followed by AdvanceToZone or NewLine, in one call for a console that can put
  // them in together.
  virtual void PutStringToZone(std::string_view text) {
    PutString(text);
    AdvanceToZone();
  }
  virtual void PutLine(std::string_view text) {
    PutString(text);
    NewLine();
  }
  virtual int PrintColumn() = 0;       // for TAB: console column, or printer column
  virtual void Clear() = 0;            // CLS
  virtual void Locate(int row, int column, int cursor) = 0;
  virtual void ScrollArea(int left, int top, int right, int bottom) = 0;
  virtual void SetPrinterMode(bool on) = 0;  // LPRINT begins / ends
  virtual void Beep() = 0;
  // The INPUT line editor: the collected text (without the final Enter or comma).
  virtual std::string ReadLine(bool drop_quotes) = 0;
  virtual std::string Inkey() = 0;     // INKEY$
  virtual int Csrlin() = 0;
  virtual int Pos() = 0;
  virtual double FreeMem() = 0;
  virtual double OsType() = 0;         // 2 Windows, 1 DOS
  virtual double Timer();              // seconds since midnight by the 18.2 Hz clock
  virtual void Shell(std::string_view command) = 0;  // Windows does not wait; DOS waits
  virtual void OnCloseGosub(uint16_t label) { (void)label; NotAvailable("ON CLOSE GOSUB"); }
  virtual void OnPaintGosub(uint16_t label) { (void)label; NotAvailable("ON PAINT GOSUB"); }

  // --- machine statements: arguments in operand order (see image/opcodes.h) ----------------
  // One per row of QV_MACHINE_STATEMENTS (below the class): a runtime overrides what it has.
#define QV_MACHINE_STATEMENT_METHOD(opcode, method, statement) \
  virtual void method(Args a) { (void)a; NotAvailable(statement); }
  QV_MACHINE_STATEMENTS(QV_MACHINE_STATEMENT_METHOD)
#undef QV_MACHINE_STATEMENT_METHOD

  // --- machine functions (numeric results as doubles; the engine rounds where it must) -----
  virtual double MouseOn() { NotAvailable("MOUSEON"); return 0; }
  virtual double MouseX() { NotAvailable("MOUSEX"); return 0; }
  virtual double MouseY() { NotAvailable("MOUSEY"); return 0; }
  virtual double MouseB() { NotAvailable("MOUSEB"); return 0; }
  virtual double Point(Args a) { (void)a; NotAvailable("POINT"); return 0; }  // (x, y) or (n)
  virtual double Font(Args a) { (void)a; NotAvailable("FONT"); return 0; }
  virtual double System(Args a) { (void)a; NotAvailable("SYSTEM"); return 0; }
  virtual double Dlen(Args a) { (void)a; NotAvailable("DLEN"); return 0; }
  virtual double Device(Args a) { (void)a; NotAvailable("DEVICE"); return 0; }
  virtual double SndDev(Args a) { (void)a; NotAvailable("SNDDEV"); return 0; }
  virtual double PrtJob(Args a) { (void)a; NotAvailable("PRTJOB"); return 0; }
  virtual std::string FontName(Args a) { (void)a; NotAvailable("FONT$"); return {}; }
  virtual std::string DialogResult(Args a) { (void)a; NotAvailable("DIALOG$"); return {}; }

  // --- serial ports (a COM port occupies a file slot; the file layer calls these) ----------
  struct ComSettings {
    int port = 0;                 // 0-based (COM1 = 0)
    uint32_t speed = 2400;
    char parity = 'E';
    int data_bits = 7;
    double stop_bits = 1;
    bool option1 = true, option2 = true;
    uint32_t queue_size = 1;      // the receive queue: the OPEN's record length
  };
  // Each returns 0 or a runtime error number for the caller to raise. ComOpen opens the port,
  // or with [reconfigure] (SETCOM) applies new settings to the open port.
  virtual int ComOpen(const ComSettings& s, bool reconfigure) {
    (void)s;
    (void)reconfigure;
    NotAvailable("OPEN COM");
    return 1021;
  }
  virtual void ComClose(int port) { (void)port; }
  virtual int ComWrite(int port, std::string_view bytes) { (void)port; (void)bytes; return 0; }
  virtual int ComCount(int port) { (void)port; return 0; }
  virtual std::string ComRead(int port, int max_bytes) { (void)port; (void)max_bytes; return {}; }
  virtual int ComStatus(int port) { (void)port; return 0; }

 protected:
  // Reports "<STATEMENT> is not available yet" on stderr, once per statement name.
  void NotAvailable(std::string_view statement);
  ProgramControl* control_ = nullptr;

  // The next [polls] polls have nothing to do unless the word at [stamp] changes (nullptr:
  // only the platform's own EndQuietPolls ends them).
  void DeclareQuietPolls(uint32_t polls, const uint64_t* stamp) {
    quiet_polls_ = declared_polls_ = polls;
    pending_stamp_ = stamp;
    quiet_stamp_ = stamp ? *stamp : 0;
  }
  // Ends a declaration early (something arrived that the next poll must see). Returns how
  // many of the declared polls the engine skipped.
  uint32_t EndQuietPolls() {
    uint32_t skipped = declared_polls_ - quiet_polls_;
    quiet_polls_ = declared_polls_ = 0;
    return skipped;
  }

 private:
  std::vector<std::string> reported_;
  uint32_t quiet_polls_ = 0, declared_polls_ = 0;
  const uint64_t* pending_stamp_ = nullptr;
  uint64_t quiet_stamp_ = 0;
};

}  // namespace qv::engine
