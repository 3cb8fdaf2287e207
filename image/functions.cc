// Lookup of the built-in function table by code.

#include "image/functions.h"

#include <array>

namespace qv::image {
namespace {

constexpr BuiltinFunction kBuiltins[] = {
#define QV_BUILTIN_ROW(code, name, arguments) BuiltinFunction{code, name, arguments},
    QV_BUILTIN_FUNCTIONS(QV_BUILTIN_ROW)
#undef QV_BUILTIN_ROW
};

// Codes run from 1 to 121; a direct index keeps the lookup out of the evaluator's profile.
constexpr int kCodeLimit = 128;

constexpr std::array<int8_t, kCodeLimit> BuildIndex() {
  std::array<int8_t, kCodeLimit> index{};
  for (auto& slot : index) slot = -1;
  for (int i = 0; i < static_cast<int>(std::size(kBuiltins)); ++i)
    index[kBuiltins[i].code] = static_cast<int8_t>(i);
  return index;
}

constexpr std::array<int8_t, kCodeLimit> kIndex = BuildIndex();

}  // namespace

std::optional<BuiltinFunction> FindBuiltinFunction(uint16_t code) {
  if (code >= kCodeLimit || kIndex[code] < 0) return std::nullopt;
  return kBuiltins[kIndex[code]];
}

}  // namespace qv::image
