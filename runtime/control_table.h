// The program's controls: 51 records of push buttons, option buttons, check boxes and hot areas
// (click areas without a window), found by the id the program gave them. A record holds what
// the control is and where it lies in the console's units; the BUTTON window that shows it
// lives in the window layer, and only its handle is kept here.
//
// A control's id is the key its click delivers: below 1000 a character, 1000 and up an
// extended key (id - 1000), exactly as INKEY$ returns them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qv::runtime {

inline constexpr int kMaxControls = 51;
inline constexpr int kControlTextBytes = 80;

// 5 and up are the DOS dialog engine's own kinds; Windows makes only 0 to 4.
enum class ControlKind : uint8_t {
  kFree = 0, kPush = 1, kOption = 2, kHotArea = 3, kCheck = 4,
  kEdit = 5, kList = 7, kGroup = 8, kIcon = 9
};

struct ControlRecord {
  int id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // cells (SCREEN 0) or pixels, display-relative
  ControlKind kind = ControlKind::kFree;
  int state = 0;                            // 1 = checked
  int foreground = 0, background = 0;       // control colour numbers
  bool owner_drawn = false;
  uint32_t window = 0;                      // the BUTTON window (0 for hot areas)
  std::string text;                         // at most kControlTextBytes bytes
  int owner_slot = 0;
  bool checkable() const { return kind == ControlKind::kOption || kind == ControlKind::kCheck; }
};

class ControlTable {
 public:
  // The first free record, or nullptr when all are in use.
  ControlRecord* FirstFree();
  // The first record in use with this id (of all 51), or nullptr.
  ControlRecord* Find(int id);
  const ControlRecord* Find(int id) const;
  ControlRecord& at(int index) { return records_.at(static_cast<size_t>(index)); }
  const ControlRecord& at(int index) const { return records_.at(static_cast<size_t>(index)); }
  int count() const;
  bool empty() const { return count() == 0; }
  // The first hot area whose rectangle [x*ux, (x+w)*ux] x [y*uy, (y+h)*uy] holds the point.
  const ControlRecord* HotAreaAt(int px, int py, int ux, int uy) const;
  // Whether the key a waiting INPUT sees (a character, or 1000 + an extended key number) is
  // some control's id: the input then ends as with Enter and the key stays queued.
  bool IsControlKey(int key) const { return key != 0 && Find(key) != nullptr; }

 private:
  std::array<ControlRecord, kMaxControls> records_{};
};

// The colour a control colour number stands for (XRGB): the sixteen of that era's buttons,
// anything else white.
uint32_t ControlColour(int number);

}  // namespace qv::runtime
