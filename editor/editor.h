// The editor core: one document edited through the edit grid, and every command of the menu,
// with no drawing of its own. A front (window or terminal) turns the user's input into the
// calls below and shows what the core asks for through its EditorView.
//
// The calls mirror the messages the editor's window procedure handled: Create, Size, focus,
// Char (typed characters), KeyDown / KeyUp (virtual keys of host/win/messages.h), the mouse in
// client coordinates of the text area, the selection timer, the scroll bars, Command (menu
// identifiers of menu_table.h), the error list's selection, the compile-finished message and
// Close. Between messages the front calls AfterMessage, which shows the warnings box when its
// countdown has run down.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/compiler_link.h"
#include "editor/document.h"
#include "editor/edit_grid.h"
#include "editor/editor_view.h"

namespace qv::editor {

// The scroll bars' codes (SB_ of the window system): left and right are up and down.
enum ScrollCode : int {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,
};

// Selection states.
enum class Selection : int { kNone = 0, kMouse = 1, kMade = 2, kKeyboard = 3 };

// A program the editor starts: the compiler (argv[0] is the compiler's path), the compiled
// program, or the icon editor.
struct Launch {
  enum class Kind { kCompiler, kProgram, kIconEditor };
  Kind kind = Kind::kCompiler;
  std::vector<std::string> argv;
};
// Returns the process id, or -1 when nothing could be started.
using Launcher = std::function<int(const Launch&)>;

struct EditorOptions {
  int cell_width = 8;
  int cell_height = 16;
  // Whether the compiler starts the program after a clean "R" compile. A terminal front runs
  // the program itself, in the foreground, so it asks for "E" and is handed the program.
  bool compiler_runs_program = true;
  Launcher launcher;
};

class Editor {
 public:
  Editor(EditorView& view, EditorOptions options);

