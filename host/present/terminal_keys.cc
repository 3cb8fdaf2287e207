#include "host/present/terminal_keys.h"

#include <array>

#include "host/bios/keyboard.h"
#include "host/raster/cp437.h"

namespace qv::host::present {

namespace {

constexpr uint8_t kEsc = 27;
// A sequence longer than this is no key a terminal sends; it is dropped whole.
constexpr size_t kMaxSequence = 32;

// Ref: the IBM PC/AT BIOS keyboard words (interrupt 16h), scan code * 256 + character, for
// each extended key plain and with Shift, Ctrl and Alt held. The grey cursor keys give the
// same word with Shift as without; F11, F12 and the Ctrl and Alt cursor words are those of
// the enhanced (101-key) keyboard.
struct KeyWords {
  uint16_t plain, shift, ctrl, alt;
};
constexpr std::array<KeyWords, static_cast<size_t>(PcKey::kCount)> kKeyWords = {{
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x4900, 0x4900, 0x8400, 0x9900},  // PgUp
    {0x5100, 0x5100, 0x7600, 0xA100},  // PgDn
    {0x5200, 0x5200, 0x9200, 0xA200},  // Insert
    {0x5300, 0x5300, 0x9300, 0xA300},  // Delete
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
}};

// xterm's modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 (+ Meta 8, taken as Alt). A PC
// delivers one modifier's word; Alt wins over Ctrl, Ctrl over Shift, as the BIOS decides.
Modifier ModifierFor(int parameter, bool alt_prefix) {
  int bits = parameter > 1 ? parameter - 1 : 0;
  if (alt_prefix || (bits & 2) || (bits & 8)) return Modifier::kAlt;
  if (bits & 4) return Modifier::kCtrl;
  if (bits & 1) return Modifier::kShift;
  return Modifier::kNone;
}

void Key(uint16_t word, std::vector<InputEvent>& out) {
  if (word != 0) out.push_back(InputEvent{InputEvent::Kind::kKey, word, {}});
}

// The word of a character byte typed with Alt held (the Esc prefix).
uint16_t AltTyped(uint8_t ch) {
  switch (ch) {
    case kEsc: return PcKeyWord(PcKey::kEscape, Modifier::kAlt);
    case 13: return PcKeyWord(PcKey::kEnter, Modifier::kAlt);
    case 9: return PcKeyWord(PcKey::kTab, Modifier::kAlt);
    case 8:
    case 127: return PcKeyWord(PcKey::kBackspace, Modifier::kAlt);
    default: break;
  }
  if (ch >= 1 && ch <= 26) return AltCharWord(static_cast<uint8_t>('a' + ch - 1));
  return AltCharWord(ch);
}

// CSI number ~ : the VT220 editing and function keys.
bool TildeKey(int number, PcKey& key) {
  switch (number) {
    case 1: case 7: key = PcKey::kHome; return true;
    case 2: key = PcKey::kInsert; return true;
    case 3: key = PcKey::kDelete; return true;
    case 4: case 8: key = PcKey::kEnd; return true;
    case 5: key = PcKey::kPageUp; return true;
    case 6: key = PcKey::kPageDown; return true;
    case 11: case 12: case 13: case 14: case 15:
      key = static_cast<PcKey>(static_cast<int>(PcKey::kF1) + number - 11); return true;
    case 17: case 18: case 19: case 20: case 21:
      key = static_cast<PcKey>(static_cast<int>(PcKey::kF6) + number - 17); return true;
    case 23: key = PcKey::kF11; return true;
    case 24: key = PcKey::kF12; return true;
    default: return false;
  }
}

// The final letter of CSI and SS3 cursor and function keys.
bool LetterKey(uint8_t final, PcKey& key) {
  switch (final) {
    case 'A': key = PcKey::kUp; return true;
    case 'B': key = PcKey::kDown; return true;
    case 'C': key = PcKey::kRight; return true;
    case 'D': key = PcKey::kLeft; return true;
    case 'H': key = PcKey::kHome; return true;
    case 'F': key = PcKey::kEnd; return true;
    case 'P': key = PcKey::kF1; return true;
    case 'Q': key = PcKey::kF2; return true;
    case 'R': key = PcKey::kF3; return true;
    case 'S': key = PcKey::kF4; return true;
    default: return false;
  }
}

// Up to four numeric parameters separated by ';' (missing ones are 0).
struct Parameters {
  std::array<int, 4> value{};
  int count = 0;
  bool private_marker = false;  // '<', '=', '>' or '?' first
};

Parameters ParseParameters(const std::string& s, size_t begin, size_t end) {
  Parameters p;
  size_t i = begin;
  if (i < end && s[i] >= '<' && s[i] <= '?') {
    p.private_marker = true;
    ++i;
  }
  if (i < end) p.count = 1;
  for (; i < end; ++i) {
    char c = s[i];
    if (c >= '0' && c <= '9') {
      int& v = p.value[static_cast<size_t>(p.count - 1)];
      if (v < 100000) v = v * 10 + (c - '0');
    } else if (c == ';' || c == ':') {
      if (p.count < static_cast<int>(p.value.size())) ++p.count;
    }
  }
  return p;
}

}  // namespace

