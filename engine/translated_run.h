// What the translated runner's parts share: the typed operations and forms, the run state the
// handlers read through, and the reads of each operand class. translated.cc holds the runner's
// loop, translate.cc reads instructions into their translated form, translated_handlers.cc
// runs the numeric operations and forms; a new kind of translated instruction lives in a file
// of its own and registers itself in Translate (translate.cc).
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/array_space.h"
#include "engine/builtin_math.h"
#include "engine/engine.h"
#include "engine/evaluator.h"
#include "engine/translated.h"
#include "image/byte_order.h"
#include "image/functions.h"
#include "image/operands.h"

namespace qv::engine {

// Thrown nowhere: a hand-back is a plain false through the few calls below.
struct TranslatedRun;
// The number of LEN, INSTR, ASC or VAL (translated_strings.cc).
double TextNumber(TranslatedRun& r, const TranslatedSource& s);

struct TranslatedRun {
  Machine& m;
  bool handed_back = false;
  Engine* e = nullptr;        // for the forms that raise errors or release texts (calls)
  // The runner's count of the instructions it may still start before it must ask the platform
  // or stop for the budget. A form that runs several instructions in one (a run of PRINT
  // items) takes each one after its first from it, so the count stays that of the
  // instructions run one by one.
  uint64_t* steps_left = nullptr;

  // The slot of a local, or a hand-back when it lies beyond its table.
  template <typename T>
  T* Local(std::vector<T>& table, uint32_t base, uint16_t index) {
    uint32_t slot = base + index;
    if (slot >= table.size()) {
      handed_back = true;
      return nullptr;
    }
    return &table[slot];
  }

  int32_t PlainInt(TranslatedSource::Type type, uint16_t index, const void* at, int32_t ivalue) {
    switch (type) {
      case TranslatedSource::kConstant: return ivalue;
      case TranslatedSource::kInt16: return *static_cast<const int16_t*>(at);
      case TranslatedSource::kInt32:
        return static_cast<int16_t>(static_cast<uint16_t>(*static_cast<const int32_t*>(at)));
      case TranslatedSource::kSingle: return RealToInt16(*static_cast<const float*>(at));
      case TranslatedSource::kReal: return RealToInt16(*static_cast<const double*>(at));
      case TranslatedSource::kLocalInt16: {
        const int16_t* p = Local(m.ints, m.bases.ints, index);
        return p ? *p : 0;
      }
      case TranslatedSource::kLocalInt32: {
        const int32_t* p = Local(m.longs, m.bases.longs, index);
        return p ? static_cast<int16_t>(static_cast<uint16_t>(*p)) : 0;
      }
      case TranslatedSource::kLocalSingle: {
        const float* p = Local(m.singles, m.bases.singles, index);
        return p ? RealToInt16(*p) : 0;
      }
      default: handed_back = true; return 0;
    }
  }

  double PlainReal(TranslatedSource::Type type, uint16_t index, const void* at, double value) {
    switch (type) {
      case TranslatedSource::kConstant: return value;
      case TranslatedSource::kInt16: return *static_cast<const int16_t*>(at);
      case TranslatedSource::kInt32: return *static_cast<const int32_t*>(at);
      case TranslatedSource::kSingle: return *static_cast<const float*>(at);
      case TranslatedSource::kReal: return *static_cast<const double*>(at);
      case TranslatedSource::kLocalInt16: {
        const int16_t* p = Local(m.ints, m.bases.ints, index);
        return p ? *p : 0;
      }
      case TranslatedSource::kLocalInt32: {
        const int32_t* p = Local(m.longs, m.bases.longs, index);
        return p ? *p : 0;
      }
      case TranslatedSource::kLocalSingle: {
        const float* p = Local(m.singles, m.bases.singles, index);
        return p ? *p : 0;
      }
      default: handed_back = true; return 0;
    }
  }

