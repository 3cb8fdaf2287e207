// The editor in a terminal: the window's layout drawn in text cells of the PC screen (80 x 25)
// - the menu bar on the top row, the text below it, the error list under the text, a status
// line at the bottom, menus and dialogs in box characters - over the same editor core. F10 or
// Alt with a title's letter opens a menu; F6 goes between the text and the error list; the
// mouse works where the terminal reports it. The clipboard is the editor's own, also handed to
// the terminal's clipboard (OSC 52). Programs run in the foreground on the terminal and the
// editor comes back when they end.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/terminal_io.h"
#include "host/win/broadcast.h"

namespace qv::editor {

class TerminalFront final : public EditorView {
 public:
  explicit TerminalFront(TerminalIo& io);
  ~TerminalFront() override;

  // Opens [file] (when not empty) and runs until the editor is left; the exit status.
  int Run(const std::string& file);
  Editor& editor() { return *editor_; }

  // EditorView
  void InvalidateText() override {}
  void DrawRow(int, int) override {}
  void ScrollText(bool) override {}
  void PlaceCaret(int, int) override {}
  void SetCaretShape(bool) override {}
  void SetVerticalBar(int) override {}
  void SetHorizontalBar(int, int) override {}
  void SetTitle(std::string_view title) override { title_ = title; }
  void EnableCommand(int id, bool enabled) override { enabled_[id] = enabled; }
  void CheckCommand(int id, bool checked) override { checked_[id] = checked; }
  int MessageBox(std::string_view text, std::string_view caption, unsigned style) override;
  void Beep() override { io_.Bell(); }
  bool HasFocus() override { return true; }
  std::optional<std::string> FindDialog(std::string_view current) override;
  bool NeedFileNameDialog() override;
  void AboutDialog() override;
  void ZizovDialog() override;
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) override;
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) override;
  bool ClipboardHasText() override { return !clipboard_.empty(); }
  bool SetClipboardText(std::string_view text) override;
  std::optional<std::string> ClipboardText() override;
  void OpenErrorList(int height_cells) override;
  void CloseErrorList() override;
  void ClearErrorList() override;
  void AddErrorEntry(std::string_view text) override;
  void FocusText() override { list_focus_ = false; }
  void StartSelectionTimer() override {}
  void StopSelectionTimer() override {}
  void CaptureMouse(bool) override {}
  void DestroyEditor() override { done_ = true; }

 private:
  struct Button {
    std::string label;
    int answer;
  };
  // terminal_front.cc
  void Dispatch(const host::present::InputEvent& e);
  void Key(uint16_t word, bool shift);
  void Mouse(const host::present::MouseReport& m);
  int LaunchProgram(const Launch& launch);
  void ServiceCompiler(bool wait);
  // terminal_draw.cc
  void Draw();
  void DrawMenuBar(int open_title);
  void DrawText();
  void DrawErrorList();
  void DrawStatus();
  void Put(int row, int col, std::string_view text, uint8_t attr, int width = -1);
  void Frame(int top, int left, int bottom, int right, uint8_t attr, std::string_view caption);
  void Cursor(int row, int col, bool visible);
  // terminal_menus.cc
  void RunMenu(int title);
  int TitleColumn(int title) const;
  // terminal_dialogs.cc
  int RunButtons(const std::vector<std::string>& lines, std::string_view caption,
                 const std::vector<Button>& buttons, int focused, int escape_answer);
  std::optional<std::string> RunPrompt(std::string_view caption, std::string_view label,
                                       std::string initial, size_t limit);
  std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save);
  std::optional<host::present::InputEvent> NextModal();

  TerminalIo& io_;
  std::unique_ptr<Editor> editor_;
  std::map<int, bool> enabled_;
  std::map<int, bool> checked_;
  std::string title_;
  std::string clipboard_;
  bool list_open_ = false;
  bool list_focus_ = false;
  int list_rows_ = 4;
  std::vector<std::string> list_;
  int list_sel_ = -1;
  int list_top_ = 0;
  int mouse_buttons_ = 0;
  bool done_ = false;
  host::win::BroadcastReceiver receiver_;
  std::chrono::steady_clock::time_point compiler_ended_{};
};

}  // namespace qv::editor
