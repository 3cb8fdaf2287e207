// The installed console fonts, read only as far as a program asks for them. Reading all of
// them costs more than the rest of a program's start-up, and a headless run usually draws in
// one height only. The fonts given out are the ones ConsoleFontSet::LoadInstalled would give:
// the same file wins each height, and every height is completed from the same 8 x 16 font.
#pragma once

#include <string>
#include <vector>

#include "host/raster/font_set.h"

namespace qv::host::raster {

class InstalledConsoleFonts {
 public:
  explicit InstalledConsoleFonts(std::string dir = kConsoleFontDir) : dir_(std::move(dir)) {}

  // As ConsoleFontSet::Nearest over every installed font; null when none loads. The first
  // call reads each file's header, a height's glyphs are read when it is first asked for.
  const CellFont* Nearest(int height_px);
  // The height Nearest would give, from the files' headers alone (0 when there is no font).
  // Only a file whose header is sound and whose glyphs are not can make the two differ.
  int NearestHeight(int height_px);

 private:
  struct Candidate {
    std::string path;  // .psf.gz, else .psf
    int width = 0;
    int height = 0;
    bool broken = false;  // its header looked right, its glyphs did not load
  };

  void Probe();
  // The nearest candidate not known to be broken, null when there is none.
  const Candidate* NearestCandidate(int height_px) const;
  // Loads the files of `height` into the set; false when none of them loads.
  bool LoadHeight(int height);

  std::string dir_;
  bool probed_ = false;
  std::vector<Candidate> candidates_;  // in the order LoadInstalled looks for them
  std::vector<int> loaded_heights_;
  ConsoleFontSet set_;
};

}  // namespace qv::host::raster
