// The editor in a window of the window system (host/win): the window of class "QVRE152" with
// its menu bar, the text drawn in the system fixed font, the caret, the error window as a list
// box under the text, the dialogs and the clipboard. Every message of the window goes to the
// editor core; this file only translates and draws.
#pragma once

#include <memory>
#include <string>

#include "editor/editor.h"
#include "host/win/scroll_bar.h"
#include "host/win/desktop.h"

namespace qv::editor {

class WindowFront final : public EditorView {
 public:
  explicit WindowFront(host::win::Desktop& desktop, Launcher launcher = {});
  ~WindowFront() override;

  // Registers the class, creates and shows the editor window; false when it could not.
  bool Create();
  host::win::Hwnd hwnd() const { return hwnd_; }
  Editor& editor() { return *editor_; }
  // Whether the window is still there (the user has not ended the editor).
  bool alive() const;

  // EditorView
  void InvalidateText() override;
  void DrawRow(int row, int from_column) override;
  void ScrollText(bool up) override;
  void PlaceCaret(int row, int column) override;
  void SetCaretShape(bool insert) override;
  void SetVerticalBar(int position) override;
  void SetHorizontalBar(int range, int position) override;
  void SetTitle(std::string_view title) override;
  void EnableCommand(int id, bool enabled) override;
  void CheckCommand(int id, bool checked) override;
  int MessageBox(std::string_view text, std::string_view caption, unsigned style) override;
  void Beep() override;
  bool HasFocus() override;
  std::optional<std::string> FindDialog(std::string_view current) override;
  bool NeedFileNameDialog() override;
  void AboutDialog() override;
  void ZizovDialog() override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
  bool ClipboardHasText() override;
  bool SetClipboardText(std::string_view text) override;
  std::optional<std::string> ClipboardText() override;
  void OpenErrorList(int height_cells) override;
  void CloseErrorList() override;
  void ClearErrorList() override;
  void AddErrorEntry(std::string_view text) override;
  void FocusText() override;
  void StartSelectionTimer() override;
  void StopSelectionTimer() override;
  void CaptureMouse(bool on) override;
  void DestroyEditor() override;

 private:
  host::win::LResult Proc(host::win::Hwnd hwnd, uint32_t message, host::win::WParam wparam,
                          host::win::LParam lparam);
  void Paint();
  void DrawCells(int row, int from_column);
  void MakeCaret();
  // The text's area: the client area without the scroll bars.
  host::raster::Rect TextArea() const;
  void LayOutBars();
  void DrawBars();
  // A press on a scroll bar; false when it was not on one.
  bool BarDown(int x, int y);

  host::win::Desktop& desktop_;
  Launcher launcher_;
  std::unique_ptr<Editor> editor_;
  host::win::Hwnd hwnd_ = 0;
  host::win::Hwnd list_ = 0;
  int cell_w_ = 8;
  int cell_h_ = 16;
  bool insert_caret_ = false;
  bool created_ = false;
  host::win::ScrollBar vbar_;
  host::win::ScrollBar hbar_;
  host::win::ScrollBar* dragging_ = nullptr;  // the bar whose thumb is being dragged
  int mouse_y_ = 0;
};

}  // namespace qv::editor
