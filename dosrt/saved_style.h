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

}  // namespace qv::dosrt
