/*
 * Turns a key code and its modifier bits into the BIOS word a PC keyboard would deliver. Function,
 * cursor and editing keys are looked up first as PcKey values and take their word from PcKeyWord.
 * What is left becomes a character through keys::CharOfKey and goes to TypedCharWord, or to
 * AltCharWord when Alt is held; a key that fits neither way gives 0.
 */
#include "host/present/script_keys.h"

#include "host/present/terminal_keys.h"

namespace qv::host::present {

namespace {

using keys::KeyCode;

// The extended keys by their script names.
bool ExtendedKey(KeyCode key, PcKey& pc) {
  // Needs both enums to list F1 to F12 in the same unbroken order: F5 is 4 past kF1 in one, so it
  // lands 4 past kF1 in the other.
  if (key >= KeyCode::kF1 && key <= KeyCode::kF12) {
    pc = static_cast<PcKey>(static_cast<int>(PcKey::kF1) + (static_cast<int>(key) -
                                                             static_cast<int>(KeyCode::kF1)));
    return true;
  }
  switch (key) {
    case KeyCode::kUp: pc = PcKey::kUp; return true;
    case KeyCode::kDown: pc = PcKey::kDown; return true;
    case KeyCode::kLeft: pc = PcKey::kLeft; return true;
    case KeyCode::kRight: pc = PcKey::kRight; return true;
    case KeyCode::kHome: pc = PcKey::kHome; return true;
    case KeyCode::kEnd: pc = PcKey::kEnd; return true;
    case KeyCode::kPageUp: pc = PcKey::kPageUp; return true;
    case KeyCode::kPageDown: pc = PcKey::kPageDown; return true;
    case KeyCode::kInsert: pc = PcKey::kInsert; return true;
    case KeyCode::kDelete: pc = PcKey::kDelete; return true;
    case KeyCode::kTab: pc = PcKey::kTab; return true;
    case KeyCode::kEnter:
    case KeyCode::kKeypadEnter: pc = PcKey::kEnter; return true;
    case KeyCode::kEscape: pc = PcKey::kEscape; return true;
    case KeyCode::kBackspace: pc = PcKey::kBackspace; return true;
    default: return false;
  }
}

}  // namespace

uint16_t BiosWordOfKey(KeyCode key, unsigned modifiers) {
  PcKey pc;
  if (ExtendedKey(key, pc)) {
    // The PC's table knows one modifier at a time; Alt wins over Ctrl over Shift.
    Modifier m = (modifiers & keys::kModAlt)       ? Modifier::kAlt
                 : (modifiers & keys::kModControl) ? Modifier::kCtrl
                 : (modifiers & keys::kModShift)   ? Modifier::kShift
                                                   : Modifier::kNone;
    return PcKeyWord(pc, m);
  }
  // The character is looked up as if Alt were up, and Alt then decides between the two words
  // below; Shift and Ctrl stay in the lookup.
  std::optional<uint8_t> ch = keys::CharOfKey(key, modifiers & ~keys::kModAlt);
  if (!ch) return 0;
  if (modifiers & keys::kModAlt) return AltCharWord(*ch);
  return TypedCharWord(*ch);
}

}  // namespace qv::host::present
