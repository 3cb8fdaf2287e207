/*
 * Puts the editor core into a graphical window: messages arriving in Proc become calls on the
 * editor, and the editor calls back into the view methods to draw cells, move the caret and scroll
 * bars, and open dialogs or the error list. Create sets this up in a fixed order, and until it
 * marks the window as created, messages get default handling. The text area is the client area
 * less a strip for the two scroll bars, which are drawn and hit-tested here. dragging_ names the
 * bar whose thumb is held, and list_ is 0 while no error list is open.
 */
#include "editor/window_front.h"

#include <algorithm>
#include <cstdlib>

#include "editor/menu_table.h"
#include "editor/window_dialogs.h"
#include "host/win/clipboard.h"
#include "host/win/dc.h"
#include "host/win/file_dialog.h"
#include "host/win/list_box.h"
#include "host/win/look.h"
#include "host/win/message_box.h"

namespace qv::editor {

using namespace host::win;

namespace {

constexpr const char* kClassName = "QVRE152";
// The list and the timer can share the number 1, as one arrives in WM_COMMAND and the other in
// WM_TIMER. A menu command with this id, though, would be taken for the list while the list is
// open.
constexpr WParam kErrorListId = 1;
constexpr WParam kSelectionTimer = 1;

// Entries with id 0 become separators. In the others the first three spaces part the label from
// the key name and turn into a tab: "Copy   Ctrl+C" would become "Copy", a tab, "Ctrl+C".
Menu BuildMenu() {
  Menu bar;
  for (const MenuTitle& title : EditorMenu()) {
    auto popup = std::make_shared<Menu>();
    for (const MenuEntry& e : title.entries) {
      if (e.id == 0) {
        popup->Append(MF_SEPARATOR, 0, "");
      } else {
        // The key the command is also on is shown at the right, as "\t" puts it.
        std::string text = e.text;
        if (size_t gap = text.find("   "); gap != std::string::npos)
          text = text.substr(0, gap) + "\t" + text.substr(gap + 3);
        popup->Append(MF_STRING, static_cast<WParam>(e.id), text);
      }
    }
    bar.AppendPopup(title.text, popup);
  }
  return bar;
}

}  // namespace

WindowFront::WindowFront(Desktop& desktop, Launcher launcher)
    : desktop_(desktop), launcher_(std::move(launcher)) {
  // The cell size is that of the fixed system font and is needed before the editor is made, since
  // it goes in with the options.
  cell_w_ = desktop_.SystemFixedFont().width();
  cell_h_ = desktop_.SystemFixedFont().height();
  EditorOptions o;
  o.cell_width = cell_w_;
  o.cell_height = cell_h_;
  o.launcher = launcher_;
  editor_ = std::make_unique<Editor>(*this, std::move(o));
}

WindowFront::~WindowFront() = default;

bool WindowFront::Create() {
  RegisterListBoxClass(desktop_);
  if (!desktop_.IsClassRegistered(kClassName)) {
    WindowClass cls;
    cls.name = kClassName;
    cls.style = CS_HREDRAW | CS_VREDRAW;
    cls.background = kColourWhite;
    cls.proc = [this](Desktop&, Hwnd h, uint32_t m, WParam w, LParam l) { return Proc(h, m, w, l); };
    if (!desktop_.RegisterClass(std::move(cls))) return false;
  }
  CreateParams p;
  p.class_name = kClassName;
  p.title = "Quorvel Editor";
  p.style = WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL;
  hwnd_ = desktop_.CreateWindow(p);
  if (hwnd_ == 0) return false;
  // The menu is attached before the editor's Create, because EnableCommand and CheckCommand do
  // nothing on a window without one.
  desktop_.SetMenu(hwnd_, BuildMenu());
  editor_->Create();
  created_ = true;
  LayOutBars();
  const host::raster::Rect text = TextArea();
  // Messages sent while the window was being made never reached the editor, so it is told its size
  // here, after the bars are laid out and before the window shows.
  editor_->Size(text.Width(), text.Height());
  desktop_.ShowWindow(hwnd_, SW_SHOWNORMAL);
  desktop_.SetFocus(hwnd_);
  desktop_.UpdateWindow(hwnd_);
  return true;
}

// hwnd_ is 0 before Create and keeps its old value after the window is destroyed, hence both
// tests.
bool WindowFront::alive() const {
  return hwnd_ != 0 && desktop_.IsWindow(hwnd_);
}

LResult WindowFront::Proc(Hwnd hwnd, uint32_t message, WParam wparam, LParam lparam) {
  // Window creation already sends messages; they must not reach the editor before Create has
  // finished setting it up.
  if (!created_) return desktop_.DefWindowProc(hwnd, message, wparam, lparam);
  Editor& ed = *editor_;
  // A negative key state has its top bit set, which means the key is down.
  const bool shift = desktop_.GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = desktop_.GetKeyState(VK_CONTROL) < 0;
  switch (message) {
    case WM_DESTROY:
      desktop_.DestroyCaret();
      desktop_.PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      LayOutBars();
      // A minimised or tiny window has no text area; the editor then keeps the size it had.
      if (TextArea().Width() > 0 && TextArea().Height() > 0)
        ed.Size(TextArea().Width(), TextArea().Height());
      return 0;
    case WM_SETFOCUS:
      // The system has one caret for its windows, so it exists here while the window has the
      // focus. It is made before the editor hears of the focus, so that the editor can place it,
      // and shown last.
      MakeCaret();
      ed.SetFocus();
      desktop_.ShowCaret(hwnd_);
      return 0;
    case WM_KILLFOCUS:
      desktop_.HideCaret(hwnd_);
      desktop_.DestroyCaret();
      ed.KillFocus();
      return 0;
    case WM_PAINT: Paint(); return 0;
    // Default handling would destroy the window at once. The editor decides instead, and calls
    // DestroyEditor when it is ready to go.
    case WM_CLOSE: ed.Close(); return 0;
    case WM_KEYDOWN: ed.KeyDown(wparam, shift, ctrl); return 0;
    case WM_KEYUP: ed.KeyUp(wparam); return 0;
    case WM_CHAR: ed.Char(static_cast<uint8_t>(wparam)); return 0;
    case WM_SYSKEYDOWN:
      // F10 comes as a system key; this opens the menu with the letter f instead of merely
      // activating the bar.
      if (wparam == VK_F10) {
        desktop_.SendMessage(hwnd_, WM_SYSCOMMAND, SC_KEYMENU, 'f');
        return 0;
      }
      return desktop_.DefWindowProc(hwnd, message, wparam, lparam);
    case WM_COMMAND:
      if (wparam == kErrorListId && list_ != 0) {
        const int code = HiWord(lparam);
        // A new selection and a double click both take the editor to the chosen entry.
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK) ed.ErrorListSelected(ListBoxCurSel(desktop_, list_));
        return 0;
      }
      ed.Command(wparam);
      return 0;
    case WM_TIMER:
      if (wparam == kSelectionTimer) ed.SelectionTimer(mouse_y_);
      return 0;
    case WM_MOUSEMOVE:
      // Kept for the selection timer, which has to know where the mouse is while it rests and
      // sends no moves.
      mouse_y_ = HiWord(lparam);
      // While a thumb is held the mouse belongs to the bar: its thumb follows, and the editor
      // hears nothing until the button is released.
      if (dragging_ != nullptr) {
        dragging_->position = dragging_->PositionAt(LoWord(lparam), HiWord(lparam));
        DrawBars();
        return 0;
      }
      ed.MouseMove(LoWord(lparam), HiWord(lparam));
      return 0;
    case WM_MOUSEWHEEL: {
      // The wheel's turn is a signed 16-bit value, positive for up. Multiplying before dividing
      // saves partial notches: were a notch of 120 worth 3 lines, a turn of 40 would give 1 line,
      // while dividing first would give 0.
      const int lines = static_cast<int16_t>(wparam) * kWheelLines / kWheelDelta;
      for (int i = 0; i < std::abs(lines); ++i)
        ed.VerticalScroll(lines > 0 ? kScrollLineUp : kScrollLineDown, 0);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // The bars get the press first; one they take does not reach the editor.
      if (!BarDown(LoWord(lparam), HiWord(lparam))) ed.MouseDown(LoWord(lparam), HiWord(lparam));
      return 0;
    case WM_LBUTTONUP:
      if (dragging_ != nullptr) {
        // The thumb's final place, not its tracking, moves the text.
        ScrollBar* bar = dragging_;
        // Cleared before the editor scrolls, since SetVerticalBar and SetHorizontalBar do not
        // redraw a bar that is still being dragged.
        dragging_ = nullptr;
        desktop_.ReleaseCapture();
        if (bar == &vbar_)
          ed.VerticalScroll(kScrollThumbPosition, bar->position);
        else
          ed.HorizontalScroll(kScrollThumbPosition, bar->position);
        DrawBars();
        return 0;
      }
      ed.MouseUp(LoWord(lparam), HiWord(lparam));
      return 0;
    default:
      if (message == kCompileFinishedMessage) {
        ed.CompileFinished(wparam, lparam);
        return 0;
      }
      return desktop_.DefWindowProc(hwnd, message, wparam, lparam);
  }
}

// A client area smaller than a bar gives a size of 0, never a negative one.
host::raster::Rect WindowFront::TextArea() const {
  const host::raster::Rect client = desktop_.GetClientRect(hwnd_);
  return host::raster::Rect{0, 0, std::max(0, client.Width() - kScrollBarSize),
                            std::max(0, client.Height() - kScrollBarSize)};
}

// Each bar ends where the other's strip begins, which leaves a square in the bottom right corner
// that belongs to neither.
void WindowFront::LayOutBars() {
  const host::raster::Rect client = desktop_.GetClientRect(hwnd_);
  const host::raster::Rect text = TextArea();
  vbar_.vertical = true;
  vbar_.rect = host::raster::Rect{text.right, 0, client.right, text.bottom};
  hbar_.vertical = false;
  hbar_.rect = host::raster::Rect{0, text.bottom, text.right, client.bottom};
  // The vertical range is fixed, so vertical positions are on a scale of 1000 whatever the length
  // of the text; the horizontal range comes from SetHorizontalBar.
  vbar_.range = 1000;
}

void WindowFront::DrawBars() {
  DeviceContext dc(desktop_, hwnd_);
  vbar_.Draw(dc);
  hbar_.Draw(dc);
  const host::raster::Rect client = desktop_.GetClientRect(hwnd_);
  // Fills the corner square that neither bar covers.
  dc.FillRect(host::raster::Rect{vbar_.rect.left, hbar_.rect.top, client.right, client.bottom},
              kColourButtonFace);
}

// Tells whether the press was on a bar or in the corner, and so is not for the editor. Arrows and
// the parts beside the thumb scroll at once; the thumb merely starts a drag that WM_LBUTTONUP
// finishes.
bool WindowFront::BarDown(int x, int y) {
  Editor& ed = *editor_;
  for (ScrollBar* bar : {&vbar_, &hbar_}) {
    const BarPart part = bar->Hit(x, y);
    if (part == BarPart::kNone) continue;
    auto scroll = [&](int code) {
      if (bar == &vbar_)
        ed.VerticalScroll(code, 0);
      else
        ed.HorizontalScroll(code, 0);
    };
    switch (part) {
      case BarPart::kLineUp: scroll(kScrollLineUp); break;
      case BarPart::kLineDown: scroll(kScrollLineDown); break;
      case BarPart::kPageUp: scroll(kScrollPageUp); break;
      case BarPart::kPageDown: scroll(kScrollPageDown); break;
      case BarPart::kThumb:
        dragging_ = bar;
        // Capture keeps the moves and the release coming when the mouse leaves the window during
        // the drag.
        desktop_.SetCapture(hwnd_);
        break;
      case BarPart::kNone: break;
    }
    return true;
  }
  // The corner between the bars, or the text.
  return vbar_.rect.left <= x && hbar_.rect.top <= y;
}

void WindowFront::SetVerticalBar(int position) {
  vbar_.position = position;
  // The position is stored in any case; during a drag the drawing is left to WM_MOUSEMOVE.
  if (dragging_ != &vbar_) DrawBars();
}

void WindowFront::SetHorizontalBar(int range, int position) {
  hbar_.range = range;
  hbar_.position = position;
  if (dragging_ != &hbar_) DrawBars();
}

// Columns are counted in the grid, not on the screen: with a horizontal offset of 10, grid column
// 12 is drawn two cells from the left, and columns before 10 are skipped.
void WindowFront::DrawCells(int row, int from_column) {
  const Editor& ed = *editor_;
  const int h = ed.horizontal_offset();
  from_column = std::max(from_column, h);
  DeviceContext dc(desktop_, hwnd_);
  // The loop runs to the last grid column, so the clip is what keeps long rows from drawing over
  // the bars.
  dc.IntersectClipRect(TextArea());
  dc.SelectFont(&desktop_.SystemFixedFont());
  const GridRow& cells = ed.grid().Row(row);
  const int y = row * cell_h_;
  for (int c = from_column; c < kGridColumns; ++c) {
    // Colours are set for every cell, because a selection may begin or end anywhere in the row.
    const bool sel = ed.IsSelected(row, c);
    dc.SetTextColor(sel ? kColourWhite : kColourBlack);
    dc.SetBkColor(sel ? kColourBlack : kColourWhite);
    const char ch = static_cast<char>(cells[static_cast<size_t>(c)]);
    dc.TextOut((c - h) * cell_w_, y, std::string_view(&ch, 1));
  }
}

// Draws all rows whatever part was damaged. The caret is hidden first, as drawing under a visible
// one would leave traces of it; hides add up, so each needs its ShowCaret.
void WindowFront::Paint() {
  const PaintStruct ps = desktop_.BeginPaint(hwnd_);
  desktop_.HideCaret(hwnd_);
  for (int r = 0; r < editor_->grid().rows(); ++r) DrawCells(r, 0);
  DrawBars();
  desktop_.ShowCaret(hwnd_);
  desktop_.EndPaint(hwnd_, ps);
}

void WindowFront::InvalidateText() {
  // Null stands for the whole client area. The background is not erased, since text cells paint
  // their own, and that spares a flicker.
  desktop_.InvalidateRect(hwnd_, nullptr, false);
}

void WindowFront::DrawRow(int row, int from_column) {
  desktop_.HideCaret(hwnd_);
  DrawCells(row, from_column);
  desktop_.ShowCaret(hwnd_);
}

// Moves the pixels by one row height and draws no text, so the row uncovered still has to be drawn
// through DrawRow.
void WindowFront::ScrollText(bool up) {
  DeviceContext dc(desktop_, hwnd_);
  const host::raster::Rect area{0, 0, TextArea().Width(), editor_->grid().rows() * cell_h_};
  desktop_.HideCaret(hwnd_);
  dc.Scroll(area, 0, up ? -cell_h_ : cell_h_);
  desktop_.ShowCaret(hwnd_);
}

void WindowFront::MakeCaret() {
  // Insert mode has a bar two pixels wide, overwrite mode a block as wide as a cell.
  desktop_.CreateCaret(hwnd_, insert_caret_ ? 2 : cell_w_, cell_h_);
}

void WindowFront::PlaceCaret(int row, int column) {
  // The column is a screen column here, with no horizontal offset taken off. Without the focus
  // there is no caret of this window to move.
  if (desktop_.GetFocus() == hwnd_) desktop_.SetCaretPos(column * cell_w_, row * cell_h_);
}

void WindowFront::SetCaretShape(bool insert) {
  // Remembered even without the focus; the next WM_SETFOCUS then makes a caret of this shape.
  insert_caret_ = insert;
  if (desktop_.GetFocus() != hwnd_) return;
  // A caret's shape cannot be changed in place. The new one starts hidden, so it is placed and
  // shown again.
  MakeCaret();
  PlaceCaret(editor_->caret_row(), editor_->caret_column());
  desktop_.ShowCaret(hwnd_);
}

void WindowFront::SetTitle(std::string_view title) {
  desktop_.SetWindowText(hwnd_, title);
}

void WindowFront::EnableCommand(int id, bool enabled) {
  if (Menu* m = desktop_.GetMenu(hwnd_)) {
    m->Enable(static_cast<WParam>(id), enabled ? MF_ENABLED : MF_GRAYED);
    // A change to the menu's state does not repaint the bar by itself.
    desktop_.DrawMenuBar(hwnd_);
  }
}

void WindowFront::CheckCommand(int id, bool checked) {
  if (Menu* m = desktop_.GetMenu(hwnd_)) m->Check(static_cast<WParam>(id), checked ? MF_CHECKED : MF_UNCHECKED);
}

int WindowFront::MessageBox(std::string_view text, std::string_view caption, unsigned style) {
  // The full qualification is needed: the bare name would find this method, not the function. The
  // two clipboard methods below that share a name with their function do the same.
  return host::win::MessageBox(desktop_, hwnd_, text, caption, style);
}

void WindowFront::Beep() {
  desktop_.MessageBeep(0);
}

bool WindowFront::HasFocus() {
  return desktop_.GetFocus() == hwnd_;
}

std::optional<std::string> WindowFront::FindDialog(std::string_view current) {
  return RunFindDialog(desktop_, hwnd_, current);
}

bool WindowFront::NeedFileNameDialog() {
  return RunNeedFileNameDialog(desktop_, hwnd_);
}

void WindowFront::AboutDialog() {
  RunInfoDialog(desktop_, hwnd_);
}

void WindowFront::ZizovDialog() {
  RunZizovDialog(desktop_, hwnd_);
}

std::optional<std::string> WindowFront::OpenFileDialog(const FileDialogRequest& r) {
  return GetOpenFileName(desktop_, hwnd_, r);
}

std::optional<std::string> WindowFront::SaveFileDialog(const FileDialogRequest& r) {
  return GetSaveFileName(desktop_, hwnd_, r);
}

bool WindowFront::ClipboardHasText() {
  return host::win::ClipboardHasText();
}

bool WindowFront::SetClipboardText(std::string_view text) {
  return host::win::SetClipboardText(text);
}

std::optional<std::string> WindowFront::ClipboardText() {
  return GetClipboardText();
}

void WindowFront::OpenErrorList(int height_cells) {
  const host::raster::Rect client = TextArea();
  CreateParams p;
  p.class_name = kListBoxClass;
  // LBS_NOTIFY makes the box report selections to the parent as WM_COMMAND, which Proc recognises
  // by kErrorListId.
  p.style = WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY;
  p.x = 0;
  // For a text area 300 high, 4 rows and cells 16 high, the box starts at 300 - 64 + 5 = 241 and
  // is 64 high.
  p.y = client.Height() - height_cells * cell_h_ + 5;
  p.width = client.Width() - 20;
  p.height = height_cells * cell_h_;
  p.parent = hwnd_;
  p.id = kErrorListId;
  list_ = desktop_.CreateWindow(p);
}

void WindowFront::CloseErrorList() {
  if (list_ != 0) desktop_.DestroyWindow(list_);
  // With 0 here, clearing and adding entries do nothing, and Proc no longer takes command 1 for
  // the list.
  list_ = 0;
  // Erases as well, because the box may have covered pixels that no text cell paints.
  desktop_.InvalidateRect(hwnd_, nullptr, true);
}

void WindowFront::ClearErrorList() {
  if (list_ != 0) ListBoxReset(desktop_, list_);
}

void WindowFront::AddErrorEntry(std::string_view text) {
  if (list_ != 0) ListBoxAddString(desktop_, list_, text);
}

void WindowFront::FocusText() {
  desktop_.SetFocus(hwnd_);
}

void WindowFront::StartSelectionTimer() {
  // Fires every 500 ms until StopSelectionTimer ends it by the same id.
  desktop_.SetTimer(hwnd_, kSelectionTimer, 500);
}

void WindowFront::StopSelectionTimer() {
  desktop_.KillTimer(hwnd_, kSelectionTimer);
}

void WindowFront::CaptureMouse(bool on) {
  if (on)
    desktop_.SetCapture(hwnd_);
  else
    desktop_.ReleaseCapture();
}

void WindowFront::DestroyEditor() {
  // Leads to WM_DESTROY in Proc, which posts the quit message; alive() is false from then on.
  desktop_.DestroyWindow(hwnd_);
}

}  // namespace qv::editor
