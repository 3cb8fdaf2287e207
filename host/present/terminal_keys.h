// What a terminal sends, turned into what a PC keyboard and mouse deliver.
//
// The PC side: every key reaches the BIOS keyboard buffer as its BIOS word, scan code * 256 +
// character code; keys without a character (function keys, cursor keys, Alt combinations)
// have character 0. PcKeyWord holds the one table of those words for the extended keys, by
// key and modifier; typed characters take their scan code from host/bios (BiosWordForChar).
//
// The terminal side: InputDecoder is fed the bytes read from the terminal, one at a time, and
// produces key and mouse events. It understands UTF-8 characters (mapped back to CP437), the
// control characters, Esc followed by a key as Alt + that key, xterm's CSI and SS3 sequences
// with their modifier parameter (Shift 1, Alt 2, Ctrl 4 added to 1), the Linux console's
// function keys, and SGR (1006) and legacy X10 mouse reports. A sequence it does not know is
// swallowed whole, never delivered as stray keys.
//
// An Esc byte may be the Esc key or the start of a sequence; the decoder keeps it pending and
// the caller decides with a short timeout: when no further byte arrives in time it calls
// Flush, which delivers what is pending as keys (a lone Esc is the Esc key, Esc x is Alt+x).
//
// Pure logic: no terminal, no clock, no ncurses.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::host::present {

// The PC's extended keys (keys that deliver character 0, or a fixed word whatever is held).
enum class PcKey : uint8_t {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete,
  kTab, kEnter, kEscape, kBackspace,
  kCount
};

enum class Modifier : uint8_t { kNone, kShift, kCtrl, kAlt };

// The BIOS word of [key] with [modifier] held; 0 where the PC's BIOS delivers nothing.
uint16_t PcKeyWord(PcKey key, Modifier modifier);
// The BIOS word of Alt with the key that types [ch] (a letter in either case, a digit, or
// punctuation); 0 when that key has no Alt code.
uint16_t AltCharWord(uint8_t ch);
// The BIOS word of a character byte (CP437) as typed, control characters included
// (0 is Ctrl-@, 28 to 31 are Ctrl with \ ] ^ _, 127 and 8 are Backspace).
uint16_t TypedCharWord(uint8_t ch);
// The CP437 code of Unicode character [cp]; 0 when CP437 has none.
uint8_t Cp437ForUnicode(char32_t cp);

struct MouseReport {
  int column = 1;   // 1-based cell of the terminal
  int row = 1;
  int buttons = 0;  // after this report: 1 left, 2 right, 4 middle
  int wheel = 0;    // a turn of the wheel: 1 a notch away from the user, -1 towards
};

struct InputEvent {
  enum class Kind : uint8_t { kKey, kMouse };
  Kind kind = Kind::kKey;
  uint16_t word = 0;  // kKey: the BIOS word
  MouseReport mouse;  // kMouse
  // kKey: Shift was held with a key whose BIOS word does not say so (the grey cursor keys);
  // for programs that read the terminal's keys beyond what a PC keyboard buffer holds.
  bool shift = false;
};

class InputDecoder {
 public:
  // Appends the events that [byte] completes to [out].
  void Feed(uint8_t byte, std::vector<InputEvent>& out);
  // No more bytes came in time: what is pending is delivered as keys.
  void Flush(std::vector<InputEvent>& out);
  bool pending() const { return !pending_.empty(); }
  void Reset() {
    pending_.clear();
    discarding_ = false;
  }

 private:
  // Tries to decode one event at the start of pending_; returns the bytes it used (0 when
  // more bytes are needed). [final] means no more bytes will come for this sequence.
  size_t DecodeOne(bool final, std::vector<InputEvent>& out);
  size_t DecodeEscape(bool final, std::vector<InputEvent>& out);
  size_t DecodeCsi(size_t start, bool alt, bool final, std::vector<InputEvent>& out);
  size_t DecodeSs3(size_t start, bool alt, bool final, std::vector<InputEvent>& out);
  size_t DecodeUtf8(size_t start, bool alt, bool final, std::vector<InputEvent>& out);
  void Mouse(int code, int column, int row, bool release, std::vector<InputEvent>& out);

  std::string pending_;
  bool discarding_ = false;  // inside an overlong sequence, until its final byte
  int buttons_ = 0;
};

}  // namespace qv::host::present
