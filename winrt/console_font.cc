/*
 * Finds a font height by trial requests, stopping at the first acceptable answer.
 */
#include "winrt/console_font.h"

namespace qv::winrt {

int ChooseConsoleFontHeight(int system_fixed_height, const FontRequest& request) {
  int previous = -1;
  // With a system height of 16 the requests run 48, 44, 40 and so on down to 4.
  for (int n = 12; n >= 1; --n) {
    int obtained = request(n * system_fixed_height / 4);
    if (obtained != previous && obtained <= system_fixed_height) return obtained;
    previous = obtained;
  }
  return request(system_fixed_height);
}

int SmallerFontHeight(int h, const FontRequest& request) {
  for (int asked = h - 1; asked > 0; --asked) {
    int obtained = request(asked);
    if (obtained < h) return obtained;
  }
  return h;
}

int LargerFontHeight(int h, const FontRequest& request) {
  // For h = 12 the last height asked is 27.
  for (int asked = h + 1; asked < h + 16; ++asked) {
    int obtained = request(asked);
    if (obtained > h) return obtained;
  }
  return h;
}

}  // namespace qv::winrt
