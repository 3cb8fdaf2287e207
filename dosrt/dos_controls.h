// The program's controls on the DOS screen: the 51 control records CBUTTON fills, drawn by
// the screen's drawing interface and found again by the mouse. A click on a control is the
// key the control delivers (its key code: below 1000 a character, 1000 and up the extended
// key key code - 1000), read by INKEY$ and by the wait for a key.
//
// The dialog engine borrows the same records (and the same drawing and click test) while a
// dialog runs, and gives them back as it found them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "dosrt/screen_ui.h"
#include "runtime/control_table.h"

namespace qv::dosrt {

// Where CBUTTON's x and y land: what is added to them (the window origin and the menu bar,
// less the first displayed column and row, + 1 in the graphics cell modes), the colours that
// stand in for equal ones, and the window that owns the new control.
struct ControlPlacement {
  int dx = 0, dy = 0;
  Ink current;  // the console's colours now
  int window = 0;
};

class DosControls {
 public:
  runtime::ControlTable& table() { return table_; }
  const runtime::ControlTable& table() const { return table_; }
  bool empty() const { return table_.empty(); }

  // CBUTTON caption$, id, kind, x, y, width, height, foreground, background: the record is
  // filled and the control drawn. False (nothing stored) when all 51 records are in use.
  bool Create(ScreenUi& ui, const ControlPlacement& at, std::string_view caption, int id,
              int kind, int x, int y, int width, int height, int foreground, int background);
  // DBUTTON id (the first record with that key code): its rectangle cleared in [fill]
  // (unless it is a hot area), the record freed. Unknown ids: nothing.
  void Remove(ScreenUi& ui, int id, Ink fill);
  // CLS, SCREEN: every control; DESTROYWINDOW n: those window n owns.
  void RemoveAll(ScreenUi& ui, Ink fill);
  void RemoveOwnedBy(ScreenUi& ui, int window, Ink fill);
  // SCREEN: the records freed without drawing (the new mode's screen is blank).
  void Forget() { table_ = runtime::ControlTable{}; }
  // RADIOON / CHECKON (on) and RADIOOFF / CHECKOFF: option buttons and check boxes only.
  void SetState(ScreenUi& ui, int id, bool on);

  // The control a press at ([x], [y]) (the screen's units) hits: the key code of the first
  // record (0 to 50) whose rectangle holds it, group boxes skipped.
  std::optional<int> HitTest(int x, int y) const;

 private:
  void Erase(ScreenUi& ui, runtime::ControlRecord& r, Ink fill);

  runtime::ControlTable table_;
};

// The presses of the left button as the click tests meet them. The driver counts presses
// (a press and its release that reach it together are still a click); this tells a press
// that comes within 10 BIOS clock ticks of the one before as a double click.
class ButtonPresses {
 public:
  // [presses] new presses at BIOS clock [tick]: true when there was one.
  bool NewPress(int presses, uint32_t tick);
  bool double_click() const { return double_click_; }

 private:
  bool double_click_ = false;
  bool pressed_before_ = false;
  uint32_t last_press_tick_ = 0;
};

// A control's key code as the BIOS word INKEY$ and the wait for a key deliver: a character
// below 1000, else (code - 1000) as an extended key's scan code.
inline uint16_t KeyWordOfCode(int code) {
  if (code >= 1000) return static_cast<uint16_t>(((code - 1000) & 0xFF) << 8);
  return static_cast<uint16_t>(code & 0xFFFF);
}

}  // namespace qv::dosrt
