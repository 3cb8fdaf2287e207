// The compiler link: Compile and Run, the compile-finished message with the error file, and
// the error window under the text from which the user goes to a line.
#include <fstream>
#include <iterator>

#include "editor/editor.h"
#include "editor/menu_table.h"
#include "editor/process_launch.h"
#include "host/fs/dos_fs.h"

namespace qv::editor {

int Editor::Start(Launch::Kind kind, std::vector<std::string> argv) {
  Launch l{kind, std::move(argv)};
  if (options_.launcher) return options_.launcher(l);
  return StartDetached(l.argv, kind == Launch::Kind::kCompiler);
}

void Editor::CompileOrRun(bool run) {
  grid_.WriteBackWindow();
  if (file_name_.empty()) {
    if (!view_.NeedFileNameDialog()) return;
    const bool saved = SaveDialog();
    view_.SetTitle(saved ? file_name_ : "");
    if (!saved) return;
  } else if (modified_) {
    modified_ = false;
    if (!WriteFile(file_name_)) {
      // The compiler would read the old text: nothing is compiled.
      modified_ = true;
      return;
    }
  }
  if (!run || changed_since_compile_) {
    StartCompiler(run ? 'R' : 'E');
    if (run) click_guard_ = 3;
    return;
  }
  if (std::optional<std::string> base = BaseName(file_name_)) StartProgram(*base + ".EXE");
}

void Editor::StartCompiler(char mode) {
  run_after_compile_ = false;
  if (mode == 'R' && !options_.compiler_runs_program) {
    run_after_compile_ = true;
    mode = 'E';
  }
  compiler_pid_ = Start(Launch::Kind::kCompiler,
                        {CompilerPath(), CompilerCommandLine(mode, file_name_)});
}

void Editor::StartProgram(const std::string& path) {
  std::string host = host::fs::ResolveCase(path);
  if (host.find('/') == std::string::npos) host = "./" + host;
  Start(Launch::Kind::kProgram, {host});
}

void Editor::OpenErrorWindow() {
  grid_.WriteBackWindow();
  error_window_ = true;
  view_.OpenErrorList(4);
  view_.EnableCommand(kCmdErrorWindow, true);
  view_.CheckCommand(kCmdErrorWindow, true);
  client_height_ -= 4 * options_.cell_height;
  grid_.SetRows(std::max(1, client_height_ / options_.cell_height));
  ClampCaretRow();
  caret_row_ = std::min(caret_row_, grid_.last_row());
  grid_.RecomputeEnd();
  view_.InvalidateText();
}

void Editor::CloseErrorWindow() {
  error_window_ = false;
  view_.CloseErrorList();
  view_.EnableCommand(kCmdErrorWindow, false);
  view_.CheckCommand(kCmdErrorWindow, false);
}

void Editor::ToggleErrorWindow() {
  // The rows the error window took go back to the text, as a new size of the window does.
  if (error_window_) Size(client_width_, client_height_ + 4 * options_.cell_height);
}

void Editor::CompileFinished(uint16_t wparam, int32_t lparam) {
  if (!IsCompileFinished(lparam)) return;
  // Only the compile this editor started: other editors' compilers announce theirs to every
  // program of the user.
  if (compiler_pid_ <= 0 || wparam != static_cast<uint16_t>(compiler_pid_ & 0xFFFF)) return;
  compiler_pid_ = -1;
  if (error_window_) view_.ClearErrorList();
  warnings_ = errors_ = 0;
  error_lines_.clear();
  if (std::optional<std::string> base = BaseName(file_name_)) {
    std::ifstream in(host::fs::ResolveCase(*base + ".ERR"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const ErrorRecord& r : ParseErrorFile(bytes)) {
      (r.is_error ? errors_ : warnings_)++;
      // The table holds 50 lines; later entries go to the first line.
      if (error_lines_.size() < static_cast<size_t>(kErrorLineTableSize))
        error_lines_.push_back(r.line);
      if (!error_window_) OpenErrorWindow();
      view_.AddErrorEntry(r.text);
    }
  }
  warnings_countdown_ = view_.HasFocus() ? 2 : 5;
  if (errors_ == 0 && !grid_.pending) changed_since_compile_ = false;
  if (run_after_compile_) {
    run_after_compile_ = false;
    if (errors_ == 0)
      if (std::optional<std::string> base = BaseName(file_name_)) StartProgram(*base + ".EXE");
  }
}

void Editor::ErrorListSelected(int index) {
  if (index < 0) return;
  DropShownSelection();
  int line = index < static_cast<int>(error_lines_.size()) ? error_lines_[static_cast<size_t>(index)] : 1;
  if (line > 0) --line;
  grid_.WriteBackIfPending();
  grid_.top = doc_.StartOfLine(line);
  grid_.FillWindow();
  // The caret goes onto the line, so that the fix can be typed at once.
  caret_row_ = 0;
  caret_col_ = 0;
  if (hoffset_ != 0) {
    hoffset_ = 0;
    SetHorizontalBar();
  }
  view_.InvalidateText();
  SetVerticalBar();
  view_.FocusText();
}

}  // namespace qv::editor