  // --- window messages -------------------------------------------------------------------
  void Create();
  // Client area of the text in the front's units. False when the window needs more rows than
  // the grid holds ("Window too large..." was shown; the rows are cut to the grid).
  bool Size(int client_width, int client_height);
  void SetFocus();
  void KillFocus();
  void Char(uint8_t ch, int repeat = 1);
  void KeyDown(unsigned vk, bool shift, bool ctrl);
  void KeyUp(unsigned vk);
  void MouseDown(int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(int x, int y);
  // Timer 1 of the mouse selection; [pointer_y] in client coordinates.
  void SelectionTimer(int pointer_y);
  // ScrollCode values; false for codes left to the window system.
  bool VerticalScroll(int code, int position);
  bool HorizontalScroll(int code, int position);
  void Command(int id);
  void ErrorListSelected(int index);
  // Message 992; [wparam] is the sender's window (the compiler's process, low word).
  void CompileFinished(uint16_t wparam, int32_t lparam);
  void Close();
  void AfterMessage();

  // --- start-up ----------------------------------------------------------------------------
  // Opens [path] as Open does after its dialog; false when it could not be read.
  bool OpenFile(const std::string& path);
  // A name for the empty document, for a file that does not exist yet (Save creates it).
  void NameNewFile(const std::string& path);

  // --- what a front draws -------------------------------------------------------------------
  const EditGrid& grid() const { return grid_; }
  const Document& document() const { return doc_; }
  int horizontal_offset() const { return hoffset_; }
  int visible_columns() const { return columns_; }
  int caret_row() const { return caret_row_; }
  int caret_column() const { return caret_col_; }
  bool insert_mode() const { return insert_; }
  // Whether grid cell (row, absolute column) is drawn inverted.
  bool IsSelected(int row, int column) const;
  Selection selection() const { return sel_state_; }
  int32_t selection_start() const { return sel_start_; }
  int32_t selection_end() const { return sel_end_; }

  // --- state for the fronts and tests --------------------------------------------------------
  const std::string& file_name() const { return file_name_; }
  bool modified() const { return modified_; }
  bool changed_since_compile() const { return changed_since_compile_; }
  bool error_window_open() const { return error_window_; }
  int warnings() const { return warnings_; }
  int errors() const { return errors_; }
  const std::vector<uint16_t>& error_lines() const { return error_lines_; }
  const std::string& search_text() const { return search_text_; }
  int32_t search_position() const { return search_pos_; }
  // Whether a compile was started whose compile-finished message has not come yet.
  bool compile_pending() const { return compiler_pid_ > 0; }
  int compiler_pid() const { return compiler_pid_; }
  // The compiler has gone without announcing its end (it could not start its work): the
  // editor stops waiting for it.
  void CompilerGone() { compiler_pid_ = -1; }
  // The whole document as text (what Save writes, before the final line end rules).
  std::string Text() const;
  // Writes the document to [name] without touching its name or flags (a copy kept when the
  // terminal hangs up with changes unsaved); false when it could not be written.
  bool WriteCopy(const std::string& name);
  // Writes the grid's edits into the document now (tests; a front before it reads Text()).
  void WriteBack() { grid_.WriteBackIfPending(); }

 private:
  // editor.cc
  void SetDocumentFlags();
  void UpdateGeometry(int client_width, int client_height);
  void PlaceCaret();
  void SetVerticalBar();
  void SetHorizontalBar(bool own_action = false);
  void DropShownSelection();
  void ClampCaretRow();
  void ResetDocumentView();
  void SetSearchPosition(int32_t pos) {
    search_pos_ = pos;
    search_at_match_ = false;
  }
  // editor_keys.cc
  void TypeCharacter(uint8_t ch);
  void Enter();
  void Tab();
  void Backspace();
  void DeleteAtCaret();
  void AdvanceCaret();
  void End();
  void Home();
  void Left();
  void Right();
  void Up();
  void Down();
  void PageUp();
  void PageDown();
  void ShiftHandling(bool shift);
  void KeyboardSelectionUpdate();
  // editor_scroll.cc
  void ScrollLineDown(bool blank_bottom);
  void ScrollLineUp();
  void AfterVerticalMove();
  void MoveTopBack(int lines);
  void MoveTopForward(int lines);
  void WriteBackRowOrWindow(int r);
  // editor_mouse.cc
  int CaretGridPosition() const;
  void RecomputeOffsets();
  void RecomputeGridRange();
  bool SpanFromOrigin();
  void EndSelection();
  void MoveCaretToCell(int x, int y);
  // editor_clipboard.cc
  void Copy(bool cut);
  void Paste();
  // editor_commands.cc
  bool SavePrompt();
  bool SaveDocument();
  bool SaveDialog();
  bool WriteFile(const std::string& name);
  bool LoadFile(const std::string& path);
  void Open();
  void New();
  void SaveAs();
  void Find(bool next);
  void ToggleErrorWindow();
  // compiler_link commands (editor_compile.cc)
  void CompileOrRun(bool run);
  void StartCompiler(char mode);
  void StartProgram(const std::string& path);
  void OpenErrorWindow();
  void CloseErrorWindow();
  int Start(Launch::Kind kind, std::vector<std::string> argv);

  EditorView& view_;
  EditorOptions options_;
  Document doc_;
  EditGrid grid_{doc_};

  // geometry
  int client_width_ = 0;
  int client_height_ = 0;
  bool sized_ = false;
  int columns_ = 1;  // visible columns v
  // caret
  int caret_row_ = 0;
  int caret_col_ = 0;
  int hoffset_ = 0;
  bool insert_ = false;
  bool focus_ = false;
  // flags
  bool modified_ = false;
  bool changed_since_compile_ = false;
  // selection
  Selection sel_state_ = Selection::kNone;
  int origin_ = 0;  // grid position where the selection began
  int anchor_ = -1;
  int sel_end_pos_ = -1;
  int32_t sel_start_ = 0;
  int32_t sel_end_ = 0;
  int click_guard_ = 0;
  // commands
  std::string file_name_;
  std::string search_text_;
  int32_t search_pos_ = 0;
  bool search_at_match_ = false;  // the position is a search's result, 0 included
  bool error_window_ = false;
  std::vector<uint16_t> error_lines_;
  int warnings_ = 0;
  int errors_ = 0;
  int warnings_countdown_ = 0;
  int compiler_pid_ = -1;
  bool run_after_compile_ = false;
};

}  // namespace qv::editor
