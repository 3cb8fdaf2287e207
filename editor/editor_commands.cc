// The menu's commands on files and search: New, Open, Save, Save As, Exit, Find, Find Next,
// the dialogs, and the end of the editor with its question about unsaved changes.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "editor/editor.h"
#include "editor/menu_table.h"
#include "host/fs/dos_fs.h"
#include "host/win/messages.h"

namespace qv::editor {

using namespace host::win;

namespace {

constexpr int32_t kNotFound = 1999999;
constexpr size_t kSearchTextMax = 19;
constexpr size_t kFileNameMax = 96;

FileDialogRequest BasicFiles(const char* title) {
  FileDialogRequest r;
  r.title = title;
  r.filter_name = "Basic Files (*.bas)";
  r.filter_pattern = "*.bas";
  r.default_extension = "bas";
  return r;
}

// "./NAME" is kept as "NAME": the compiler cuts names at their first ".", so a name must not
// start with one that is not part of the file's own name.
std::string Tidy(std::string name) {
  while (name.size() > 2 && name.compare(0, 2, "./") == 0) name.erase(0, 2);
  return name;
}

uint8_t Upper(uint8_t c) {
  return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c;
}

}  // namespace

void Editor::Command(int id) {
  switch (id) {
    case kCmdOpen: Open(); break;
    case kCmdSaveAs: SaveAs(); break;
    case kCmdExit: Close(); break;
    case kCmdNew: New(); break;
    case kCmdSave:
      grid_.WriteBackIfPending();
      SaveDocument();
      break;
    case kCmdAbout: view_.AboutDialog(); break;
    case kCmdZizov: view_.ZizovDialog(); break;
    case kCmdCompile: CompileOrRun(false); break;
    case kCmdRun: CompileOrRun(true); break;
    case kCmdCut: Copy(true); break;
    case kCmdCopy: Copy(false); break;
    case kCmdPaste: Paste(); break;
    case kCmdErrorWindow: ToggleErrorWindow(); break;
    case kCmdFind: Find(false); break;
    case kCmdFindNext: Find(true); break;
    case kCmdIconEditor: Start(Launch::Kind::kIconEditor, {"QVICON.EXE"}); break;
    default: return;
  }
  PlaceCaret();
}

// Writes the document: every line followed by CR LF, an empty document as one CR LF. The
// file is written beside its old self and put in its place only when complete, so a full disk
// or a write error leaves the old file as it was.
bool Editor::WriteFile(const std::string& name) {
  const std::string temp = name + ".qvre-save";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f != nullptr;
  struct stat old {};
  if (ok && stat(name.c_str(), &old) == 0) fchmod(fileno(f), old.st_mode & 07777);
  if (ok) {
    const int32_t len = doc_.length();
    int32_t pos = 0;
    do {
      const int32_t cr = doc_.LineEnd(pos);
      std::string_view line = doc_.View(pos, cr - pos);
      if (std::fwrite(line.data(), 1, line.size(), f) != line.size() ||
          std::fwrite("\r\n", 1, 2, f) != 2)
        ok = false;
      pos = cr;
      if (pos < len) ++pos;
      if (pos < len && doc_.At(pos) == kLf) ++pos;
    } while (pos < len && ok);
    if (std::fflush(f) != 0 || fsync(fileno(f)) != 0) ok = false;
    if (std::fclose(f) != 0) ok = false;
  }
  if (ok && std::rename(temp.c_str(), name.c_str()) != 0) ok = false;
  if (!ok) {
    std::remove(temp.c_str());
    view_.Beep();
  }
  return ok;
}

bool Editor::WriteCopy(const std::string& name) {
  grid_.WriteBackIfPending();
  return WriteFile(name);
}

// Saves under the file name, or through the Save dialog when there is none. A failed or
// cancelled save leaves the document marked as changed, so nothing is lost unasked.
bool Editor::SaveDocument() {
  if (file_name_.empty()) return SaveDialog();
  if (!WriteFile(file_name_)) return false;
  modified_ = false;
  return true;
}

bool Editor::SaveDialog() {
  FileDialogRequest r = BasicFiles("Save to File");
  r.overwrite_prompt = true;
  std::optional<std::string> chosen = view_.SaveFileDialog(r);
  if (!chosen || chosen->empty()) return false;
  std::string name = Tidy(*chosen).substr(0, kFileNameMax);
  if (!WriteFile(name)) return false;
  file_name_ = name;
  modified_ = false;
  view_.EnableCommand(kCmdSave, true);
  return true;
}

// Asks whether to save a changed document. No discards; Yes saves. False when a save was
// asked for and did not happen: the command that asked goes no further.
bool Editor::SavePrompt() {
  if (!modified_) return true;
  const int answer = view_.MessageBox("Do you want to save changes?", "Change Message",
                                      MB_ICONEXCLAMATION | MB_YESNO);
  if (answer != IDYES) {
    modified_ = false;
    return true;
  }
  return SaveDocument();
}

void Editor::SaveAs() {
  grid_.WriteBackWindow();
  // A cancelled Save As keeps the name the document had.
  if (SaveDialog()) view_.SetTitle(file_name_);
}

void Editor::New() {
  grid_.WriteBackIfPending();
  if (!SavePrompt()) return;
  ResetDocumentView();
  doc_.Clear();
  grid_.end = 0;
  grid_.rows_in_use = 0;
  grid_.pending = false;
  modified_ = false;
  changed_since_compile_ = true;
  view_.InvalidateText();
  view_.SetTitle("Quorvel Editor");
  file_name_.clear();
  view_.EnableCommand(kCmdSave, false);
  SetVerticalBar();
  SetHorizontalBar();
}

void Editor::Open() {
  grid_.WriteBackIfPending();
  if (!SavePrompt()) return;
  FileDialogRequest r = BasicFiles("Open File to Edit");
  r.file_must_exist = true;
  std::optional<std::string> chosen = view_.OpenFileDialog(r);
  if (!chosen || chosen->empty()) return;
  // A file that cannot be read changes nothing, not even the name Save would write to.
  if (!OpenFile(*chosen)) view_.Beep();
}

bool Editor::OpenFile(const std::string& path) {
  if (!LoadFile(path)) return false;
  file_name_ = Tidy(path).substr(0, kFileNameMax);
  view_.SetTitle(file_name_);
  view_.EnableCommand(kCmdSave, true);
  return true;
}

void Editor::NameNewFile(const std::string& path) {
  file_name_ = Tidy(path).substr(0, kFileNameMax);
  view_.SetTitle(file_name_);
  view_.EnableCommand(kCmdSave, true);
  changed_since_compile_ = true;
}

// Reads the file: each tab becomes 9 spaces; a last Ctrl-Z is dropped and a missing final
// CR LF added (files of two bytes or more). A file too large for the document is refused.
bool Editor::LoadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) in.open(host::fs::ResolveCase(path), std::ios::binary);
  if (!in) return false;
  std::string text;
  char block[128];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      if (block[i] == '\t')
        text.append(9, ' ');
      else
        text += block[i];
    }
    if (text.size() > static_cast<size_t>(kDocumentCapacity) + 3) break;
    if (in.gcount() < static_cast<std::streamsize>(sizeof block)) break;
  }
  if (in.bad()) return false;
  if (text.size() >= 2) {
    if (text.back() == 26) text.pop_back();
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
  }
  if (text.size() > static_cast<size_t>(kDocumentCapacity)) {
    view_.MessageBox("The file is too large for the editor.", "Open", MB_ICONEXCLAMATION);
    return false;
  }
  doc_.Assign(text);
  ResetDocumentView();
  grid_.FillWindow();
  grid_.pending = false;
  SetSearchPosition(0);
  changed_since_compile_ = true;
  modified_ = false;
  view_.InvalidateText();
  SetVerticalBar();
  SetHorizontalBar();
  return true;
}