uint16_t PcKeyWord(PcKey key, Modifier modifier) {
  auto index = static_cast<size_t>(key);
  if (index >= kKeyWords.size()) return 0;
  const KeyWords& w = kKeyWords[index];
  switch (modifier) {
    case Modifier::kShift: return w.shift;
    case Modifier::kCtrl: return w.ctrl;
    case Modifier::kAlt: return w.alt;
    case Modifier::kNone: break;
  }
  return w.plain;
}

uint16_t AltCharWord(uint8_t ch) {
  if (ch == ' ') return 0x3920;  // the BIOS gives Alt+Space as a plain space
  if (ch < 33 || ch > 126) return 0;
  auto scan = static_cast<uint8_t>(bios::BiosWordForChar(ch) >> 8);
  if (scan == 0) return 0;
  // The top row (1..0, -, =: scan codes 2..13) has Alt codes of its own, 0x78..0x83.
  if (scan >= 2 && scan <= 13) return static_cast<uint16_t>((scan + 0x76) << 8);
  return static_cast<uint16_t>(scan << 8);
}

uint16_t TypedCharWord(uint8_t ch) {
  switch (ch) {
    case 0: return 0x0300;    // Ctrl+@ (Ctrl+2)
    case 28: return 0x2B1C;   // Ctrl+backslash
    case 29: return 0x1B1D;   // Ctrl+]
    case 30: return 0x071E;   // Ctrl+^ (Ctrl+6)
    case 31: return 0x0C1F;   // Ctrl+_ (Ctrl+minus)
    case 8:
    case 127: return PcKeyWord(PcKey::kBackspace, Modifier::kNone);  // terminals send DEL
    default: return bios::BiosWordForChar(ch);
  }
}

uint8_t Cp437ForUnicode(char32_t cp) {
  if (cp >= 32 && cp < 127) return static_cast<uint8_t>(cp);
  const raster::CharsetTable& table = raster::Cp437ToUnicode();
  for (int code = 128; code < 256; ++code) {
    if (table[static_cast<size_t>(code)] == cp) return static_cast<uint8_t>(code);
  }
  return 0;
}

void InputDecoder::Feed(uint8_t byte, std::vector<InputEvent>& out) {
  if (discarding_) {
    // The rest of an overlong sequence: parameters up to and with the final byte.
    if (byte >= 0x20 && byte <= 0x3F) return;
    discarding_ = false;
    if (byte >= 0x40 && byte <= 0x7E) return;
  }
  pending_.push_back(static_cast<char>(byte));
  while (!pending_.empty()) {
    size_t used = DecodeOne(false, out);
    if (used == 0) return;
    pending_.erase(0, used);
  }
}

void InputDecoder::Flush(std::vector<InputEvent>& out) {
  while (!pending_.empty()) {
    size_t used = DecodeOne(true, out);
    if (used == 0) used = pending_.size();  // cannot happen with final; never loop
    pending_.erase(0, used);
  }
}

size_t InputDecoder::DecodeOne(bool final, std::vector<InputEvent>& out) {
  auto first = static_cast<uint8_t>(pending_[0]);
  if (first == kEsc) return DecodeEscape(final, out);
  if (first >= 0x80) return DecodeUtf8(0, false, final, out);
  Key(TypedCharWord(first), out);
  return 1;
}

