// Terminal input bytes to BIOS words and mouse reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/present/terminal_keys.h"

namespace qv::host::present {
namespace {

// Feeds [bytes] and then, as the presenter does when nothing more comes, flushes.
std::vector<InputEvent> Decode(const std::string& bytes, bool flush = true) {
  // A new decoder for each call, so that no half-read sequence or held mouse button passes from
  // one case to the next.
  InputDecoder decoder;
  std::vector<InputEvent> out;
  for (char c : bytes) decoder.Feed(static_cast<uint8_t>(c), out);
  // An unfinished sequence is held until this flush settles it: a lone Esc becomes 0x011B, and Esc
  // [ becomes Alt-[ (0x1A00).
  if (flush) decoder.Flush(out);
  return out;
}

// Keeps the key words in the order they came and skips mouse events, so an empty result means that
// no key was delivered, not that nothing was.
std::vector<uint16_t> Words(const std::vector<InputEvent>& events) {
  std::vector<uint16_t> words;
  for (const InputEvent& e : events) {
    if (e.kind == InputEvent::Kind::kKey) words.push_back(e.word);
  }
  return words;
}

std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[8];
  for (char c : bytes) {
    // The cast matters where char is signed: the byte C3 would otherwise widen to a negative int
    // and print as FFFFFFC3. Two digits, a space and the terminator fit in the buffer.
    std::snprintf(buf, sizeof buf, "%02X ", static_cast<uint8_t>(c));
    out += buf;
  }
  return out;
}

TEST(TerminalKeys, SequencesAndCharactersBecomeBiosWords) {
  // A word has the scan code in its high byte and the character in its low byte: 'a' is 0x1E61,
  // scan code 1E with character 61. Cursor, function and Alt keys have no character, so their low
  // byte is 0; characters decoded from UTF-8 have scan code 0, as in 0x0082.
  struct Case {
    const char* what;
    // A std::string and not a char pointer, because the Ctrl-@ case holds a zero byte; it passes
    // its length of 5, without which the text would end before its first byte.
    std::string bytes;
    std::vector<uint16_t> words;
  };
  // Some literals are split, as in "\x1b" "1", because a hex escape takes in every hex digit that
  // follows it: "\x1b1" would be one escape and not Esc followed by 1. The number after a
  // semicolon is one plus the modifier bits (Shift 1, Alt 2, Ctrl 4), so 5 is Ctrl and 7 is Ctrl
  // with Alt.
  const Case cases[] = {
      // typed characters keep the scan code of the key that types them
      {"letters and digits", "aZ5", {0x1E61, 0x2C5A, 0x0635}},
      {"punctuation", ",.;[", {0x332C, 0x342E, 0x273B, 0x1A5B}},
      {"space", " ", {0x3920}},
      {"Enter (raw mode sends CR)", "\r", {0x1C0D}},
      {"Ctrl-Enter / Ctrl-J", "\n", {0x1C0A}},
      {"Backspace sends DEL", "\x7f", {0x0E08}},
      {"Backspace as Ctrl-H", "\b", {0x0E08}},
      {"Tab", "\t", {0x0F09}},
      {"Ctrl-A, Ctrl-Z", std::string("\x01\x1a"), {0x1E01, 0x2C1A}},
      {"Ctrl-@ Ctrl-\\ Ctrl-] Ctrl-^ Ctrl-_", std::string("\x00\x1c\x1d\x1e\x1f", 5),
       {0x0300, 0x2B1C, 0x1B1D, 0x071E, 0x0C1F}},
      {"lone Esc", "\x1b", {0x011B}},
      // cursor keys, normal and application mode
      {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"arrows SS3", "\x1bOA\x1bOB\x1bOC\x1bOD", {0x4800, 0x5000, 0x4D00, 0x4B00}},
      {"Home End CSI and SS3", "\x1b[H\x1b[F\x1bOH\x1bOF", {0x4700, 0x4F00, 0x4700, 0x4F00}},
      {"VT editing keys", "\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~",
       {0x4700, 0x5200, 0x5300, 0x4F00, 0x4900, 0x5100}},
      {"rxvt Home End", "\x1b[7~\x1b[8~", {0x4700, 0x4F00}},
      {"Ctrl arrows", "\x1b[1;5A\x1b[1;5B\x1b[1;5C\x1b[1;5D", {0x8D00, 0x9100, 0x7400, 0x7300}},
      {"Alt arrows", "\x1b[1;3A\x1b[1;3D", {0x9800, 0x9B00}},
      {"Shift arrow is the arrow", "\x1b[1;2A", {0x4800}},
      {"Ctrl Home End PgUp PgDn", "\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
       {0x7700, 0x7500, 0x8400, 0x7600}},
      {"Ctrl and Alt Delete", "\x1b[3;5~\x1b[3;3~", {0x9300, 0xA300}},
      {"Alt prefix before a cursor key (rxvt)", "\x1b\x1b[A", {0x9800}},
      // function keys in every spelling
      {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0x3B00, 0x3C00, 0x3D00, 0x3E00}},
      {"F1-F5 VT", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {0x3B00, 0x3C00, 0x3D00, 0x3E00, 0x3F00}},
      {"F6-F12", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {0x4000, 0x4100, 0x4200, 0x4300, 0x4400, 0x8500, 0x8600}},
      {"Linux console F1-F5", "\x1b[[A\x1b[[E", {0x3B00, 0x3F00}},
      {"Shift-F1 Ctrl-F1 Alt-F1 (xterm)", "\x1b[1;2P\x1b[1;5P\x1b[1;3P", {0x5400, 0x5E00, 0x6800}},
      {"modifier inside SS3", "\x1bO2P\x1bO5Q", {0x5400, 0x5F00}},
      {"Shift-F10 Ctrl-F10 Alt-F10", "\x1b[21;2~\x1b[21;5~\x1b[21;3~", {0x5D00, 0x6700, 0x7100}},
      {"Shift Ctrl Alt F11 F12", "\x1b[23;2~\x1b[24;2~\x1b[23;5~\x1b[24;5~\x1b[23;3~\x1b[24;3~",
       {0x8700, 0x8800, 0x8900, 0x8A00, 0x8B00, 0x8C00}},
      {"Ctrl+Alt is Alt", "\x1b[1;7P", {0x6800}},
      {"Shift-Tab", "\x1b[Z", {0x0F00}},
      // Alt with characters: Esc prefix
      {"Alt-X, Alt-x", "\x1bX\x1bx", {0x2D00, 0x2D00}},
      {"Alt-1 Alt-0 Alt-- Alt-=", "\x1b" "1\x1b" "0\x1b-\x1b=", {0x7800, 0x8100, 0x8200, 0x8300}},
      {"Alt-punctuation", "\x1b;\x1b,", {0x2700, 0x3300}},
      {"Alt-Enter Alt-Backspace Alt-Tab Alt-Esc", "\x1b\r\x1b\x7f\x1b\t\x1b\x1b",
       {0x1C00, 0x0E00, 0xA500, 0x0100}},
      {"Esc [ alone is Alt-[", "\x1b[", {0x1A00}},
      {"Esc O alone is Alt-O", "\x1bO", {0x1800}},
      // keypad in application mode
      {"keypad Enter and digits", "\x1bOM\x1bOp\x1bOy\x1bOk", {0x1C0D, 0x0B30, 0x0A39, 0x0D2B}},
      // CSI u with modifiers
      {"CSI u: Alt-a, Ctrl-a, Shift-Tab-less Tab", "\x1b[97;3u\x1b[97;5u\x1b[9u",
       {0x1E00, 0x1E01, 0x0F09}},
      // UTF-8 back to CP437
      {"UTF-8 e acute, pound, box corner", "\xc3\xa9\xc2\xa3\xe2\x94\x8c",
       {0x0082, 0x009C, 0x00DA}},
      {"a character CP437 lacks is dropped", "\xe2\x82\xac" "a", {0x1E61}},
      {"Alt with a UTF-8 letter has no Alt code", "\x1b\xc3\xa9", {}},
      // what is no key is swallowed whole, never stray keys
      {"focus reports", "\x1b[I\x1b[O" "b", {0x3062}},
      {"unknown tilde code", "\x1b[99~" "c", {0x2E63}},
      {"cursor position answer with private marker", "\x1b[?1;2c" "d", {0x2064}},
      {"a control byte inside a sequence", "\x1b[1;\r", {0x1C0D}},
      {"stray continuation byte", "\x80" "e", {0x1265}},
  };
  // Whole vectors are compared, so a stray extra key fails a case just as a missing or misplaced
  // one does.
  for (const Case& c : cases) {
    EXPECT_EQ(Words(Decode(c.bytes)), c.words) << c.what << " [" << Hex(c.bytes) << "]";
  }
}

