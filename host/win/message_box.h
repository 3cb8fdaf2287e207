// Message boxes: the modal box of that era with its grey 3-D frame, blue caption, an optional
// icon, the text in the system font and a row of push buttons, one of them the default.
//
// MessageBox shows the box above its owner (which is disabled meanwhile), asks the desktop's
// modal answerer first (a headless script or the stream mode may answer at once, after the box
// has been drawn, so a screenshot taken then shows it), and otherwise runs a message loop until
// the user answers: a click on a button, Enter for the focused button, Escape or Close for
// Cancel (or OK when OK is the only button), a button's underlined letter, Tab and the arrow
// keys to move between buttons. When input ends for good (the wait hook says so) or WM_QUIT
// arrives, the box ends with the answer Escape would give, else the default button's, and a
// WM_QUIT is put back for the program's own loop.
//
// The answers are IDOK .. IDNO; the style is MB_ type | MB_ICON | MB_DEFBUTTON bits. An unknown
// type shows an OK box.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "host/raster/proportional_font.h"
#include "host/raster/rect.h"
#include "host/raster/surface.h"
#include "host/win/desktop.h"

namespace qv::host::win {

struct BoxButton {
  int answer = IDOK;
  std::string label;  // with "&" before the mnemonic
  raster::Rect rect;  // client coordinates
};

struct MessageBoxLayout {
  int client_width = 0;
  int client_height = 0;
  raster::Rect icon;  // empty without an icon
  std::vector<std::string> lines;
  int text_x = 0;
  int text_y = 0;
  std::vector<BoxButton> buttons;
  int default_index = 0;
  int escape_answer = 0;  // 0: Escape does nothing
};

// The buttons of a style, its default and its Escape answer, and where everything goes: the
// text is split at line breaks and wrapped at blanks to at most `max_text_width` pixels.
MessageBoxLayout LayOutMessageBox(std::string_view text, std::string_view caption, unsigned style,
                                  const raster::ProportionalFont& font, int max_text_width);

// The box's client area: white ground, icon, text and buttons; `focused` is the button with the
// focus (and the default border), `pressed` one held down (-1: none).
void DrawMessageBoxClient(raster::RgbSurface& surface, Point origin, const MessageBoxLayout& layout,
                          unsigned style, int focused, int pressed,
                          const raster::ProportionalFont& font);

// The stream mode's answerer: writes each box to `out` as one line "CAPTION: TEXT" and takes
// the default button.
ModalAnswerer StreamModeAnswerer(std::FILE* out = stderr);

// Shows the box and returns the answer. `owner` may be 0.
int MessageBox(Desktop& desktop, Hwnd owner, std::string_view text, std::string_view caption,
               unsigned style);

}  // namespace qv::host::win