size_t InputDecoder::DecodeEscape(bool final, std::vector<InputEvent>& out) {
  if (pending_.size() == 1) {
    if (!final) return 0;
    Key(PcKeyWord(PcKey::kEscape, Modifier::kNone), out);
    return 1;
  }
  auto second = static_cast<uint8_t>(pending_[1]);
  if (second == '[') return DecodeCsi(2, false, final, out);
  if (second == 'O') return DecodeSs3(2, false, final, out);
  if (second == kEsc) {
    // Esc Esc [ ... is Alt with a cursor key (rxvt); Esc Esc alone is Alt+Esc.
    if (pending_.size() == 2) {
      if (!final) return 0;
      Key(AltTyped(kEsc), out);
      return 2;
    }
    auto third = static_cast<uint8_t>(pending_[2]);
    if (third == '[') return DecodeCsi(3, true, final, out);
    if (third == 'O') return DecodeSs3(3, true, final, out);
    Key(AltTyped(kEsc), out);
    return 2;
  }
  if (second >= 0x80) return DecodeUtf8(1, true, final, out);
  Key(AltTyped(second), out);
  return 2;
}

size_t InputDecoder::DecodeCsi(size_t start, bool alt, bool final, std::vector<InputEvent>& out) {
  const size_t size = pending_.size();
  if (start == size) {
    if (!final) return 0;
    Key(AltTyped('['), out);  // Esc [ and nothing after it: Alt+[
    return size;
  }
  auto head = static_cast<uint8_t>(pending_[start]);
  if (head == 'M' && start + 1 == size && final) {
    Key(AltTyped('['), out);
    Key(TypedCharWord('M'), out);
    return size;
  }
  if (head == 'M') {  // legacy mouse report: three bytes of code, column and row, each + 32
    if (size < start + 4) return final ? size : 0;
    int code = static_cast<uint8_t>(pending_[start + 1]) - 32;
    int column = static_cast<uint8_t>(pending_[start + 2]) - 32;
    int row = static_cast<uint8_t>(pending_[start + 3]) - 32;
    Mouse(code, column, row, (code & 3) == 3 && (code & 64) == 0, out);
    return start + 4;
  }
  if (head == '[') {  // Linux console: Esc [ [ A..E are F1..F5
    if (size < start + 2) return final ? size : 0;
    auto letter = static_cast<uint8_t>(pending_[start + 1]);
    if (letter >= 'A' && letter <= 'E')
      Key(PcKeyWord(static_cast<PcKey>(letter - 'A'), alt ? Modifier::kAlt : Modifier::kNone), out);
    return start + 2;
  }
  size_t i = start;
  while (i < size) {
    auto b = static_cast<uint8_t>(pending_[i]);
    if (b >= 0x20 && b <= 0x3F) {
      ++i;
      continue;
    }
    if (b >= 0x40 && b <= 0x7E) break;
    return i;  // a byte that cannot be in a sequence: drop what came before it
  }
  if (i == size) {
    if (size > kMaxSequence && !final) discarding_ = true;  // overlong: dropped to its end
    if (final || discarding_) return size;                  // cut: dropped whole
    return 0;
  }
  auto final_byte = static_cast<uint8_t>(pending_[i]);
  Parameters p = ParseParameters(pending_, start, i);
  size_t used = i + 1;
  if (p.private_marker && pending_[start] == '<' && (final_byte == 'M' || final_byte == 'm')) {
    Mouse(p.value[0], p.value[1], p.value[2], final_byte == 'm', out);
    return used;
  }
  if (p.private_marker) return used;
  int modifier_parameter = p.count >= 2 ? p.value[1] : 1;
  Modifier modifier = ModifierFor(modifier_parameter, alt);
  const bool shifted = modifier_parameter > 1 && ((modifier_parameter - 1) & 1) != 0;
  const size_t first_event = out.size();
  PcKey key{};
  if (final_byte == '~') {
    if (TildeKey(p.value[0], key)) Key(PcKeyWord(key, modifier), out);
  } else if (final_byte == 'Z') {
    Key(PcKeyWord(PcKey::kTab, Modifier::kShift), out);
  } else if (final_byte == 'u') {
    // CSI code ; modifier u: a character with modifiers, sent by newer terminals.
    int code = p.value[0];
    switch (code) {
      case 9: Key(PcKeyWord(PcKey::kTab, modifier), out); break;
      case 13: Key(PcKeyWord(PcKey::kEnter, modifier), out); break;
      case 27: Key(PcKeyWord(PcKey::kEscape, modifier), out); break;
      case 127: Key(PcKeyWord(PcKey::kBackspace, modifier), out); break;
      default:
        if (code > 32 && code < 127) {
          auto ch = static_cast<uint8_t>(code);
          if (modifier == Modifier::kAlt) Key(AltCharWord(ch), out);
          else if (modifier == Modifier::kCtrl && ch >= '@' && ch <= '~')
            Key(TypedCharWord(static_cast<uint8_t>(ch & 0x1F)), out);
          else Key(TypedCharWord(ch), out);
        }
        break;
    }
  } else if (LetterKey(final_byte, key)) {
    Key(PcKeyWord(key, modifier), out);
  }
  for (size_t e = first_event; e < out.size(); ++e) out[e].shift = shifted;
  // Anything else (focus reports, answers to queries) is no key.
  return used;
}