// One decoder serves all the stages below and only the output is cleared between them, so each
// stage also relies on the one before leaving nothing pending.
TEST(TerminalKeys, AnEscapeWaitsForTheRestOfItsSequence) {
  InputDecoder decoder;
  std::vector<InputEvent> out;
  decoder.Feed(0x1b, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.pending()) << "a lone Esc may begin a sequence";
  decoder.Feed('[', out);
  decoder.Feed('1', out);
  decoder.Feed(';', out);
  decoder.Feed('5', out);
  EXPECT_TRUE(out.empty()) << "a cut sequence is held, not delivered in pieces";
  // The final byte completes Esc [ 1 ; 5 P, which is Ctrl-F1, and only now does a word appear.
  decoder.Feed('P', out);
  EXPECT_EQ(Words(out), std::vector<uint16_t>{0x5E00});
  EXPECT_FALSE(decoder.pending());

  // Bytes after a complete sequence in the same read are keys of their own.
  out.clear();
  // The sequence ends at B, giving Down (0x5000); x and y then start afresh as typed characters.
  for (char c : std::string("\x1b[Bxy")) decoder.Feed(static_cast<uint8_t>(c), out);
  EXPECT_EQ(Words(out), (std::vector<uint16_t>{0x5000, 0x2D78, 0x1579}));

  // A cut sequence that never completes is dropped on flush, not typed.
  out.clear();
  // Unlike Esc [ alone, which a flush turns into Alt-[, a sequence whose parameters have begun
  // gives no key at all.
  for (char c : std::string("\x1b[1;")) decoder.Feed(static_cast<uint8_t>(c), out);
  decoder.Flush(out);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(decoder.pending());

  // An overlong run of parameters is no key a terminal sends: dropped without a flush.
  out.clear();
  decoder.Feed(0x1b, out);
  decoder.Feed('[', out);
  // Forty digits go past what the decoder accepts as parameters. It must still swallow the
  // remaining digits and the final tilde, or they would show up as typed characters before the b.
  for (int i = 0; i < 40; ++i) decoder.Feed('1', out);
  decoder.Feed('~', out);  // its final byte
  decoder.Feed('b', out);
  EXPECT_EQ(Words(out), std::vector<uint16_t>{0x3062}) << "only the key typed after it";
}

