// Reading a ProgramImage: the groups and tables in file order, each read checked against the end
// of the bytes, so a cut or damaged file names the item where it ends instead of being read
// past. The format's own tolerance is kept: b0 and b1 of a group are ignored (except in H1), the
// FUNCTION count is b3 alone, constant fields parse like the C library's conversions, and bytes
// after the code are not looked at.

#include <cstring>
#include <string>

#include "image/byte_order.h"
#include "image/functions.h"
#include "image/program_image.h"

namespace qv::image {
namespace {

// Decodes an image by moving one ImageCursor forward through the bytes, with each step taking its
// items in file order and storing them in the ProgramImage. The cursor writes failures into the
// same ReadResult that holds the image, and the first one stops it: later reads yield null or 0
// without moving. The steps can therefore run one after another without checks between them, but
// their order must match the file, since no item is found by a stored position.
constexpr std::size_t kGroupSize = 4;
constexpr std::size_t kIntFieldWidth = 10;
constexpr std::size_t kLongFieldWidth = 15;
constexpr std::size_t kSingleFieldWidth = 13;
constexpr std::size_t kLiteralRecordSize = 6;

class ImageCursor {
 public:
  ImageCursor(const uint8_t* bytes, std::size_t size, ReadResult& result)
      : bytes_(bytes), size_(size), result_(result) {}

  bool failed() const { return result_.failure != ReadFailure::kNone; }

  // The next [count] bytes, or null (and the failure recorded) when the data ends first.
  const uint8_t* Take(std::size_t count, const char* what) {
    // Keeps the first failure: a later read cannot replace its item and offset.
    if (failed()) return nullptr;
    // pos_ never passes size_, so the subtraction cannot wrap, whereas pos_ + count might. With 10
    // bytes and pos_ at 8, a group fails as 4 > 2 and pos_ stays 8, the start of the item
    // reported.
    if (count > size_ - pos_) {
      Fail(ReadFailure::kShortGroup, what);
      return nullptr;
    }
    const uint8_t* p = bytes_ + pos_;
    pos_ += count;
    return p;
  }

  // A group's value, b2 * 256 + b3; 0 after a failure.
  uint16_t Group(const char* what) {
    const uint8_t* p = Take(kGroupSize, what);
    // The bytes 7, 7, 1, 44 give 1 * 256 + 44 = 300; the first two have no effect.
    return p ? ReadBigEndian16(p + 2) : 0;
  }

  const uint8_t* RawGroup(const char* what) { return Take(kGroupSize, what); }

  void Fail(ReadFailure failure, const char* what) {
    result_.failure = failure;
    result_.offset = pos_;
    result_.what = what;
  }
  // For a group that was read whole but holds a bad value: pos_ is already 4 bytes past it, so the
  // caller passes the offset saved before the read.
  void FailAt(std::size_t offset, ReadFailure failure, const char* what) {
    Fail(failure, what);
    result_.offset = offset;
  }
  std::size_t pos() const { return pos_; }

