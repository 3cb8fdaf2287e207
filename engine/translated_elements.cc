#include "engine/translated_run.h"

namespace qv::engine {

const ArrayShape& TranslatedRun::MakeShape(Machine& m, uint32_t number) {
  ArrayShape& shape = m.translated.shapes[number];
  const ArrayDescriptor& d = m.arrays[number];
  shape.place = ArrayPlace(d);
  shape.dims_made = m.array_space.dims_made;
  shape.form = 0;
  shape.limit[0] = 0;
  uint8_t element_kind = image::GlobalKind(static_cast<uint8_t>(d.kind));
  shape.first = d.start + 3u * d.dimensions;
  uint32_t size = shape.size = ElementSize(element_kind);
  // Usable when the elements the bounds allow lie inside the block and the space: then no
  // subscript below its limit reaches past the array.
  if (d.kind == 0 || d.dimensions < 1 || d.dimensions > kMaxTranslatedDimensions || size == 0 ||
      d.end > m.array_space.block.size() || shape.first > d.end)
    return shape;
  const uint8_t* headers = m.array_space.block.data() + d.start;
  uint64_t count = 1;
  for (uint32_t k = 0; k < d.dimensions; ++k) {
    int16_t bound = static_cast<int16_t>(image::ReadBigEndian16(headers + 3 * k + 1));
    shape.limit[k] = bound < 0 ? 0 : static_cast<uint32_t>(bound) + 1;
    count *= shape.limit[k];
  }
  if (count * size <= d.end - shape.first)
    shape.form = static_cast<uint16_t>(d.dimensions << 8 | element_kind);
  else
    shape.limit[0] = 0;
  return shape;
}

}  // namespace qv::engine
