/*
 * Works out BIOS words for an SDL window from two sources that must not overlap: key presses, by
 * scancode and modifiers, and text input, by character. A press that will also arrive as text
 * gives 0 here, so that the character is not delivered twice. Both paths end in the word functions
 * of terminal_keys.h.
 */
#include "host/present/sdl_bios_keys.h"

#include "host/present/terminal_keys.h"

namespace qv::host::present {
namespace {

// USB HID usage numbers of the keys (SDL's scancodes).
constexpr int kA = 4, kZ = 29, k1 = 30, k0 = 39;
constexpr int kEnter = 40, kEscape = 41, kBackspace = 42, kTab = 43, kSpace = 44;
constexpr int kF1 = 58, kF12 = 69;
constexpr int kInsert = 73, kHome = 74, kPageUp = 75, kDelete = 76, kEnd = 77, kPageDown = 78;
constexpr int kRight = 79, kLeft = 80, kDown = 81, kUp = 82;
constexpr int kKeypadEnter = 88;

// The character of the US keyboard's key at [scancode] without Shift; 0 for other keys.
char UsCharOf(int scancode) {
  if (scancode >= kA && scancode <= kZ) return static_cast<char>('a' + scancode - kA);
  // The digit row runs 1 to 9 and then 0, so the range stops short of k0: scancode 31 gives '2',
  // and 39 is taken on its own below.
  if (scancode >= k1 && scancode < k0) return static_cast<char>('1' + scancode - k1);
  if (scancode == k0) return '0';
  constexpr std::string_view kPunctuation = "-=[]\\\0;'`,./";  // 45 .. 56 (50 is non-US #)
  if (scancode >= 45 && scancode <= 56) return kPunctuation[static_cast<size_t>(scancode - 45)];
  if (scancode == kSpace) return ' ';
  return 0;
}

// The extended key at [scancode], or kCount for keys that are none.
PcKey PcKeyOf(int scancode) {
  if (scancode >= kF1 && scancode <= kF12)
    return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + scancode - kF1);
  switch (scancode) {
    case kEnter:
    case kKeypadEnter: return PcKey::kEnter;
    case kEscape: return PcKey::kEscape;
    case kBackspace: return PcKey::kBackspace;
    case kTab: return PcKey::kTab;
    case kInsert: return PcKey::kInsert;
    case kHome: return PcKey::kHome;
    case kPageUp: return PcKey::kPageUp;
    case kDelete: return PcKey::kDelete;
    case kEnd: return PcKey::kEnd;
    case kPageDown: return PcKey::kPageDown;
    case kRight: return PcKey::kRight;
    case kLeft: return PcKey::kLeft;
    case kDown: return PcKey::kDown;
    case kUp: return PcKey::kUp;
    default: return PcKey::kCount;
  }
}

}  // namespace

// Extended keys are settled first, so Ctrl+Tab or Ctrl+Backspace never gets to the character rules
// below. Of several modifiers held one counts: Alt before Ctrl before Shift.
uint16_t BiosWordOfKey(int scancode, KeyModifiers mods) {
  if (PcKey key = PcKeyOf(scancode); key != PcKey::kCount) {
    const Modifier m = mods.alt    ? Modifier::kAlt
                       : mods.ctrl ? Modifier::kCtrl
                       : mods.shift ? Modifier::kShift
                                    : Modifier::kNone;
    return PcKeyWord(key, m);
  }
  const char c = UsCharOf(scancode);
  if (c == 0) return 0;
  if (mods.alt) return AltCharWord(static_cast<uint8_t>(c));
  if (!mods.ctrl) return 0;  // typed: text input brings it
  // A letter with Ctrl gives its place in the alphabet: for Ctrl+C, 'c' - 'a' + 1 = 3.
  if (c >= 'a' && c <= 'z') return TypedCharWord(static_cast<uint8_t>(c - 'a' + 1));
  switch (c) {
    case '2': return TypedCharWord(0);
    case '\\': return TypedCharWord(28);
    case ']': return TypedCharWord(29);
    case '6': return TypedCharWord(30);
    case '-': return TypedCharWord(31);
    // Ctrl+[ gets the very word of the Esc key pressed alone.
    case '[': return PcKeyWord(PcKey::kEscape, Modifier::kNone);
    default: return 0;
  }
}

std::vector<uint16_t> BiosWordsOfText(std::string_view utf8) {
  std::vector<uint16_t> words;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // The top bits of the lead byte give the length of the sequence: 0xC3 >> 5 is 6, so two bytes.
    const size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    // Keeps the lead byte's share of the code point. For the bytes C3 A9, 0xC3 & 0x1F is 3, and
    // the loop below makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? b : b & (0x7F >> length);
    for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    // For a sequence cut off by the end of the text this passes size(), which ends the loop.
    i += length;
    if (const uint8_t code = Cp437ForUnicode(cp); code != 0) words.push_back(TypedCharWord(code));
  }
  return words;
}

}  // namespace qv::host::present
