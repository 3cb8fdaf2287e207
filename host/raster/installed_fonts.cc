#include "host/raster/installed_fonts.h"

#include <algorithm>
#include <cstdlib>

namespace qv::host::raster {

void InstalledConsoleFonts::Probe() {
  probed_ = true;
  for (const char* name : ConsoleFontFiles()) {
    for (const char* ext : {".psf.gz", ".psf"}) {
      std::string path = dir_ + "/" + name + ext;
      if (auto cell = PeekPsfCell(path)) {
        candidates_.push_back(Candidate{std::move(path), cell->first, cell->second});
        break;
      }
    }
  }
}

bool InstalledConsoleFonts::LoadHeight(int height) {
  loaded_heights_.push_back(height);
  std::optional<CellFont> best;
  for (Candidate& c : candidates_) {
    if (c.broken || c.height != height) continue;
    FontLoadResult loaded = LoadPsfFile(c.path);
    if (!loaded.font || loaded.font->height() != height) {
      c.broken = true;
      continue;
    }
    // The first file of a height wins among those of equal coverage.
    if (!best || loaded.font->GlyphCountPresent() > best->GlyphCountPresent())
      best = std::move(loaded.font);
  }
  if (!best) return false;
  set_.Add(std::move(*best));
  return true;
}

const InstalledConsoleFonts::Candidate* InstalledConsoleFonts::NearestCandidate(
    int height_px) const {
  const Candidate* best = nullptr;
  for (const Candidate& c : candidates_) {
    if (c.broken) continue;
    const int distance = std::abs(c.height - height_px);
    const int best_distance = best ? std::abs(best->height - height_px) : 0;
    // Between two equally near heights the smaller, as ConsoleFontSet::Nearest.
    if (best == nullptr || distance < best_distance ||
        (distance == best_distance && c.height < best->height))
      best = &c;
  }
  return best;
}

int InstalledConsoleFonts::NearestHeight(int height_px) {
  if (!probed_) Probe();
  const Candidate* c = NearestCandidate(height_px);
  return c != nullptr ? c->height : 0;
}

const CellFont* InstalledConsoleFonts::Nearest(int height_px) {
  if (!probed_) Probe();
  // Every other height is completed from the 8 x 16 font, so it goes in first.
  if (loaded_heights_.empty()) LoadHeight(16);
  for (;;) {
    const Candidate* best = NearestCandidate(height_px);
    if (best == nullptr) return nullptr;
    const int height = best->height;
    if (std::find(loaded_heights_.begin(), loaded_heights_.end(), height) !=
        loaded_heights_.end())
      return set_.Nearest(height);
    // A height whose files all turn out broken is gone; the next nearest is asked for.
    LoadHeight(height);
  }
}

}  // namespace qv::host::raster
