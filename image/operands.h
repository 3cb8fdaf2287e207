// Operand references and expression blocks, as they stand in the instruction stream.
//
//   OperandRef:  kind (1 byte) | index (2 bytes, big-endian) | tail
//     tail of an array element (kinds 4 5 7 11, +64 local): count n (1 byte), n OperandRefs
//     tail of a function call (kind 253): the argument OperandRefs, as many as the code takes
//   ExprBlock:   255 | ExprOp* | 254            followed in an instruction by one OperandRef
//   ExprOp:      op | mode (1 = integer arithmetic) | destination temporary | left | right
//
// Local kinds are the global kind + 64 and index from the current procedure level's base.
#pragma once

#include <cstdint>

namespace qv::image {

enum OperandKind : uint8_t {
  kSingleConst = 1,
  kStringVar = 2,
  kSingleVar = 3,
  kSingleElem = 4,
  kStringElem = 5,
  kIntVar = 6,
  kIntElem = 7,
  kIntConst = 8,
  kLongVar = 10,
  kLongElem = 11,
  kLongConst = 12,
  kStringLiteral = 31,
  kRealTemp = 32,
  kStringTemp = 33,
  kIntTemp = 34,
  kLocalStringVar = 66,
  kLocalSingleVar = 67,
  kLocalSingleElem = 68,
  kLocalStringElem = 69,
  kLocalIntVar = 70,
  kLocalIntElem = 71,
  kLocalLongVar = 74,
  kLocalLongElem = 75,
  kFunctionCall = 253,
};

inline constexpr uint8_t kLocalOffset = 64;

// Expression operators (ExprOp op byte).
enum ExprOperator : uint8_t {
  kOpMul = 42,
  kOpAdd = 43,
  kOpSub = 45,
  kOpDiv = 47,
  kOpLess = 60,
  kOpEqual = 61,
  kOpGreater = 62,
  kOpIntDiv = 92,
  kOpPow = 94,
  kOpMod = 199,
  kOpOr = 216,
  kOpGreaterEqual = 217,
  kOpAnd = 218,
  kOpLessEqual = 219,
  kOpNotEqual = 220,
};

inline constexpr uint8_t kIntegerMode = 1;
inline constexpr int kIntTempSlots = 99;
inline constexpr int kRealTempSlots = 99;
inline constexpr int kStringTempSlots = 200;

constexpr bool IsArrayKind(uint8_t k) {
  uint8_t g = k >= kLocalOffset && k < kLocalOffset + 32 ? k - kLocalOffset : k;
  return g == kSingleElem || g == kStringElem || g == kIntElem || g == kLongElem;
}
constexpr bool IsLocalKind(uint8_t k) { return k >= 66 && k <= 75; }
constexpr uint8_t GlobalKind(uint8_t k) { return IsLocalKind(k) ? k - kLocalOffset : k; }
// Integer-typed operands (integer arithmetic is allowed when both sides are one of these).
constexpr bool IsIntegerKind(uint8_t k) {
  return k == kIntVar || k == kLocalIntVar || k == kIntElem || k == kLocalIntElem ||
         k == kIntConst || k == kIntTemp;
}
constexpr bool IsStringKindNoCall(uint8_t k) {
  return k == kStringVar || k == kLocalStringVar || k == kStringElem || k == kLocalStringElem ||
         k == kStringLiteral || k == kStringTemp;
}
// A resolved variable reference that stores text: a string variable or a string array element
// (locals are resolved to these before a statement stores through them).
constexpr bool IsStringSlotKind(uint8_t k) { return k == kStringVar || k == kStringElem; }
// Function codes of 100 and above give strings (user string FUNCTIONs are 180 and above).
constexpr bool IsStringFunctionCode(uint16_t code) { return code >= 100; }
// Every kind byte that may start an operand.
bool IsKnownOperandKind(uint8_t k);

}  // namespace qv::image
