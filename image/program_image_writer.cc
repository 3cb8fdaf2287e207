// Writing a ProgramImage byte for byte as the compiler lays it out. Constant fields are
// formatted with std::to_chars, which gives the printf conversions' digits without depending
// on the process locale, and then right-justified to their widths.

#include <charconv>
#include <cstring>
#include <limits>

#include "image/byte_order.h"
#include "image/functions.h"
#include "image/program_image.h"

namespace qv::image {
namespace {

// Counts and byte sizes are cast to uint16_t when written, so a larger one would wrap and no
// longer match the data after it.
constexpr std::size_t kMaxCount = std::numeric_limits<uint16_t>::max();
// A record is a zero byte, a two-byte offset, a zero byte and a two-byte length.
constexpr std::size_t kLiteralRecordSize = 6;

// [text, end) right-justified with blanks in a field of [width] characters.
void AppendField(std::vector<uint8_t>& out, const char* text, const char* end, std::size_t width) {
  std::size_t length = static_cast<std::size_t>(end - text);
  // Longer text loses its right end; without the cut the unsigned width - length would wrap to a
  // huge number of blanks.
  if (length > width) length = width;
  out.insert(out.end(), width - length, ' ');
  out.insert(out.end(), text, text + length);
}

// "%10d" and "%15ld".
void AppendDecimalField(std::vector<uint8_t>& out, int32_t value, std::size_t width) {
  // The longest value, -2147483648, takes 11 characters, so the conversion always fits and ec
  // needs no check.
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  AppendField(out, buffer, end, width);
}

// "%13.6e": one digit, the point, six decimals, "e", sign and at least two exponent digits.
void AppendSingleField(std::vector<uint8_t>& out, float value) {
  char buffer[32];
  // -1.5 gives -1.500000e+00, which fills the 13 characters exactly; 1.5 gets one blank in front.
  // A float's decimal exponent never needs a third digit.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::scientific, 6);
  AppendField(out, buffer, end, 13);
}

}  // namespace

// Names the first part that is too large, or gives nullptr when all of them fit.
const char* CheckImageLimits(const ProgramImage& image) {
  if (image.functions.size() > static_cast<std::size_t>(kMaxUserFunctions)) return "functions";
  if (image.int_constants.size() > kMaxCount) return "integer constants";
  if (image.long_constants.size() > kMaxCount) return "long constants";
  if (image.single_constants.size() > kMaxCount) return "single constants";
  if (image.literal_pool.size() > kMaxCount) return "literal pool";
  // The table's size is written in bytes, which allows 10922 records: 10922 * 6 is 65532, one more
  // makes 65538.
  if (image.literals.size() * kLiteralRecordSize > kMaxCount) return "literal table";
  if (image.code.size() > kMaxCount) return "code";
  return nullptr;
}

std::vector<uint8_t> WriteProgramImage(const ProgramImage& image) {
  std::vector<uint8_t> out;
  // An empty result means a limit was exceeded, since a written image holds at least its cell
  // size.
  if (CheckImageLimits(image)) return out;

  AppendBigEndian16(out, image.cell_width);
  AppendBigEndian16(out, image.cell_height);
  for (uint16_t v : {image.text_left, image.text_top, image.text_right, image.text_bottom})
    AppendGroup(out, v);
  out.insert(out.end(), image.title.begin(), image.title.end());

  for (uint16_t v : {image.common_ints, image.common_longs, image.common_singles,
                     image.common_arrays, image.common_strings})
    AppendGroup(out, v);
  AppendGroup(out, static_cast<uint16_t>(image.functions.size()));
  for (const FunctionEntry& f : image.functions) {
    AppendGroup(out, f.address);
    AppendGroup(out, f.result_kind);
  }

  // Strings come before arrays here, the reverse of the common counts above. The constant zero
  // holds a place between the single and string counts.
  for (uint16_t v : {image.int_count, image.long_count, image.single_count, uint16_t{0},
                     image.string_count, image.array_count})
    AppendGroup(out, v);

  AppendGroup(out, static_cast<uint16_t>(image.int_constants.size()));
  for (int16_t v : image.int_constants) AppendDecimalField(out, v, 10);
  AppendGroup(out, static_cast<uint16_t>(image.long_constants.size()));
  for (int32_t v : image.long_constants) AppendDecimalField(out, v, 15);
  // Written even when there are no long or single constants.
  for (char c : {' ', ' ', ' ', static_cast<char>(kFormatMark)})
    out.push_back(static_cast<uint8_t>(c));
  AppendGroup(out, static_cast<uint16_t>(image.single_constants.size()));
  for (float v : image.single_constants) AppendSingleField(out, v);

  AppendGroup(out, static_cast<uint16_t>(image.literal_pool.size()));
  out.insert(out.end(), image.literal_pool.begin(), image.literal_pool.end());
  // A size in bytes, not a number of records: two literals give 12.
  AppendGroup(out, static_cast<uint16_t>(image.literals.size() * kLiteralRecordSize));
  for (const LiteralEntry& lit : image.literals) {
    out.push_back(0);
    AppendBigEndian16(out, lit.offset);
    out.push_back(0);
    AppendBigEndian16(out, lit.length);
  }

  AppendGroup(out, image.first_data);
  AppendGroup(out, static_cast<uint16_t>(image.code.size()));
  out.insert(out.end(), image.code.begin(), image.code.end());
  return out;
}

}  // namespace qv::image
