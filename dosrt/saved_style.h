// The program's drawing colour and fill, kept across a statement of the runtime's own that
// draws with others (PAINT's fill, the console's characters in pixel mode).
#pragma once

#include "host/bgi/graphics.h"

namespace qv::dosrt {

// The drawing colour and the fill of the program, put back at the end of a statement that
// draws with its own.
class SavedStyle {
 public:
  explicit SavedStyle(host::bgi::Graphics& g)
      : g_(g), colour_(g.Colour()), style_(g.FillStyleNumber()), fill_(g.FillColour()),
        pattern_(g.FillPatternBits()) {}
  ~SavedStyle() {
    g_.SetColour(colour_);
    if (style_ == host::bgi::kUserFill)
      g_.SetFillPattern(pattern_, fill_);
    else
      g_.SetFillStyle(style_, fill_);
  }
  SavedStyle(const SavedStyle&) = delete;
  SavedStyle& operator=(const SavedStyle&) = delete;

 private:
  host::bgi::Graphics& g_;
  int colour_, style_, fill_;
  host::bgi::FillPattern pattern_;
};

// The library's text settings put back as [t] holds them (the user size only when it is
// the size in use, since setting it selects it).
inline void RestoreTextSettings(host::bgi::Graphics& g, const host::bgi::TextSettings& t) {
  g.SetTextStyle(t.font, t.direction, t.char_size);
  if (t.char_size == host::bgi::kUserCharSize)
    g.SetUserCharSize(t.mult_x, t.div_x, t.mult_y, t.div_y);
  g.SetTextJustify(t.horizontal, t.vertical);
}

}  // namespace qv::dosrt
