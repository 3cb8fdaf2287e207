// The terminal presenter: the BIOS text screen shown in a real terminal (ncursesw), and the
// terminal's keys and mouse turned into the BIOS keyboard buffer and the mouse driver.
//
// The DOS runtime owns the devices (a bios::TextScreen, a bios::KeyboardBuffer, a
// bios::MouseDriver) and hands them to Open. From then on:
//  - Refresh shows the screen: every cell's CP437 character in its attribute's colours
//    (terminal_cells.h), the hardware cursor where the BIOS has it and in its shape (hidden,
//    normal, block), the text mouse pointer over its cell while the driver shows it. Only
//    cells that changed since the last refresh are drawn. The 80 x 25 screen sits in the
//    terminal's top-left corner.
//  - A terminal smaller than 80 x 25 shows a message saying so instead, and Refresh waits
//    (reading keys meanwhile) until the terminal is large enough, or until Ctrl-C.
//  - Service is cheap and meant to be called very often (before every instruction): about
//    every 20 milliseconds it reads what the terminal sent and refreshes, so typed keys reach
//    the keyboard buffer as the BIOS would take them and output appears while a program runs.
//  - WaitInput refreshes and waits for the next key or mouse report.
//  - Keys go into the keyboard buffer as BIOS words (terminal_keys.h); a key that finds the
//    buffer full is lost with a beep, as on the PC. Mouse reports move the driver's pointer
//    (8 pixels per cell) and set its buttons.
//  - Ctrl-C does not reach the buffer: it sets the break flag (terminal_signals.h).
//  - Close, and the destructor, give the terminal back as it was (ncurses ended, cursor
//    visible, mouse reporting off, colours reset) and then print the last screen's text on
//    the terminal's own screen, so what the program showed stays readable after it ended, as
//    it stays on a PC's screen. Signals and crashes restore the terminal as well.
//  - What the program writes to stderr while the screen is shown is held back and written
//    after the terminal is given back, so it neither tears the screen nor gets lost.
//
// The presenter knows nothing of Basic or of the runtime.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/bios/keyboard.h"
#include "host/bios/mouse.h"
#include "host/bios/text_screen.h"
#include "host/present/half_blocks.h"
#include "host/present/terminal_cells.h"
#include "host/present/terminal_keys.h"

namespace qv::host::present {

// True when stdin and stdout are both terminals.
bool TerminalAvailable();

struct TerminalDevices {
  const bios::TextScreen* screen = nullptr;
  bios::KeyboardBuffer* keyboard = nullptr;
  bios::MouseDriver* mouse = nullptr;  // may be null: no mouse
  // When set, what the terminal sends is appended here as it was decoded (keys with their
  // Shift, mouse reports by cell) instead of going to the keyboard buffer and the driver.
  std::vector<InputEvent>* events = nullptr;
  // When set and it gives a picture (the screen is in a graphics mode), the terminal shows
  // that picture in half blocks (half_blocks.h), scaled to fit and centred, at a steady
  // rate and only where cells changed, in place of the text screen; mouse reports then fall
  // on the picture's pixels (the driver's screen is the mode's).
  std::function<std::optional<raster::RgbSurface>()> graphics_picture;
};

class TerminalPresenter {
 public:
  TerminalPresenter() = default;
  ~TerminalPresenter() { Close(); }
  TerminalPresenter(const TerminalPresenter&) = delete;
  TerminalPresenter& operator=(const TerminalPresenter&) = delete;

  // Takes the terminal. False (with the reason on stderr, the terminal untouched) when it
  // cannot be used.
  bool Open(TerminalDevices devices);
  bool is_open() const { return open_; }

  void Refresh();
  void Service() {
    if (open_ && ++service_calls_ >= kServiceStride) ServiceNow();
  }
  // Refreshes, then reads input for up to [timeout_ms] (-1: until input, Ctrl-C or the end
  // of input). True when a key or a mouse report arrived.
  bool WaitInput(int timeout_ms);
  // The terminal has gone (hung up, or its input ended): no key will come any more.
  bool input_ended() const { return input_ended_; }
  // Mouse reporting of the terminal, switched on when the program resets the mouse driver,
  // so that programs without a mouse leave the terminal's own selection alone.
  void EnableMouse(bool on);
  // Whether the terminal can report the mouse (decides whether a mouse driver is there).
  bool mouse_supported() const { return mouse_supported_; }
  void Bell();
  // Bytes written to the terminal as they are, between two refreshes (an OSC 52 clipboard
  // sequence, say).
  void Passthrough(const char* bytes) { WriteRaw(bytes); }
  // Around a program started by SHELL: the terminal is given back as it was (mouse reporting
  // off, ncurses ended) and taken again afterwards, with the whole screen drawn anew.
  void Suspend();
  void Resume();
  void Close();

 private:
  static constexpr int kServiceStride = 512;
  void ServiceNow();
  // Reads what is waiting, without blocking; true when an event was delivered.
  bool ReadAvailable();
  bool Deliver(const std::vector<InputEvent>& events);
  void HandleResize();
  void DrawTooSmall();
  void DrawCells();
  void PlaceCursor();
  void WriteRaw(const char* text);
  void PrintLastScreen();
  // Shows the graphics picture when there is one; false in text mode.
  bool DrawPicture(bool forced);

  TerminalDevices devices_;
  bool open_ = false;
  bool sixteen_colours_ = false;
  bool colours_ = false;
  bool utf8_ = false;
  bool mouse_supported_ = false;
  bool mouse_on_ = false;
  bool too_small_ = false;
  bool input_ended_ = false;
  bool suspended_ = false;
  int cursor_mode_ = -1;  // the last curs_set argument
  int service_calls_ = 0;
  ShownCells shown_;
  bool picture_mode_ = false;
  HalfBlockGrid shown_picture_;
  int picture_left_ = 0, picture_top_ = 0;  // the picture's top-left cell, 0-based
  std::chrono::steady_clock::time_point last_picture_{};
  // A change of the picture held back by the rate: a wait for input shows it when it is due.
  bool picture_due_ = false;
  InputDecoder decoder_;
  std::chrono::steady_clock::time_point last_service_{};
  std::chrono::steady_clock::time_point pending_since_{};
  void* screen_ = nullptr;  // the ncurses SCREEN
};

}  // namespace qv::host::present
