/*
 * Searches the fixed array of control records from the front, so the lowest record wins when ids
 * repeat or hot areas overlap, and a record of kind kFree counts as absent.
 */
#include "runtime/control_table.h"

namespace qv::runtime {

ControlRecord* ControlTable::FirstFree() {
  for (ControlRecord& r : records_)
    if (r.kind == ControlKind::kFree) return &r;
  return nullptr;
}

ControlRecord* ControlTable::Find(int id) {
  for (ControlRecord& r : records_)
    if (r.kind != ControlKind::kFree && r.id == id) return &r;
  return nullptr;
}

const ControlRecord* ControlTable::Find(int id) const {
  // Dropping const is sound because the other Find only reads the records.
  return const_cast<ControlTable*>(this)->Find(id);
}

int ControlTable::count() const {
  int n = 0;
  for (const ControlRecord& r : records_)
    if (r.kind != ControlKind::kFree) ++n;
  return n;
}

const ControlRecord* ControlTable::HotAreaAt(int px, int py, int ux, int uy) const {
  for (const ControlRecord& r : records_) {
    if (r.kind != ControlKind::kHotArea) continue;
    // Both edges belong to the area: x = 2, width = 3 and ux = 8 cover pixels 16 to 40.
    if (px >= r.x * ux && px <= (r.x + r.width) * ux && py >= r.y * uy &&
        py <= (r.y + r.height) * uy)
      return &r;
  }
  return nullptr;
}

uint32_t ControlColour(int number) {
  static constexpr uint32_t kColours[15] = {
      0x000000, 0x0000C0, 0x00C000, 0x00C0C0, 0xC00000, 0xC000C0, 0xC0C000, 0xC0C0C0,
      0x606060, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00};
  if (number < 0 || number >= 15) return 0xFFFFFF;
  return kColours[number];
}

}  // namespace qv::runtime
