// A surface resized in place is the surface a fresh one of the new size, filled, with the old
// one copied onto it gives: pixel for pixel, clip included, narrower and wider, shorter and
// taller, top bytes set or not, from a narrowed clip, and to and from sizes that are refused.
#include <gtest/gtest.h>

#include <random>

#include "host/raster/blit.h"
#include "host/raster/surface.h"

namespace qv::host::raster {
namespace {

template <typename S>
void ExpectResizeAsFreshCopy(std::mt19937& rng, int ow, int oh, int nw, int nh) {
  using P = typename S::Pixel;
  S old(ow, oh);
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) old.Set(x, y, static_cast<P>(rng()));
  old.SetClip(Rect{1, 1, 3, 3});
  const P fill = static_cast<P>(rng() & 0x00FFFFFF);
  S fresh(nw, nh, fill);
  if (!old.IsEmpty()) CopyRect(old, old.Bounds(), fresh, 0, 0);
  S resized = old;
  resized.Resize(nw, nh, fill);
  ASSERT_EQ(resized, fresh) << ow << "x" << oh << " -> " << nw << "x" << nh;
  EXPECT_EQ(resized.clip(), fresh.clip()) << ow << "x" << oh << " -> " << nw << "x" << nh;
}

TEST(SurfaceResize, IsAFreshSurfaceWithTheOldOneCopiedOn) {
  std::mt19937 rng(20261226);
  const int sides[] = {1, 2, 7, 8, 9, 31, 64};
  for (int ow : sides)
    for (int oh : sides)
      for (int nw : sides)
        for (int nh : sides) {
          ExpectResizeAsFreshCopy<RgbSurface>(rng, ow, oh, nw, nh);
          ExpectResizeAsFreshCopy<IndexedSurface>(rng, ow, oh, nw, nh);
          if (HasFatalFailure()) return;
        }
  ExpectResizeAsFreshCopy<RgbSurface>(rng, 0, 0, 5, 5);  // from an empty surface
  ExpectResizeAsFreshCopy<RgbSurface>(rng, 5, 5, 0, 3);  // to a refused size: empty
  ExpectResizeAsFreshCopy<RgbSurface>(rng, 5, 5, kMaxSurfaceSidePx + 1, 3);
}

}  // namespace
}  // namespace qv::host::raster
