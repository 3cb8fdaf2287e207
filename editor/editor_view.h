// What a front (the window, the terminal) does for the editor core. The core decides what the
// user's keys, clicks and commands do to the text and asks the front only to show it: draw
// rows of the grid, move the caret, set the scroll bars, grey menu items, ask questions in
// boxes and dialogs, hold the clipboard and list the compiler's messages. Nothing here draws
// by itself; each front answers in its own medium (pixels, terminal cells).
//
// Geometry reaches the core in the front's own units: a client area and a cell size (pixels
// in the window, 1 x 1 in a terminal).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/win/file_dialog_model.h"

namespace qv::editor {

// The file dialogs' questions, as the system's common dialogs took them (title, filter,
// default extension, whether the file must exist, whether to ask before replacing one).
using FileDialogRequest = host::win::FileDialogSpec;

class EditorView {
 public:
  virtual ~EditorView() = default;

  // --- the text -------------------------------------------------------------------------
  // The whole text area must be drawn again (from the grid, at the horizontal offset).
  virtual void InvalidateText() = 0;
  // Grid row [row] from absolute column [from_column] to its end must be drawn again now.
  virtual void DrawRow(int row, int from_column) = 0;
  // The shown rows move by one: [up] true when the text scrolls up (a line down the
  // document); the uncovered row is drawn by a following DrawRow.
  virtual void ScrollText(bool up) = 0;
  // The caret at window cell (row, column); [insert] chooses its shape.
  virtual void PlaceCaret(int row, int column) = 0;
  virtual void SetCaretShape(bool insert) = 0;
  virtual void SetVerticalBar(int position) = 0;          // 0 .. 1000
  virtual void SetHorizontalBar(int range, int position) = 0;
  virtual void SetTitle(std::string_view title) = 0;

  // --- menu -----------------------------------------------------------------------------
  virtual void EnableCommand(int id, bool enabled) = 0;
  virtual void CheckCommand(int id, bool checked) = 0;

  // --- questions ------------------------------------------------------------------------
  // A message box with MB_ styles; returns IDOK .. IDNO.
  virtual int MessageBox(std::string_view text, std::string_view caption, unsigned style) = 0;
  virtual void Beep() = 0;
  virtual bool HasFocus() = 0;
  // The "find" dialog: the text typed when OK was pressed, nothing for Cancel.
  virtual std::optional<std::string> FindDialog(std::string_view current) = 0;
  // The "needfilename" dialog: true for OK.
  virtual bool NeedFileNameDialog() = 0;
  virtual void AboutDialog() = 0;
  virtual void ZizovDialog() = 0;
  virtual std::optional<std::string> OpenFileDialog(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFileDialog(const FileDialogRequest& request) = 0;

  // --- clipboard (text with CR LF line ends) ----------------------------------------------
  virtual bool ClipboardHasText() = 0;
  virtual bool SetClipboardText(std::string_view text) = 0;
  virtual std::optional<std::string> ClipboardText() = 0;

  // --- the error window: a list under the text ---------------------------------------------
  virtual void OpenErrorList(int height_cells) = 0;
  virtual void CloseErrorList() = 0;
  virtual void ClearErrorList() = 0;
  virtual void AddErrorEntry(std::string_view text) = 0;
  virtual void FocusText() = 0;

  // --- mouse selection ------------------------------------------------------------------
  virtual void StartSelectionTimer() = 0;
  virtual void StopSelectionTimer() = 0;
  virtual void CaptureMouse(bool on) = 0;

  // --- the end --------------------------------------------------------------------------
  virtual void DestroyEditor() = 0;
};

}  // namespace qv::editor
