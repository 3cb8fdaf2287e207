/*
 * Collects a dialog's item strings by stepping a reference through the array's descriptors and
 * fetching each string through the program control.
 */
#include "runtime/dialog_strings.h"

#include <algorithm>

namespace qv::runtime {

namespace {
constexpr int kStringElementBytes = 6;  // a string array element's descriptor
}  // namespace

std::vector<std::string> DialogItemStrings(engine::ProgramControl* control,
                                           const engine::Arg& first, int count) {
  std::vector<std::string> items;
  if (count <= 0) return items;
  // Without an array reference to step, the argument's own text is the single item, however large
  // count is.
  if (!first.ref.valid() || control == nullptr) {
    items.push_back(first.text);
    return items;
  }
  const size_t room = control->ArrayBytesFrom(first.ref).size() / kStringElementBytes;
  // Only whole descriptors count: 20 bytes left hold 3, so a count of 5 yields 3 strings.
  const size_t n = std::min(static_cast<size_t>(count), room);
  for (size_t i = 0; i < n; ++i) {
    engine::VarRef ref = first.ref;
    ref.slot += static_cast<uint32_t>(i * kStringElementBytes);
    items.push_back(control->FetchString(ref));
  }
  return items;
}

}  // namespace qv::runtime
