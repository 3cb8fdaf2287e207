#include "dosrt/user_windows.h"

namespace qv::dosrt {

namespace {

// The text beneath a window is kept in a buffer of this size; the whole screen fits.
constexpr size_t kTextSaveBytes = 4212;
// The graphics library measures an image in 16 bits; each half of what lies beneath a window
// is reserved with 500 bytes to spare.
constexpr size_t kImageLimit = 0xFFFF - 500;

// One side of the outer box: it starts one unit before [pos] when [pos] is 2 or more and is
// then 2 units longer than [length], else it starts at [pos] and is 3 longer.
void OuterSide(int pos, int length, int& start, int& size) {
  if (pos >= 2) {
    start = pos - 1;
    size = length + 2;
  } else {
    start = pos;
    size = length + 3;
  }
}

}  // namespace

int UserWindows::Create(ScreenUi& ui, Console& console, int n, int frame_colour, int colour,
                        int x, int y, int width, int height) {
  if (n < 1 || n > kCount) return 1049;
  if (records_[n].exists && n != selected_) Destroy(ui, n);
  const ScreenOffsets& o = console.offsets();
  Record rec;
  rec.view = console.SaveView();  // the cursor as it is now
  UiRect box;
  if (!ui.pixels()) {
    rec.column = x - 1;
    rec.row = y - 1;
    OuterSide(x, width, box.x, box.width);
    OuterSide(y, height, box.y, box.height);
    box.x -= 1;  // 1-based cells to the screen's 0-based ones
    box.y -= 1;
    box.y += o.menu_bar_rows;
    rec.view.scroll = rec.view.display = CellRect{1, 1, width, height};
  } else {
    int cw = ui.cell_width(), ch = ui.cell_height();
    rec.x_px = x;
    rec.y_px = y;
    rec.column = (x + cw - 1) / cw;
    rec.row = (y + ch - 1) / ch;
    OuterSide(x, width, box.x, box.width);
    OuterSide(y, height, box.y, box.height);
    box.y += o.menu_bar_height;
    if (console.screen_mode() >= 1000) {
      rec.view.scroll = rec.view.display = CellRect{0, 0, width, height};
    } else {
      // The graphics cell modes count the console in cells.
      rec.view.scroll = rec.view.display = CellRect{1, 1, width / cw, height / ch};
    }
  }
  rec.outer = box;
  if (!ui.pixels()) {
    if (!ui.Save(box, rec.left, kTextSaveBytes)) return 1050;
  } else {
    UiRect left{box.x, box.y, box.width / 2, box.height};
    UiRect right{box.x + left.width, box.y, box.width - left.width, box.height};
    if (!ui.Save(left, rec.left, kImageLimit)) return 1050;
    if (right.width > 0 && !ui.Save(right, rec.right, kImageLimit)) return 1050;
  }
  ui.Panel(box, Ink{frame_colour, colour});
  rec.exists = true;
  records_[n] = std::move(rec);
  return 0;
}

void UserWindows::MoveOrigin(ScreenOffsets& o, int n) const {
  o.window = n;
  o.window_column = n != 0 ? records_[n].column : 0;
  o.window_row = n != 0 ? records_[n].row : 0;
  o.window_x = n != 0 ? records_[n].x_px : 0;
  o.window_y = n != 0 ? records_[n].y_px : 0;
}

int UserWindows::Select(Console& console, int n) {
  if (n == selected_) return 0;
  if (n != 0 && !exists(n)) return 1051;
  records_[selected_].view = console.SaveView();
  MoveOrigin(console.offsets(), n);
  console.LoadView(records_[n].view);
  selected_ = n;
  return 0;
}

bool UserWindows::Destroy(ScreenUi& ui, int n) {
  if (!exists(n) || n == selected_) return false;
  Record& rec = records_[n];
  ui.Restore(rec.left);
  ui.Restore(rec.right);
  rec = Record{};
  return true;
}

void UserWindows::Forget(Console& console) {
  // The new mode has set the console's own view; only the origin goes back to the screen.
  MoveOrigin(console.offsets(), 0);
  selected_ = 0;
  records_ = {};
}

}  // namespace qv::dosrt