size_t InputDecoder::DecodeSs3(size_t start, bool alt, bool final, std::vector<InputEvent>& out) {
  const size_t size = pending_.size();
  if (start == size) {
    if (!final) return 0;
    Key(AltTyped('O'), out);  // Esc O and nothing after it: Alt+O
    return size;
  }
  size_t i = start;
  while (i < size && ((pending_[i] >= '0' && pending_[i] <= '9') || pending_[i] == ';')) ++i;
  if (i == size) {
    if (size > kMaxSequence && !final) discarding_ = true;
    return final || discarding_ ? size : 0;
  }
  auto final_byte = static_cast<uint8_t>(pending_[i]);
  Parameters p = ParseParameters(pending_, start, i);
  // Some terminals put the modifier first (Esc O 2 P), others as the second value.
  int modifier_parameter = p.count >= 2 ? p.value[1] : (p.count == 1 ? p.value[0] : 1);
  Modifier modifier = ModifierFor(modifier_parameter, alt);
  PcKey key{};
  if (LetterKey(final_byte, key)) {
    Key(PcKeyWord(key, modifier), out);
  } else if (final_byte == 'M') {
    Key(PcKeyWord(PcKey::kEnter, modifier), out);  // keypad Enter
  } else if (final_byte >= 'j' && final_byte <= 'y') {
    // The keypad in application mode: * + , - . / 0..9.
    static constexpr char kKeypad[] = "*+,-./0123456789";
    Key(TypedCharWord(static_cast<uint8_t>(kKeypad[final_byte - 'j'])), out);
  }
  return i + 1;
}

size_t InputDecoder::DecodeUtf8(size_t start, bool alt, bool final, std::vector<InputEvent>& out) {
  auto lead = static_cast<uint8_t>(pending_[start]);
  size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (length == 1) return start + 1;  // a stray continuation byte: no character
  char32_t cp = lead & (0x3F >> (length - 1));
  for (size_t k = 1; k < length; ++k) {
    if (start + k >= pending_.size()) return final ? pending_.size() : 0;
    auto b = static_cast<uint8_t>(pending_[start + k]);
    if ((b & 0xC0) != 0x80) return start + k;  // broken: drop the lead, decode what follows
    cp = (cp << 6) | (b & 0x3F);
  }
  uint8_t code = Cp437ForUnicode(cp);
  if (code != 0) Key(alt ? AltCharWord(code) : TypedCharWord(code), out);
  return start + length;
}

void InputDecoder::Mouse(int code, int column, int row, bool release,
                         std::vector<InputEvent>& out) {
  if (column < 1 || row < 1) return;
  if ((code & 64) == 0) {  // the wheel moves no button
    int button = code & 3;
    int bit = button == 0 ? 1 : button == 1 ? 4 : button == 2 ? 2 : 0;
    if (code & 32) {  // motion: the code names the button held, 3 for none
      if (bit == 0) buttons_ = 0;
      else buttons_ |= bit;
    } else if (bit == 0) {
      buttons_ = 0;  // legacy release: which button is not said
    } else if (release) {
      buttons_ &= ~bit;
    } else {
      buttons_ |= bit;
    }
  }
  InputEvent e;
  e.kind = InputEvent::Kind::kMouse;
  e.mouse = MouseReport{column, row, buttons_};
  // Codes 64 and 65 are the wheel turned up and down (66 and 67, sideways, move nothing here).
  if ((code & 64) != 0 && (code & 2) == 0 && !release) e.mouse.wheel = (code & 1) ? -1 : 1;
  out.push_back(e);
}

}  // namespace qv::host::present
