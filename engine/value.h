// A value fetched from an operand: a number with the kind it came from, or a text.
#pragma once

#include <cstdint>
#include <string>

namespace qv::engine {

enum class ValueType : uint8_t { kInt, kLong, kReal, kString };

// A fetched result operand. [kind] is the operand's kind byte (253 for function calls, with the
// function code in [code]); statements that format numbers by kind (PRINT, STR$, PRINT #) and
// FOR (integer limits) look at it.
struct Value {
  ValueType type = ValueType::kReal;
  uint8_t kind = 0;
  uint16_t code = 0;
  int32_t i = 0;        // kInt (16-bit value) and kLong
  double r = 0;         // kReal; also set for kInt and kLong
  std::string s;        // kString
  bool is_string() const { return type == ValueType::kString; }
};

}  // namespace qv::engine