void Editor::Close() {
  grid_.WriteBackIfPending();
  // With a save asked for that did not happen (cancelled, or the disk refused it) the editor
  // stays open rather than lose the text.
  if (!SavePrompt()) return;
  view_.DestroyEditor();
}

void Editor::Find(bool next) {
  grid_.WriteBackIfPending();
  if (!next) {
    std::optional<std::string> text = view_.FindDialog(search_text_);
    if (!text) return;
    search_text_ = text->substr(0, kSearchTextMax);
  }
  if (search_text_.empty()) {
    view_.EnableCommand(kCmdFindNext, false);
    return;
  }
  const int32_t len = doc_.length();
  // A match at the document's first byte is a position too, so Find Next goes past it.
  const bool have_position = search_pos_ != 0 || search_at_match_;
  const int32_t from = !next || !have_position ? grid_.top : search_pos_ + 1;
  const int32_t n = static_cast<int32_t>(search_text_.size());
  int32_t found = kNotFound;
  for (int32_t p = from; p >= 0 && p + n <= len; ++p) {
    int32_t i = 0;
    while (i < n && Upper(doc_.At(p + i)) == Upper(static_cast<uint8_t>(search_text_[static_cast<size_t>(i)])))
      ++i;
    if (i == n) {
      found = p;
      break;
    }
  }
  search_pos_ = found;
  search_at_match_ = true;
  view_.EnableCommand(kCmdFindNext, true);
  if (found == kNotFound) {
    view_.Beep();
    return;
  }
  grid_.WriteBackWindow();
  grid_.top = doc_.LineStart(found);
  grid_.FillWindow();
  ClampCaretRow();
  view_.EnableCommand(kCmdCut, true);
  view_.EnableCommand(kCmdCopy, true);
  sel_start_ = found;
  sel_end_ = found + n - 1;
  sel_state_ = Selection::kMade;
  RecomputeGridRange();
  view_.InvalidateText();
  SetVerticalBar();
}

}  // namespace qv::editor
