// An EditorView that records what the core asks of it and answers from fields a test sets.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "host/win/messages.h"

namespace qv::editor::testing {

// Requests to draw, scroll, place the caret, capture the mouse or run the timer are dropped, so
// tests judge the core by its own state and by the fields below. An answer stays in force for
// every later call until a test changes its field.
struct FakeView : EditorView {
  void InvalidateText() override { ++invalidations; }
  void DrawRow(int, int) override {}
  void ScrollText(bool) override {}
  void PlaceCaret(int, int) override {}
  void SetCaretShape(bool insert) override { insert_caret = insert; }
  void SetVerticalBar(int position) override { vbar = position; }
  void SetHorizontalBar(int range, int position) override {
    hbar_range = range;
    hbar = position;
  }
  void SetTitle(std::string_view t) override { title = t; }
  void EnableCommand(int id, bool on) override { enabled[id] = on; }
  void CheckCommand(int id, bool on) override { checked[id] = on; }
  // Each box is kept as "caption: text" in the order shown; the style flags are not recorded.
  int MessageBox(std::string_view text, std::string_view caption, unsigned) override {
    boxes.push_back(std::string(caption) + ": " + std::string(text));
    return box_answer;
  }
  void Beep() override { ++beeps; }
  bool HasFocus() override { return true; }
  std::optional<std::string> FindDialog(std::string_view) override { return find_answer; }
  bool NeedFileNameDialog() override { return need_name_ok; }
  void AboutDialog() override {}
  void ZizovDialog() override {}
  std::optional<std::string> OpenFileDialog(const FileDialogRequest& r) override {
    requests.push_back(r);
    return open_answer;
  }
  std::optional<std::string> SaveFileDialog(const FileDialogRequest& r) override {
    requests.push_back(r);
    return save_answer;
  }
  // An empty string still counts as text here; it takes nullopt to make the clipboard empty.
  bool ClipboardHasText() override { return clipboard.has_value(); }
  bool SetClipboardText(std::string_view t) override {
    clipboard = std::string(t);
    return true;
  }
  std::optional<std::string> ClipboardText() override { return clipboard; }
  void OpenErrorList(int) override { list_open = true; }
  // Closing leaves the entries in place, so a test can still read them; ClearErrorList is what
  // removes them.
  void CloseErrorList() override { list_open = false; }
  void ClearErrorList() override { list.clear(); }
  void AddErrorEntry(std::string_view t) override { list.emplace_back(t); }
  void FocusText() override {}
  void StartSelectionTimer() override {}
  void StopSelectionTimer() override {}
  void CaptureMouse(bool) override {}
  void DestroyEditor() override { destroyed = true; }

  int invalidations = 0, vbar = 0, hbar = 0, hbar_range = 0, beeps = 0;
  bool insert_caret = false, need_name_ok = true, list_open = false, destroyed = false;
  std::string title;
  // The last state reported for each command id. Reading an id with [] that the core has not
  // reported adds it as false, so a false here does not prove that the core disabled it.
  std::map<int, bool> enabled, checked;
  std::vector<std::string> boxes;
  // Questions are answered No unless a test sets another button.
  int box_answer = host::win::IDNO;
  // Without a value, a dialog returns no answer to the core.
  std::optional<std::string> find_answer, open_answer, save_answer, clipboard;
  std::vector<FileDialogRequest> requests;
  std::vector<std::string> list;
};

}  // namespace qv::editor::testing