  // The element's bytes, located as the byte path locates them, through the array's cached
  // shape: one unsigned compare per subscript. A hand-back for everything that path would
  // report (an array not dimensioned, a wrong count, a subscript out of range) or locate the
  // long way (an element kind other than the DIM's).
  [[gnu::always_inline]] uint8_t* Element(const TranslatedSource& s) {
    uint32_t number = (s.local_array ? m.bases.arrays : 0) + s.index;
    if (number >= kArrayDescriptors) [[unlikely]] {
      handed_back = true;
      return nullptr;
    }
    const ArrayShape& shape = Shape(number);
    int32_t sub = s.sub_type == TranslatedSource::kInt16
                      ? *static_cast<const int16_t*>(s.sub_at)
                      : PlainInt(s.sub_type, s.sub_index, s.sub_at, s.sub_ivalue);
    if (shape.form != s.element_form || static_cast<uint32_t>(sub) >= shape.limit[0] ||
        handed_back) [[unlikely]] {
      handed_back = true;
      return nullptr;
    }
    uint32_t element = static_cast<uint32_t>(sub);
    if (s.subscripts != 1) element = MoreSubscripts(s, shape, element);
    if (handed_back) [[unlikely]] return nullptr;
    return m.array_space.block.data() + shape.first + element * shape.size;
  }

  // The element number from the second subscript on, or a hand-back.
  [[gnu::noinline]] uint32_t MoreSubscripts(const TranslatedSource& s, const ArrayShape& shape,
                                            uint32_t element) {
    for (uint32_t k = 1; k < s.subscripts; ++k) {
      const TranslatedSource& x = m.translated.subscripts[s.more + k - 1];
      int32_t next = PlainInt(x.type, x.index, x.at, x.ivalue);
      if (static_cast<uint32_t>(next) >= shape.limit[k] || handed_back) [[unlikely]] {
        handed_back = true;
        return 0;
      }
      element = element * shape.limit[k] + static_cast<uint32_t>(next);
    }
    return element;
  }

  // The cached shape of array [number], made again when it no longer matches its descriptor.
  const ArrayShape& Shape(uint32_t number) {
    const ArrayShape& shape = m.translated.shapes[number];
    if (shape.place == ArrayPlace(m.arrays[number]) && shape.dims_made == m.array_space.dims_made)
        [[likely]]
      return shape;
    return MakeShape(m, number);
  }
  static const ArrayShape& MakeShape(Machine& m, uint32_t number);  // translated_elements.cc
  // Where a descriptor's block lies, as one word. Its shape changes only with the place or by
  // a DIM (or the compaction of CHAIN, or a release of the space above a level), which counts
  // in dims_made: a descriptor made empty has the place 0, no array has.
  static uint64_t ArrayPlace(const ArrayDescriptor& d) {
    return static_cast<uint64_t>(d.end) << 32 | d.start;
  }

  double ElementReal(const TranslatedSource& s) {
    const uint8_t* p = Element(s);
    if (p == nullptr) return 0;
    switch (s.element_kind) {
      case image::kIntElem: return static_cast<int16_t>(p[0] | p[1] << 8);
      case image::kLongElem: return LoadLong(p);
      default: return LoadSingle(p);
    }
  }

  // As the function call delivers it: a single.
  double Call(const TranslatedSource& s) {
    double x = PlainReal(s.sub_type, s.sub_index, s.sub_at, s.sub_value);
    switch (s.index) {
      case image::kIntFunction: return static_cast<float>(IntFunction(x));
      case image::kFixFunction: return static_cast<float>(FixFunction(x));
      default: return static_cast<float>(AbsFunction(x));
    }
  }

