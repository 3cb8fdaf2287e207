// Which console font the program window uses: the choice at start-up and the steps of the
// "Smaller Font" and "Larger Font" commands.
//
// The window system never refuses a font request; it hands back the nearest font it has, so
// every decision here is made on the height a request actually obtained. [request] asks for a
// font of a height and answers the height obtained.
#pragma once

#include <functional>

namespace qv::winrt {

using FontRequest = std::function<int(int height_px)>;

// The height chosen when the image stores no cell size: for n from 12 down to 1 a font of
// n x [system_fixed_height] / 4 is asked for; the first height obtained that differs from the
// one before and is not above the system fixed font's is taken. When no request gives such a
// height, the system fixed font's height is asked for and what it gives is taken.
int ChooseConsoleFontHeight(int system_fixed_height, const FontRequest& request);

// "Smaller Font": h - 1, h - 2, ... until a font really lower than [h] is obtained; [h] when
// the requests reach 0.
int SmallerFontHeight(int h, const FontRequest& request);
// "Larger Font": h + 1, h + 2, ... until a font really higher than [h] is obtained; [h] when
// the requests reach h + 16.
int LargerFontHeight(int h, const FontRequest& request);

}  // namespace qv::winrt