 private:
  const uint8_t* bytes_;
  std::size_t size_;
  std::size_t pos_ = 0;
  ReadResult& result_;
};

void ReadWindowSettings(ImageCursor& in, ProgramImage& image) {
  // Read raw because both halves of H1 carry a value, and Group would drop the width.
  if (const uint8_t* h1 = in.RawGroup("H1")) {
    image.cell_width = ReadBigEndian16(h1);
    image.cell_height = ReadBigEndian16(h1 + 2);
  }
  image.text_left = in.Group("H2");
  image.text_top = in.Group("H3");
  image.text_right = in.Group("H4");
  image.text_bottom = in.Group("H5");
  if (const uint8_t* title = in.Take(image.title.size(), "title"))
    std::memcpy(image.title.data(), title, image.title.size());
}

void ReadCommonAndFunctions(ImageCursor& in, ProgramImage& image) {
  image.common_ints = in.Group("H6");
  image.common_longs = in.Group("H7");
  image.common_singles = in.Group("H8");
  image.common_arrays = in.Group("H9");
  image.common_strings = in.Group("H10");
  std::size_t h11_offset = in.pos();
  const uint8_t* h11 = in.RawGroup("H11");
  if (!h11) return;
  int count = h11[3];
  // Checked before the resize; the recorded failure also turns the remaining reads into no-ops.
  if (count > kMaxUserFunctions) {
    in.FailAt(h11_offset, ReadFailure::kTooManyFunctions, "H11");
    return;
  }
  image.functions.resize(count);
  for (auto& entry : image.functions) {
    entry.address = in.Group("function table");
    const uint8_t* kind = in.RawGroup("function table");
    if (kind) entry.result_kind = kind[3];
  }
}

void ReadVariableCounts(ImageCursor& in, ProgramImage& image) {
  image.int_count = in.Group("H12");
  image.long_count = in.Group("H13");
  image.single_count = in.Group("H14");
  // The value is dropped, but the read must stay so that the cursor stands at H16 next.
  in.Group("H15");
  image.string_count = in.Group("H16");
  image.array_count = in.Group("H17");
}

template <typename T, typename Parse>
void ReadConstantTable(ImageCursor& in, const char* count_name, const char* table_name,
                       std::size_t width, Parse parse, std::vector<T>& table) {
  uint16_t count = in.Group(count_name);
  // Claims the whole table at once, so the vector grows only when all its bytes are present. A
  // count of 0 takes nothing and leaves an empty table.
  const uint8_t* fields = in.Take(count * width, table_name);
  if (!fields) return;
  table.resize(count);
  for (std::size_t k = 0; k < count; ++k)
    table[k] = parse(reinterpret_cast<const char*>(fields + k * width), width);
}

void ReadConstants(ImageCursor& in, ProgramImage& image) {
  ReadConstantTable(in, "H18", "integer constants", kIntFieldWidth, ParseIntConstantField,
                    image.int_constants);
  ReadConstantTable(in, "H19", "long constants", kLongFieldWidth, ParseLongConstantField,
                    image.long_constants);
  std::size_t mark_offset = in.pos();
  const uint8_t* mark = in.RawGroup("H20");
  if (!mark) return;
  // A wrong mark ends reading before the single constants; the integer and long constants already
  // read stay in the image.
  if (mark[3] != kFormatMark) {
    in.FailAt(mark_offset, ReadFailure::kBadMark, "H20");
    return;
  }
  ReadConstantTable(in, "H21", "single constants", kSingleFieldWidth, ParseSingleConstantField,
                    image.single_constants);
}

void ReadLiteralsAndCode(ImageCursor& in, ProgramImage& image, std::size_t& result_code_offset) {
  uint16_t pool_size = in.Group("H22");
  if (const uint8_t* pool = in.Take(pool_size, "literal pool"))
    image.literal_pool.assign(pool, pool + pool_size);
  // A size in bytes, not a record count: 12 gives two records.
  uint16_t table_size = in.Group("H23");
  if (const uint8_t* table = in.Take(table_size, "literal table")) {
    // A size that is not a whole number of records leaves a partial record, which nothing can
    // address; it is skipped.
    image.literals.resize(table_size / kLiteralRecordSize);
    for (std::size_t k = 0; k < image.literals.size(); ++k) {
      const uint8_t* record = table + k * kLiteralRecordSize;
      // The record 0, 1, 4, 0, 0, 5 gives offset 260 and length 5; bytes 0 and 3 are skipped.
      image.literals[k].offset = ReadBigEndian16(record + 1);
      image.literals[k].length = ReadBigEndian16(record + 4);
    }
  }
  image.first_data = in.Group("H24");
  uint16_t code_length = in.Group("H25");
  // Taken before the code is read, so it is set even when the code is cut short.
  result_code_offset = in.pos();
  if (const uint8_t* code = in.Take(code_length, "code"))
    image.code.assign(code, code + code_length);
}

}  // namespace

ReadResult ReadProgramImage(const uint8_t* bytes, std::size_t size) {
  ReadResult result;
  ImageCursor in(bytes, size, result);
  ReadWindowSettings(in, result.image);
  ReadCommonAndFunctions(in, result.image);
  ReadVariableCounts(in, result.image);
  ReadConstants(in, result.image);
  ReadLiteralsAndCode(in, result.image, result.code_offset);
  return result;
}

ReadResult ReadExecutable(const std::vector<uint8_t>& file) {
  if (file.size() < kStubSize) {
    ReadResult result;
    result.failure = ReadFailure::kShorterThanStub;
    result.offset = file.size();
    result.what = "stub";
    return result;
  }
  // The size check above keeps this subtraction from wrapping. A file of exactly kStubSize bytes
  // passes it and fails at H1 instead.
  ReadResult result = ReadProgramImage(file.data() + kStubSize, file.size() - kStubSize);
  // Turns an image offset into a file offset: a failure at image offset 0 is reported as 19697. On
  // success the offset stays 0.
  if (!result.ok()) result.offset += kStubSize;
  result.code_offset += kStubSize;
  return result;
}

std::string ReadFailureMessage(const ReadResult& result) {
  std::string where = std::string(result.what) + " at offset " + std::to_string(result.offset);
  switch (result.failure) {
    case ReadFailure::kNone: return "no failure";
    case ReadFailure::kShorterThanStub:
      return "the file is shorter than the 19697-byte stub (" + std::to_string(result.offset) +
             " bytes)";
    case ReadFailure::kShortGroup: return "the file ends inside " + where;
    case ReadFailure::kBadMark: return "format mark is not S in " + where;
    case ReadFailure::kTooManyFunctions: return "more than 20 FUNCTIONs claimed by " + where;
  }
  return "unknown failure in " + where;
}

}  // namespace qv::image