  double Real(const TranslatedSource& s) {
    if (s.type == TranslatedSource::kElement) return ElementReal(s);
    if (s.type == TranslatedSource::kCall) return Call(s);
    if (s.type == TranslatedSource::kTextNumber) return TextNumber(*this, s);
    return PlainReal(s.type, s.index, s.at, s.value);
  }
  int32_t Int(const TranslatedSource& s) {
    if (s.type == TranslatedSource::kElement) {
      // As the integer fetch reads an element: integers as they are, the others truncated.
      if (s.element_kind == image::kIntElem) {
        const uint8_t* p = Element(s);
        return p ? static_cast<int16_t>(p[0] | p[1] << 8) : 0;
      }
      return RealToInt16(ElementReal(s));
    }
    if (s.type == TranslatedSource::kCall) return RealToInt16(Call(s));
    if (s.type == TranslatedSource::kTextNumber) return RealToInt16(TextNumber(*this, s));
    return PlainInt(s.type, s.index, s.at, s.ivalue);
  }

  static int32_t LoadLong(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                static_cast<uint32_t>(p[2]) << 16 |
                                static_cast<uint32_t>(p[3]) << 24);
  }
  static float LoadSingle(const uint8_t* p) {
    uint32_t bits = static_cast<uint32_t>(LoadLong(p));
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }

  static int16_t Wrap(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

};

namespace translation {

using Run = TranslatedRun;


// What a translated instruction is.
enum TranslatedForm : uint8_t {
  kLetInt16, kLetInt32, kLetSingle,                 // into a global or local variable
  kLetLocalInt16, kLetLocalInt32, kLetLocalSingle,
  kLetElement,                                      // into a numeric element
  kIf, kDo, kLoop,
  kNext, kGoto, kNothing,                           // no operands
};

// The operations, typed by their mode: integer mode on 16-bit values into an integer
// temporary, real mode on reals into the temporary the operation names.
enum OpCode : uint8_t {
  kIAdd, kISub, kIMul, kIDiv, kIMod, kIAnd, kIOr,
  kILess, kIEqual, kIGreater, kIGreaterEqual, kILessEqual, kINotEqual,
  kRAdd, kRSub, kRMul, kRDiv, kRIntDiv, kRMod, kRAnd, kROr,
  kRLess, kREqual, kRGreater, kRGreaterEqual, kRLessEqual, kRNotEqual,
};

constexpr int kMaxOps = 64;

// Local integers and singles have classes of their own: procedures read little else. A local
// beyond its table (no compiler writes one) hands back as the general read does.
enum SourceClass : uint8_t {
  kCConstant, kCInt16, kCInt32, kCSingle, kCReal, kCLocalInt16, kCLocalSingle, kCOther, kClasses
};
constexpr bool MayHandBack(int c) { return c == kCLocalInt16 || c == kCLocalSingle || c == kCOther; }

inline SourceClass ClassOf(const TranslatedSource& s) {
  switch (s.type) {
    case TranslatedSource::kConstant: return kCConstant;
    case TranslatedSource::kInt16: return kCInt16;
    case TranslatedSource::kInt32: return kCInt32;
    case TranslatedSource::kSingle: return kCSingle;
    case TranslatedSource::kReal: return kCReal;
    case TranslatedSource::kLocalInt16: return kCLocalInt16;
    case TranslatedSource::kLocalSingle: return kCLocalSingle;
    default: return kCOther;
  }
}

inline size_t OpHandlerIndex(const TranslatedOp& op) {
  return (op.code * kClasses + ClassOf(op.a)) * kClasses + ClassOf(op.b);
}

// The handler tables (translated_handlers.cc).
TranslatedOpFn OpHandlerFor(const TranslatedOp& op);
TranslatedFormFn FormHandlerFor(const TranslatedInstruction& t);

inline void StoreElement(uint8_t* p, uint8_t kind, double r) {
  auto put = [p](uint32_t u, int n) {
    for (int k = 0; k < n; ++k) p[k] = static_cast<uint8_t>(u >> (8 * k));
  };
  switch (kind) {
    // The LET into an integer element rounds the value to a single first.
    case image::kIntElem: put(static_cast<uint16_t>(RealToInt16(static_cast<float>(r))), 2); break;
    case image::kLongElem: put(static_cast<uint32_t>(RealToInt32(r)), 4); break;
    default: {
      float f = static_cast<float>(r);
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      put(bits, 4);
    }
  }
}

}  // namespace translation
}  // namespace qv::engine
