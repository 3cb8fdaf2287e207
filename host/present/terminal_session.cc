#include "host/present/terminal_session.h"

#include <signal.h>

namespace qv::host::present {

bool TerminalSession::Open(const bios::TextScreen& screen, bios::KeyboardBuffer& keyboard) {
  keyboard_ = &keyboard;
  return presenter_.Open({&screen, &keyboard, &mouse_});
}

bool TerminalSession::FillKeyboard(bool wait) {
  if (!presenter_.is_open() || keyboard_ == nullptr) return false;
  if (!wait) {
    presenter_.Service();
    return keyboard_->Peek().has_value();
  }
  while (!keyboard_->Peek()) {
    if (BreakRequested() || presenter_.input_ended()) return false;
    presenter_.WaitInput(-1);
  }
  return true;
}

bool TerminalSession::WaitKeyboard(int timeout_ms) {
  if (!presenter_.is_open() || keyboard_ == nullptr) return false;
  if (!keyboard_->Peek()) presenter_.WaitInput(timeout_ms);
  return keyboard_->Peek().has_value();
}

void TerminalSession::WaitForEnter() {
  while (FillKeyboard(true)) {
    std::optional<uint16_t> word = keyboard_->Take();
    if (word && (*word & 0xFF) == 13) return;
  }
}

bool TerminalSession::ResetMouse(int* buttons) {
  bool present = mouse_.Reset(buttons) != 0;
  presenter_.EnableMouse(present);
  return present;
}

int TerminalSession::BreakStatus() { return BreakExitStatus(); }

}  // namespace qv::host::present
