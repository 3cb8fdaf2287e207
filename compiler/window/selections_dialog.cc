#include "compiler/window/selections_dialog.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "host/os/directories.h"
#include "host/win/button.h"
#include "host/win/dialog.h"
#include "host/win/dir_list.h"
#include "host/win/edit_field.h"
#include "host/win/file_dialog.h"
#include "host/win/list_box.h"
#include "host/win/static_text.h"

namespace qv::compiler::window {
namespace {

using namespace host::win;

constexpr WParam kMakeExe = 101;
constexpr WParam kMakeAndExecute = 102;
constexpr WParam kCompileTypeBox = 104;
constexpr WParam kOk = 105;
constexpr WParam kFileNameLabel = 106;
constexpr WParam kFileName = 107;
constexpr WParam kFilesInLabel = 108;
constexpr WParam kDirectory = 109;
constexpr WParam kFileList = 110;
constexpr WParam kCancel = 111;
constexpr WParam kWindowsProgram = 112;
constexpr WParam kDebugOutput = 113;
// The common Open dialog, for a file outside the list's reach or for a user who looks for
// files that way.
constexpr WParam kBrowse = 114;
constexpr int kFileNameLimit = 80;

// The items in the order Tab visits them: the name, the list, OK and Cancel, then the compile
// type and Debug Output; the labels take no focus.
DialogTemplate Layout() {
  DialogTemplate t;
  t.caption = "Quorvel Compiler Selections";
  t.width = 236;
  t.height = 150;
  t.items = {
      {kEditClass, kFileName, "", 50, 60, 130, 12, WS_BORDER | WS_TABSTOP},
      {kListBoxClass, kFileList, "", 8, 90, 120, 54, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP},
      {kButtonClass, kOk, "OK", 190, 90, 38, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {kButtonClass, kCancel, "Cancel", 190, 110, 38, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {kButtonClass, kBrowse, "Browse...", 190, 130, 38, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {kButtonClass, kCompileTypeBox, "Compile Type", 8, 4, 110, 46, BS_GROUPBOX},
      {kButtonClass, kMakeExe, "Make Exe File", 16, 18, 96, 10, BS_AUTORADIOBUTTON | WS_TABSTOP},
      {kButtonClass, kMakeAndExecute, "Make and Execute", 16, 32, 96, 10,
       BS_AUTORADIOBUTTON | WS_TABSTOP},
      {kStaticClass, kWindowsProgram, "Windows Program", 132, 12, 96, 10, SS_LEFT},
      {kButtonClass, kDebugOutput, "Debug Output", 132, 30, 96, 10, BS_CHECKBOX | WS_TABSTOP},
      {kStaticClass, kFileNameLabel, "File Name:", 8, 62, 40, 10, SS_LEFT},
      {kStaticClass, kFilesInLabel, "Files in:", 8, 77, 40, 10, SS_LEFT},
      {kStaticClass, kDirectory, "", 50, 77, 180, 10, SS_LEFT},
  };
  return t;
}

bool IsReadableFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

class SelectionsDialog {
 public:
  SelectionsDialog(Desktop& d, host::fs::DosFs& fs, std::string pattern)
      : d_(d), fs_(fs), pattern_(std::move(pattern)) {}

  bool Proc(DialogContext& ctx, uint32_t message, WParam wparam, LParam lparam) {
    if (message == WM_INITDIALOG) {
      EditLimitText(d_, ctx.Item(kFileName), kFileNameLimit);
      d_.SendMessage(ctx.Item(kMakeAndExecute), BM_SETCHECK, 1, 0);
      // A start name whose directory is not there still stands in the field, over the list
      // of the current directory.
      if (!Refill(ctx, pattern_)) {
        Refill(ctx, "");
        SetName(ctx, pattern_);
      }
      ctx.FocusItem(kFileName);
      EditSelectAll(d_, ctx.Item(kFileName));
      return true;
    }
    if (message != WM_COMMAND) return false;
    switch (wparam) {
      case kMakeExe: chosen_.type = CompileType::kMakeExe; return true;
      case kMakeAndExecute: chosen_.type = CompileType::kMakeAndExecute; return true;
      case kDebugOutput:
        chosen_.debug_output = !chosen_.debug_output;
        d_.SendMessage(ctx.Item(kDebugOutput), BM_SETCHECK, chosen_.debug_output ? 1 : 0, 0);
        return true;
      case kFileName:
        if (HiWord(lparam) == EN_CHANGE) UpdateOk(ctx);
        return true;
      case kFileList: ListCommand(ctx, HiWord(lparam)); return true;
      case kOk: Ok(ctx); return true;
      case kBrowse: Browse(ctx); return true;
      case kCancel:
      case IDCANCEL: ctx.EndDialog(0); return true;
      default: return false;
    }
  }

  const Selections& chosen() const { return chosen_; }

 private:
  // The pattern a directory or drive is completed with.
  std::string Pattern() const { return pattern_.empty() ? "*.*" : pattern_; }

  // A name the dialog puts into the field stands there selected while the field has the
  // focus: the first character typed replaces it.
  void SetName(DialogContext& ctx, const std::string& text) {
    ctx.SetItemText(kFileName, text);
    if (d_.GetFocus() == ctx.Item(kFileName)) EditSelectAll(d_, ctx.Item(kFileName));
    UpdateOk(ctx);
  }

  void UpdateOk(DialogContext& ctx) { ctx.EnableItem(kOk, !ctx.ItemText(kFileName).empty()); }

  // Lists [spec] (its directory entered first); the name field shows what is left of it, the
  // pattern. False, and nothing changed, when its directory does not exist.
  bool Refill(DialogContext& ctx, const std::string& spec) {
    if (!DlgDirList(d_, ctx.dialog(), fs_, spec, kFileList, kDirectory, &entries_)) return false;
    const size_t cut = spec.find_last_of("\\/:");
    SetName(ctx, cut == std::string::npos ? spec : spec.substr(cut + 1));
    return true;
  }

  const DirListEntry* Selected(DialogContext& ctx) const {
    const int index = ListBoxCurSel(d_, ctx.Item(kFileList));
    if (index < 0 || index >= static_cast<int>(entries_.size())) return nullptr;
    return &entries_[static_cast<size_t>(index)];
  }

  void ListCommand(DialogContext& ctx, int code) {
    const DirListEntry* e = Selected(ctx);
    if (e == nullptr) return;
    const bool place = e->kind != DirListEntry::Kind::kFile;
    if (code == LBN_SELCHANGE) {
      SetName(ctx, e->Selection() + (place ? Pattern() : ""));
    } else if (code == LBN_DBLCLK) {
      if (place) {
        const std::string spec = e->Selection() + Pattern();
        if (!Refill(ctx, spec)) d_.MessageBeep(0);
      } else {
        SetName(ctx, e->name);
        Ok(ctx);
      }
    }
  }

  void Ok(DialogContext& ctx) {
    std::string text = ctx.ItemText(kFileName);
    // OK is greyed while the field is empty; Enter still comes here.
    if (text.empty()) return;
    if (text.back() == '\\' || text.back() == '/' || text.back() == ':') text += Pattern();
    if (text.find_first_of("*?") != std::string::npos) {
      if (Refill(ctx, text)) {
        const size_t cut = text.find_last_of("\\/:");
        pattern_ = cut == std::string::npos ? text : text.substr(cut + 1);
      } else {
        d_.MessageBeep(0);
      }
      return;
    }
    const std::string host = fs_.HostPath(text);
    if (!host.empty() && host::os::IsDirectory(host)) {
      if (!Refill(ctx, text + "\\" + Pattern())) d_.MessageBeep(0);
      return;
    }
    for (const std::string& name : {text, text + ".BAS"}) {
      const std::string path = fs_.HostPath(name);
      if (!path.empty() && IsReadableFile(path)) {
        chosen_.source_path = Relative(path);
        ctx.EndDialog(1);
        return;
      }
    }
    d_.MessageBeep(0);
  }

  void Browse(DialogContext& ctx) {
    FileDialogSpec spec;
    spec.title = "Open Source File";
    spec.filter_name = "Basic Files (*.bas)";
    spec.filter_pattern = "*.bas";
    spec.default_extension = "BAS";
    spec.file_must_exist = true;
    std::optional<std::string> path = GetOpenFileName(d_, ctx.dialog(), spec);
    if (!path) return;
    // The Open dialog has checked that the file is there: it is the source, as a double
    // click on a file of the list makes it.
    SetName(ctx, *path);
    chosen_.source_path = *path;
    ctx.EndDialog(1);
  }

  // The path as the compile names it: from the current directory when the file lies in it.
  static std::string Relative(const std::string& path) {
    const std::string cwd = host::os::WorkingDirectory();
    if (!cwd.empty() && path.compare(0, cwd.size() + 1, cwd + "/") == 0)
      return path.substr(cwd.size() + 1);
    return path;
  }

  Desktop& d_;
  host::fs::DosFs& fs_;
  std::string pattern_;
  std::vector<DirListEntry> entries_;
  Selections chosen_;
};

}  // namespace

std::optional<Selections> RunSelectionsDialog(Desktop& d, Hwnd owner, host::fs::DosFs& fs,
                                              const std::string& pattern) {
  SelectionsDialog dialog(d, fs, pattern);
  const int result =
      DialogBox(d, owner, Layout(), [&dialog](DialogContext& c, uint32_t m, WParam w, LParam l) {
        return dialog.Proc(c, m, w, l);
      });
  if (result != 1) return std::nullopt;
  return dialog.chosen();
}

}  // namespace qv::compiler::window