TEST(TerminalKeys, MouseReportsCarryCellAndButtons) {
  struct Step {
    std::string bytes;
    // The buttons are those held after the step, as a mask: 1 left, 2 right, 4 middle. The codes
    // in the reports are numbered differently, with 1 for middle and 2 for right, so pressing code
    // 2 and then code 1 gives 2 and then 6, and releasing code 2 leaves 4.
    int column, row, buttons;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // In a report's code 32 marks motion, 16 is a modifier and 64 marks the wheel; 35 is motion with
  // no button held. The legacy form adds 32 to each value, so column 5 is sent as 37, written 33 +
  // 4. Its release code, 3, does not say which button went up.
  const Case cases[] = {
      {"SGR press, drag, release of the left button",
       {{"\x1b[<0;10;5M", 10, 5, 1}, {"\x1b[<32;11;5M", 11, 5, 1}, {"\x1b[<0;11;5m", 11, 5, 0}}},
      {"right and middle held together",
       {{"\x1b[<2;1;1M", 1, 1, 2}, {"\x1b[<1;1;1M", 1, 1, 6}, {"\x1b[<2;1;1m", 1, 1, 4}}},
      {"motion without buttons clears a lost release",
       {{"\x1b[<0;3;3M", 3, 3, 1}, {"\x1b[<35;80;25M", 80, 25, 0}}},
      {"wheel moves no button", {{"\x1b[<0;2;2M", 2, 2, 1}, {"\x1b[<64;2;2M", 2, 2, 1}}},
      {"modifiers are not buttons", {{"\x1b[<16;4;4M", 4, 4, 1}}},
      {"legacy X10 press and release",
       {{std::string("\x1b[M") + char(32) + char(33 + 4) + char(33 + 2), 5, 3, 1},
        {std::string("\x1b[M") + char(35) + char(33 + 4) + char(33 + 2), 5, 3, 0}}},
      {"columns beyond the screen are reported as sent", {{"\x1b[<0;200;60M", 200, 60, 1}}},
  };
  for (const Case& c : cases) {
    // The steps of a case share a decoder because the held buttons carry over from one report to
    // the next.
    InputDecoder decoder;
    for (const Step& s : c.steps) {
      std::vector<InputEvent> out;
      for (char b : s.bytes) decoder.Feed(static_cast<uint8_t>(b), out);
      // Nothing is flushed, so the report must be delivered on its last byte. The assertion stops
      // the test before out[0] is read from an empty vector.
      ASSERT_EQ(out.size(), 1u) << c.what << " [" << Hex(s.bytes) << "]";
      EXPECT_EQ(out[0].kind, InputEvent::Kind::kMouse) << c.what;
      EXPECT_EQ(out[0].mouse.column, s.column) << c.what << " [" << Hex(s.bytes) << "]";
      EXPECT_EQ(out[0].mouse.row, s.row) << c.what << " [" << Hex(s.bytes) << "]";
      EXPECT_EQ(out[0].mouse.buttons, s.buttons) << c.what << " [" << Hex(s.bytes) << "]";
    }
  }
  // The wheel: 64 turned away from the user, 65 towards; sideways (66, 67) turns nothing.
  const std::pair<const char*, int> turns[] = {
      {"\x1b[<64;2;2M", 1}, {"\x1b[<65;2;2M", -1}, {"\x1b[<81;2;2M", -1},
      {"\x1b[<66;2;2M", 0}, {"\x1b[<0;2;2M", 0}};
  // Code 81 is 65 + 16, the wheel turned with a modifier held, and must count like 65. Sideways
  // turns and plain presses still deliver an event, with a wheel value of 0.
  for (const auto& [bytes, wheel] : turns) {
    const std::vector<InputEvent> out = Decode(bytes);
    ASSERT_EQ(out.size(), 1u) << Hex(bytes);
    EXPECT_EQ(out[0].mouse.wheel, wheel) << Hex(bytes);
  }
  // A report at column or row 0 is malformed and dropped.
  EXPECT_TRUE(Decode("\x1b[<0;0;5M").empty());
}

// Checks the lookup functions directly, with no decoder between. kCount is not a key and gives 0.
TEST(TerminalKeys, TheWordTableFollowsThePcKeyboard) {
  struct Case {
    PcKey key;
    Modifier modifier;
    uint16_t word;
  };
  const Case cases[] = {
      {PcKey::kF1, Modifier::kNone, 0x3B00},   {PcKey::kF1, Modifier::kShift, 0x5400},
      {PcKey::kF1, Modifier::kCtrl, 0x5E00},   {PcKey::kF1, Modifier::kAlt, 0x6800},
      {PcKey::kF10, Modifier::kNone, 0x4400},  {PcKey::kF10, Modifier::kAlt, 0x7100},
      {PcKey::kF12, Modifier::kCtrl, 0x8A00},  {PcKey::kUp, Modifier::kNone, 0x4800},
      {PcKey::kPageDown, Modifier::kNone, 0x5100}, {PcKey::kInsert, Modifier::kNone, 0x5200},
      {PcKey::kTab, Modifier::kShift, 0x0F00}, {PcKey::kEscape, Modifier::kNone, 0x011B},
      {PcKey::kCount, Modifier::kNone, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PcKeyWord(c.key, c.modifier), c.word)
        << "key " << int(c.key) << " modifier " << int(c.modifier);
  }
  struct AltCase {
    uint8_t ch;
    uint16_t word;
  };
  // Both cases of a letter share one word, and '!' gives the word of Alt-1 because it is typed on
  // that key. Character 200 has no Alt word and gives 0.
  const AltCase alt_cases[] = {{'x', 0x2D00}, {'Q', 0x1000}, {'m', 0x3200}, {'9', 0x8000},
                               {'!', 0x7800}, {'/', 0x3500}, {200, 0}};
  for (const AltCase& c : alt_cases) EXPECT_EQ(AltCharWord(c.ch), c.word) << "Alt " << int(c.ch);
  // A result of 0 means that CP437 has no such character.
  EXPECT_EQ(Cp437ForUnicode(U'A'), 'A');
  EXPECT_EQ(Cp437ForUnicode(U'\u2588'), 0xDB);  // full block
  EXPECT_EQ(Cp437ForUnicode(U'\u20AC'), 0);     // the euro sign is not in CP437
}

}  // namespace
}  // namespace qv::host::present
