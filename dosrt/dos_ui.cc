// The DOS platform's emulated user windows, controls and menu bar: the statements, the wait
// for a key or a press while a drop-down is open, and the presses of the mouse.
#include "dosrt/cell_fonts.h"
#include "dosrt/dos_platform.h"
#include "host/bios/tick_clock.h"

namespace qv::dosrt {

ScreenUi& DosPlatform::Ui() {
  const GraphicsState& st = graphics_.state();
  if (!st.graphics()) return text_ui_;
  graphics_ui_.emplace(graphics_.library(), &BiosCellFont(st.cell_height), st.cell_width,
                       st.cell_height, st.screen_mode >= 1000);
  return *graphics_ui_;
}

void DosPlatform::Clear() {
  console_.Clear();
  if (graphics_.state().graphics()) RedrawMenuBar();
  RemoveAllControls();
}

void DosPlatform::Screen(engine::Args a) {
  const int error = graphics_.Screen(a[0].Int());
  if (error == 0) {
    // The new mode's screen is blank: the controls and windows drawn on the old one are
    // gone with it, and the menu bar is drawn anew.
    controls_.Forget();
    windows_.Forget(console_);
    RedrawMenuBar();
    InitMouse();
  }
  Raise(error);
}

void DosPlatform::CButton(engine::Args a) {
  if (a.size() < 11) return;
  const ScreenOffsets& o = console_.offsets();
  const CellRect d = console_.display_range();
  const bool graphics = Ui().pixels();
  ControlPlacement at;
  at.dx = (graphics ? o.window_x : o.window_column) - d.left;
  at.dy = (graphics ? o.menu_bar_height + o.window_y : o.menu_bar_rows + o.window_row) - d.top;
  const int mode = console_.screen_mode();
  if (mode >= 2 && mode <= 12) {
    at.dx += 1;
    at.dy += 1;
  }
  at.current = ConsoleInk();
  at.window = windows_.selected();
  if (!controls_.Create(Ui(), at, a[0].text, a[1].Int(), a[3].Int(), a[5].Int(), a[6].Int(),
                        a[7].Int(), a[8].Int(), a[9].Int(), a[10].Int()))
    Raise(1022);
}

void DosPlatform::DButton(engine::Args a) {
  if (!a.empty()) controls_.Remove(Ui(), a[0].Int(), ConsoleInk());
}

void DosPlatform::RadioOn(engine::Args a) {
  if (!a.empty()) controls_.SetState(Ui(), a[0].Int(), true);
}

void DosPlatform::RadioOff(engine::Args a) {
  if (!a.empty()) controls_.SetState(Ui(), a[0].Int(), false);
}

void DosPlatform::RemoveAllControls() {
  if (!controls_.empty()) controls_.RemoveAll(Ui(), ConsoleInk());
}

void DosPlatform::CreateWindow(engine::Args a) {
  if (a.size() < 8) return;
  int error = windows_.Create(Ui(), console_, a[0].Int(), a[2].Int(), a[3].Int(), a[4].Int(),
                              a[5].Int(), a[6].Int(), a[7].Int());
  Raise(error);
}

void DosPlatform::SelectWindow(engine::Args a) {
  if (a.empty()) return;
  int error = windows_.Select(console_, a[0].Int());
  Raise(error);
}

void DosPlatform::DestroyWindow(engine::Args a) {
  if (a.empty()) return;
  const int n = a[0].Int();
  if (!windows_.exists(n) || n == windows_.selected()) return;
  // The window's controls go first, so that what lay beneath the window is what stays.
  controls_.RemoveOwnedBy(Ui(), n, ConsoleInk());
  windows_.Destroy(Ui(), n);
}

void DosPlatform::MainMenu(engine::Args a) {
  if (a.size() < 10) return;
  std::array<std::string, kMenuCount> titles;
  for (int i = 0; i < kMenuCount; ++i) titles[static_cast<size_t>(i)] = a[i].text;
  menu_.Define(titles, a[6].Int(), a[7].Int(), a[8].Int(), a[9].Int());
  ScreenOffsets& o = console_.offsets();
  o.menu_bar = menu_.active();
  o.menu_bar_rows = menu_.active() ? 1 : 0;
  o.menu_bar_height = menu_.active() ? graphics_.state().cell_height : 0;
  if (!menu_.active()) return;
  menu_.Draw(Ui());
  // Text and the scroll area make room for the bar.
  CellRect area = console_.scroll_area();
  if (console_.screen_mode() >= 1000) {
    // Pixel mode counts in pixels: the text goes below the bar's height.
    host::bgi::Graphics& g = graphics_.library();
    if (g.Y() < o.menu_bar_height) g.MoveTo(g.X(), o.menu_bar_height);
    if (area.top < o.menu_bar_height) {
      area.top = o.menu_bar_height;
      console_.PlaceScrollArea(area);
    }
    return;
  }
  if (screen_.GetCursor().row == 0) console_.MoveCursor(1, screen_.GetCursor().column);
  if (area.top == 1) {
    area.top = 2;
    console_.PlaceScrollArea(area);
  }
}

void DosPlatform::AddSubMenu(engine::Args a) {
  if (a.size() >= 3) menu_.AddItem(a[0].Int(), a[1].text, a[2].Int());
}

void DosPlatform::MenuItemGray(engine::Args a) {
  if (!a.empty()) menu_.SetGrey(a[0].Int(), true);
}

void DosPlatform::MenuItemOn(engine::Args a) {
  if (!a.empty()) menu_.SetGrey(a[0].Int(), false);
}

int DosPlatform::OpenMenu(int menu) {
  if (menu == 0 || !menu_.answering()) return 0;
  ScreenUi& ui = Ui();
  // The right edge a drop-down stays inside: the last displayed column of the screen.
  const int last_column = windows_.selected() == 0 ? console_.display_range().right
                                                   : host::bios::kScreenColumns;
  DropDown drop;
  if (!drop.Open(ui, menu_, menu, last_column)) {
    Raise(527);
    return 0;
  }
  for (;;) {
    UiInput in = WaitUiInput();
    DropDown::Step step = in.is_key ? drop.Key(ui, in.word) : drop.Press(ui, in.x, in.y);
    if (step.kind == DropDown::Step::kNone) continue;
    drop.Close(ui);
    if (step.kind == DropDown::Step::kClose) return step.result;
    if (!drop.Open(ui, menu_, step.menu, last_column)) {
      Raise(527);
      return 0;
    }
  }
}

std::optional<std::pair<int, int>> DosPlatform::TakePress() {
  if (!mouse_present_) return std::nullopt;
  int x = 0, y = 0;
  int presses = mouse().TakePresses(0, &x, &y);
  if (!presses_.NewPress(presses, host::bios::TicksSinceMidnight())) return std::nullopt;
  // The driver counts text mode in cells of 8 x 8 pixels.
  if (!Ui().pixels()) return std::make_pair(x / 8, y / 8);
  return std::make_pair(x, y);
}

bool DosPlatform::WaitForInput() {
  if (terminal_.active()) return terminal_.WaitForInput(-1);
  return FillFromStream(true);
}

DosPlatform::UiInput DosPlatform::WaitUiInput() {
  for (;;) {
    if (std::optional<uint16_t> word = keyboard_.Take()) return UiInput{true, *word, 0, 0};
    if (std::optional<std::pair<int, int>> press = TakePress())
      return UiInput{false, 0, press->first, press->second};
    if (control_ != nullptr && control_->Stopped()) throw engine::ProgramEnd{0};
    if (!WaitForInput()) {
      if (host::present::BreakRequested()) EndOnBreak();
      // Nothing will come: the program ends where it stands, the drop-down still open.
      throw engine::ProgramEnd{0};
    }
  }
}

}  // namespace qv::dosrt
