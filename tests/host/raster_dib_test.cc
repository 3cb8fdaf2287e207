// Bitmap files: what EncodeDibFile writes reads back through ReadDibInfo and DibRowReader at
// each coding, and every damaged file is an error number, never a read beyond its bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/raster/dib_file.h"

namespace qv::host::raster {
namespace {

// The pattern mixes codings within one picture: x / 3 makes runs of three in row 0, where x * y is
// 0, while (x * y) % 7 breaks up the runs in the rows after it. The remainder keeps each index
// below the given number of colours.
IndexedSurface Picture(int w, int h, int colours) {
  IndexedSurface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, static_cast<uint8_t>((x / 3 + y * 5 + (x * y) % 7) % colours));
  return s;
}

// Returns the picture, or an empty surface with the first nonzero error number from the header or
// from a row. Bitmap files store the bottom row first, so the rows are filled from height - 1 up
// to 0.
IndexedSurface ReadBack(const std::vector<uint8_t>& file, int& error) {
  DibInfo info;
  error = ReadDibInfo(file, info);
  if (error != 0) return {};
  IndexedSurface s(info.width, info.height);
  DibRowReader reader(file, info);
  std::vector<uint8_t> row;
  for (int y = info.height - 1; y >= 0; --y) {
    if ((error = reader.Next(row)) != 0) return {};
    std::copy(row.begin(), row.end(), s.Row(y).begin());
  }
  return s;
}

TEST(DibFile, EveryCodingReadsBackAsWritten) {
  for (int bits : {4, 8}) {
    for (bool compress : {false, true}) {
      // A width of 301 is odd, so a 4 bit row ends in half a byte and needs padding, and it
      // exceeds 255, the longest run one count byte can hold.
      const IndexedSurface pic = Picture(301, 7, bits == 4 ? 16 : 256);
      const std::vector<Rgb> table(bits == 4 ? 16 : 256);
      // Starting at -1 shows that the 0 checked below was really set by ReadBack.
      int error = -1;
      EXPECT_EQ(ReadBack(EncodeDibFile(pic, bits, compress, table), error), pic)
          << bits << " bits, compressed " << compress;
      EXPECT_EQ(error, 0);
    }
  }
}

TEST(DibFile, RunsAndStretchesAsTheOldRuntimeWroteThem) {
  std::vector<uint8_t> row(300, 9), out;
  EncodeRleRow(row, 8, out);
  // 300 equal pixels need two runs, 255 + 45, and 0, 0 ends the row.
  EXPECT_EQ(out, (std::vector<uint8_t>{255, 9, 45, 9, 0, 0}));
  out.clear();
  EncodeRleRow(std::vector<uint8_t>{1, 2, 3, 3, 4, 5}, 8, out);  // 1 2 | 3 3 | 4 5
  // A stretch of two goes out as two runs of one, because after a 0 byte the counts 0 to 2 are
  // escapes; a literal stretch needs at least three pixels.
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 1, 1, 2, 2, 3, 1, 4, 1, 5, 0, 0}));
  out.clear();
  EncodeRleRow(std::vector<uint8_t>{1, 2, 3, 4, 4}, 4, out);  // absolute 1 2 3, run of 4s
  // At 4 bits a byte holds two pixels: 1 2 3 packs into 0x12, 0x30, already an even number of
  // bytes, so no padding byte follows.
  EXPECT_EQ(out, (std::vector<uint8_t>{0, 3, 0x12, 0x30, 2, 0x44, 0, 0}));
}

TEST(DibFile, DamagedFilesAreErrorNumbers) {
  const std::vector<uint8_t> good = EncodeDibFile(Picture(20, 6, 16), 4, false, std::vector<Rgb>(16));
  const std::vector<uint8_t> rle = EncodeDibFile(Picture(20, 6, 16), 4, true, std::vector<Rgb>(16));
  // The file is taken by value, so each case damages its own copy. The patch must lie within the
  // file, as nothing here grows it.
  auto with = [](std::vector<uint8_t> f, size_t at, std::vector<uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) f[at + i] = bytes[i];
    return f;
  };
  auto cut = [](std::vector<uint8_t> f, size_t n) {
    f.resize(n);
    return f;
  };
  // The patched offsets follow from the layout: 14 bytes of file header, 40 of information header
  // and 16 * 4 of colour table put the first pixel byte at 118. In the last case 200 pixels would
  // need 100 bytes, but a file cut to 122 has only 2 left after the escape.
  struct Case {
    std::string what;
    std::vector<uint8_t> file;
    int error;
  } cases[] = {
      {"empty file", {}, 1009},
      {"not BM", with(good, 0, {'B', 'A'}), 1009},
      {"header cut short", cut(good, 30), 1036},
      {"information header of 12 bytes", with(good, 14, {12, 0, 0, 0}), 1036},
      {"compression 3", with(good, 30, {3, 0, 0, 0}), 1033},
      {"24 bits per pixel", with(good, 28, {24, 0}), 1036},
      {"2 bits per pixel read as 24", with(good, 28, {2, 0}), 1036},
      {"more than 256 colours used", with(good, 46, {1, 1, 0, 0}), 1036},
      {"colour table cut short", cut(good, 60), 1036},
      {"width 0", with(good, 18, {0, 0, 0, 0}), 1036},
      {"height negative", with(good, 22, {0xFF, 0xFF, 0xFF, 0xFF}), 1036},
      {"width beyond a picture", with(good, 18, {0, 0, 1, 0}), 1034},
      {"rows cut short", cut(good, good.size() - 5), 1035},
      {"run-length data cut short", cut(rle, rle.size() - 9), 1035},
      {"delta escape", with(rle, 118, {0, 2}), 1036},
      {"absolute run beyond the end", with(cut(rle, 122), 118, {0, 200}), 1035},
  };
  for (const Case& c : cases) {
    int error = 0;
    ReadBack(c.file, error);
    EXPECT_EQ(error, c.error) << c.what;
  }
}

}  // namespace
}  // namespace qv::host::raster
