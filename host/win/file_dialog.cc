/*
 * Shows the Open and Save As dialogs over a FileDialogModel, which decides what each entry means.
 * Run builds the template, and its dialog procedure passes the OK button and double clicks to the
 * model. The outcome goes to one handler, which ends the dialog, refills the list or reports a
 * refusal. Open and Save share this path and differ by a flag.
 */
#include "host/win/file_dialog.h"

#include "host/win/button.h"
#include "host/win/dialog.h"
#include "host/win/edit_field.h"
#include "host/win/list_box.h"
#include "host/win/message_box.h"
#include "host/win/static_text.h"

namespace qv::host::win {
namespace {

constexpr WParam kNameField = 1152;
constexpr WParam kFolderText = 1088;
constexpr WParam kFileList = 1120;

DialogTemplate Layout(const FileDialogSpec& spec) {
  DialogTemplate t;
  t.caption = spec.title;
  t.width = 236;
  t.height = 134;
  t.items = {
      {kStaticClass, 0, "File &Name:", 6, 6, 60, 10, SS_LEFT},
      {kEditClass, kNameField, spec.initial_name, 6, 17, 130, 12, WS_BORDER | WS_TABSTOP},
      {kStaticClass, kFolderText, "", 6, 33, 198, 10, SS_LEFT},
      {kListBoxClass, kFileList, "", 6, 45, 130, 82, WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP},
      {kButtonClass, IDOK, "OK", 150, 17, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {kButtonClass, IDCANCEL, "Cancel", 150, 35, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {kStaticClass, 0, spec.filter_name, 146, 60, 88, 10, SS_LEFT},
  };
  return t;
}

// Adds the rows in the order of model.entries(), so a row number is also an entry index. The
// dialog procedure depends on that, and the list must be refilled whenever the model reads a
// folder again.
void Fill(DialogContext& ctx, const FileDialogModel& model) {
  Desktop& d = ctx.desktop();
  const Hwnd list = ctx.Item(kFileList);
  ListBoxReset(d, list);
  for (const FileEntry& e : model.entries()) ListBoxAddString(d, list, e.Label());
  const FileDialogSpec& spec = model.spec();
  ctx.SetItemText(kFolderText,
                  spec.show_directory ? spec.show_directory(model.directory()) : model.directory());
}

std::optional<std::string> Run(Desktop& d, Hwnd owner, const FileDialogSpec& spec, bool save) {
  FileDialogModel model(spec);
  // Set only when a file is accepted, so closing the dialog in another way returns nothing. The
  // lambdas refer to this and to the model, which must outlive the dialog.
  std::optional<std::string> chosen;
  auto take = [&](DialogContext& ctx, const FileDialogOutcome& out) {
    using Kind = FileDialogOutcome::Kind;
    switch (out.kind) {
      case Kind::kChosen:
        // An answer other than Yes returns without ending the dialog, so the user can choose
        // another name.
        if (save && out.exists && spec.overwrite_prompt &&
            MessageBox(d, ctx.dialog(), out.path + " already exists.\nDo you want to replace it?",
                       spec.title, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
          return;
        chosen = out.path;
        ctx.EndDialog(IDOK);
        return;
      case Kind::kDirectoryChanged:
      case Kind::kPatternChanged:
        Fill(ctx, model);
        ctx.SetItemText(kNameField, model.pattern());
        return;
      case Kind::kRefused:
        // An empty name or a double click with no row selected is refused without a reason, and
        // only beeps.
        if (!out.message.empty())
          MessageBox(d, ctx.dialog(), out.message, spec.title, MB_OK | MB_ICONEXCLAMATION);
        else
          d.MessageBeep();
        return;
    }
  };
  DialogProc proc = [&](DialogContext& ctx, uint32_t m, WParam w, LParam l) -> bool {
    if (m == WM_INITDIALOG) {
      Fill(ctx, model);
      // Open shows the filter in the empty name field; Save leaves it empty for the name.
      if (spec.initial_name.empty() && !save) ctx.SetItemText(kNameField, model.pattern());
      ctx.FocusItem(kNameField);
      return true;
    }
    if (m != WM_COMMAND) return false;
    if (w == kFileList) {
      const int index = ListBoxCurSel(d, ctx.Item(kFileList));
      // Selecting a folder leaves the name field alone, so a name already typed for Save stays
      // until the folder is entered.
      if (HiWord(l) == LBN_SELCHANGE && index >= 0 &&
          !model.entries()[static_cast<size_t>(index)].is_directory)
        ctx.SetItemText(kNameField, model.entries()[static_cast<size_t>(index)].name);
      if (HiWord(l) == LBN_DBLCLK) take(ctx, model.Activate(index));
      return true;
    }
    if (w == IDOK) {
      take(ctx, model.Accept(ctx.ItemText(kNameField)));
      return true;
    }
    return false;
  };
  DialogBox(d, owner, Layout(spec), proc);
  return chosen;
}

}  // namespace

std::optional<std::string> GetOpenFileName(Desktop& d, Hwnd owner, const FileDialogSpec& spec) {
  return Run(d, owner, spec, false);
}

std::optional<std::string> GetSaveFileName(Desktop& d, Hwnd owner, const FileDialogSpec& spec) {
  return Run(d, owner, spec, true);
}

}  // namespace qv::host::win
