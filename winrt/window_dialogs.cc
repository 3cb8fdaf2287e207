// Message boxes and file dialogs of the program: modal, owned by the current window; what the
// user answered is kept in the dialog item table for DIALOG$.
#include <unistd.h>

#include <cctype>
#include <optional>

#include "host/win/file_dialog.h"
#include "host/win/message_box.h"
#include "winrt/window_platform.h"

namespace qv::winrt {

namespace win = host::win;
using runtime::kDialogTextBytes;
using runtime::kItemPush;
using runtime::kItemText;

void WindowPlatform::MessageBox(engine::Args a) {
  EnsureWindow();
  FlushDrawing();
  stream_.Flush();
  const int answer = win::MessageBox(*desktop_, CurrentWindow(), a[0].text, a[1].text,
                                     static_cast<unsigned>(static_cast<uint16_t>(a[2].Int())));
  dialog_items_.SetMessageBoxAnswer(answer);
}

namespace {

// The first description and pattern of a filter list "Text files\0*.TXT\0...".
void TakeFirstFilter(const std::string& filter, win::FileDialogSpec& spec) {
  const size_t cut = filter.find('\0');
  if (cut == std::string::npos) {
    spec.filter_pattern = filter;
  } else {
    spec.filter_name = filter.substr(0, cut);
    const size_t end = filter.find('\0', cut + 1);
    spec.filter_pattern = filter.substr(cut + 1, end == std::string::npos ? end : end - cut - 1);
  }
  if (spec.filter_pattern.empty()) spec.filter_pattern = "*.*";
}

std::string Absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buf[4096];
  if (getcwd(buf, sizeof buf) == nullptr) return path;
  return std::string(buf) + "/" + path;
}

}  // namespace

void WindowPlatform::FileDialog(engine::Args a, bool save) {
  EnsureWindow();
  FlushDrawing();
  stream_.Flush();
  dialog_items_.Clear();
  dialog_items_.SizeBuffer(2 * kDialogTextBytes);
  dialog_items_.Add(100, kItemText)->text_offset = 0;
  dialog_items_.Add(101, kItemText)->text_offset = kDialogTextBytes;
  dialog_items_.Add(102, kItemPush);
  dialog_items_.Add(103, kItemPush);

  win::FileDialogSpec spec;
  TakeFirstFilter(a[0].text, spec);
  spec.title = a[3].text.empty() ? (save ? "Save As" : "Open") : a[3].text;
  if (!a[2].text.empty()) spec.initial_directory = files_.HostPath(a[2].text);
  spec.file_must_exist = !save;
  spec.show_directory = [this](const std::string& host_dir) {
    return files_.dos().DosPathOf(host_dir).value_or(host_dir);
  };
  const std::optional<std::string> chosen = save
                                                ? win::GetSaveFileName(*desktop_, CurrentWindow(), spec)
                                                : win::GetOpenFileName(*desktop_, CurrentWindow(), spec);
  std::optional<std::string> dos;
  if (chosen) dos = files_.dos().DosPathOf(Absolute(*chosen));
  if (!dos) {
    dialog_items_.Find(103)->state = 1;
    return;
  }
  dialog_items_.Find(102)->state = 1;
  // The path splits at its last separator: the name after it, the directory before it.
  const size_t cut = dos->find_last_of("\\:");
  std::string name = *dos, dir = *dos;
  if (cut != std::string::npos) {
    name = dos->substr(cut + 1);
    dir = dos->substr(0, cut);
  }
  dialog_items_.SetText(100, name);
  dialog_items_.SetText(101, dir);
  if (dos->size() >= 2 && (*dos)[1] == ':') files_.ChangeDrive(std::toupper((*dos)[0]) - 'A' + 1);
  // A file in a drive's root leaves "C:" as its folder, which names no directory by itself.
  files_.ChangeDirectory(dir.size() == 2 && dir[1] == ':' ? dir + '\\' : dir);
}

std::string WindowPlatform::DialogResult(engine::Args a) {
  return dialog_items_.Result(a[0].Int());
}

}  // namespace qv::winrt
