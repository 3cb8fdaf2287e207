#include "dosrt/dos_controls.h"

namespace qv::dosrt {

using runtime::ControlKind;
using runtime::ControlRecord;
using runtime::kControlTextBytes;
using runtime::kMaxControls;

namespace {
// Two presses this many BIOS ticks apart or closer are a double click.
constexpr uint32_t kDoubleClickTicks = 10;
}  // namespace

bool DosControls::Create(ScreenUi& ui, const ControlPlacement& at, std::string_view caption,
                         int id, int kind, int x, int y, int width, int height, int foreground,
                         int background) {
  ControlRecord* r = table_.FirstFree();
  if (r == nullptr) return false;
  ControlRecord rec;
  // A caption is kept to 79 characters and its end, as the record holds it.
  rec.text = std::string(caption.substr(0, kControlTextBytes - 1));
  rec.id = id;
  // A kind word the compiler never makes is taken as a push button.
  rec.kind = (kind >= 1 && kind <= 4) ? static_cast<ControlKind>(kind) : ControlKind::kPush;
  rec.x = x + at.dx;
  rec.y = y + at.dy;
  rec.width = width;
  rec.height = height;
  rec.foreground = foreground;
  rec.background = background;
  if (foreground == background) {
    // Equal colours would hide the caption: the console's own colours, the other way round.
    rec.foreground = at.current.background;
    rec.background = at.current.foreground;
  }
  rec.owner_slot = at.window;
  *r = rec;
  ui.DrawControl(*r, false, 0);
  return true;
}

void DosControls::Erase(ScreenUi& ui, ControlRecord& r, Ink fill) {
  if (r.kind != ControlKind::kHotArea) ui.Fill(UiRect{r.x, r.y, r.width, r.height}, fill);
  r = ControlRecord{};
}

void DosControls::Remove(ScreenUi& ui, int id, Ink fill) {
  if (ControlRecord* r = table_.Find(id)) Erase(ui, *r, fill);
}

void DosControls::RemoveAll(ScreenUi& ui, Ink fill) {
  for (int i = 0; i < kMaxControls; ++i)
    if (table_.at(i).kind != ControlKind::kFree) Erase(ui, table_.at(i), fill);
}

void DosControls::RemoveOwnedBy(ScreenUi& ui, int window, Ink fill) {
  for (int i = 0; i < kMaxControls; ++i) {
    ControlRecord& r = table_.at(i);
    if (r.kind != ControlKind::kFree && r.owner_slot == window) Erase(ui, r, fill);
  }
}

void DosControls::SetState(ScreenUi& ui, int id, bool on) {
  ControlRecord* r = table_.Find(id);
  if (r == nullptr || !r->checkable()) return;
  r->state = on ? 1 : 0;
  ui.DrawMark(*r);
}

bool ButtonPresses::NewPress(int presses, uint32_t tick) {
  if (presses <= 0) return false;
  double_click_ = pressed_before_ && tick - last_press_tick_ <= kDoubleClickTicks;
  pressed_before_ = true;
  last_press_tick_ = tick;
  return true;
}

std::optional<int> DosControls::HitTest(int x, int y) const {
  // Every record is looked at, not only as many as are in use: a freed record below a
  // used one must not hide it.
  for (int i = 0; i < kMaxControls; ++i) {
    const ControlRecord& r = table_.at(i);
    if (r.kind == ControlKind::kFree || r.kind == ControlKind::kGroup) continue;
    if (UiRect{r.x, r.y, r.width, r.height}.Contains(x, y)) return r.id;
  }
  return std::nullopt;
}

}  // namespace qv::dosrt
