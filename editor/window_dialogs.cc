/*
 * Builds the editor's small dialogs as templates and runs them on the window layer's dialog
 * support. Run ties a template to the one shared procedure, which ends with 1 for OK or Yes and 0
 * for Cancel or No. The find dialog also passes a search string, which the procedure shows at the
 * start and overwrites on OK; the other dialogs pass none, and the procedure then leaves the field
 * alone.
 */
#include "editor/window_dialogs.h"

#include "host/win/button.h"
#include "host/win/dialog.h"
#include "host/win/edit_field.h"
#include "host/win/static_text.h"

namespace qv::editor {

using namespace host::win;

const char* const kInfoLines[] = {"Quorvel Editor", "version 1.52", "",
                                  "Write a Basic program, compile it with Make,",
                                  "and run it in a window or under DOS."};
// Has to match the number of lines above: it is the bound up to which TextBox reads the array.
const int kInfoLineCount = 5;
const char* const kZizovLines[] = {"Quorvel Basic", "",
                                   "The editor, the compiler QVR and the runtimes",
                                   "QVRLIB14 (Windows) and QVDOS (DOS) make one system:",
                                   "a program compiled once runs under both."};
const int kZizovLineCount = 5;

namespace {

constexpr WParam kSearchField = 20;
constexpr size_t kSearchMax = 19;

// The one dialog procedure of the editor's dialogs: OK takes the search text, Yes ends with
// TRUE, Cancel and No with FALSE; the search field enables OK while it holds text.
bool AboutDlgProc(DialogContext& ctx, uint32_t message, WParam wparam, LParam lparam,
                  std::string* search) {
  // OK starts greyed when there is no text to search for; later edits are followed through
  // EN_CHANGE below.
  if (message == WM_INITDIALOG) {
    if (search != nullptr) {
      ctx.SetItemText(kSearchField, *search);
      ctx.EnableItem(IDOK, !search->empty());
      ctx.FocusItem(kSearchField);
    }
    return true;
  }
  if (message != WM_COMMAND) return false;
  switch (wparam) {
    case IDOK:
      // The caller's string is written here and nowhere else, so Cancel leaves it as it was. Text
      // longer than 19 characters is cut: of 25 typed, the first 19 are kept.
      if (search != nullptr) {
        // Enter in an empty field is OK greyed: nothing happens.
        if (ctx.ItemText(kSearchField).empty()) return true;
        *search = ctx.ItemText(kSearchField).substr(0, kSearchMax);
      }
      ctx.EndDialog(1);
      return true;
    case IDYES: ctx.EndDialog(1); return true;
    case IDCANCEL:
    case IDNO: ctx.EndDialog(0); return true;
    case kSearchField:
      // The high word of lparam tells what happened in the field; a change of its text matters
      // here, other notices are taken without effect.
      if (HiWord(lparam) == EN_CHANGE) ctx.EnableItem(IDOK, !ctx.ItemText(kSearchField).empty());
      return true;
    default: return false;
  }
}

// Gives back the value the dialog ended with. The callers that need an answer compare it with 1,
// so any other value counts as Cancel.
int Run(Desktop& d, Hwnd owner, const DialogTemplate& t, std::string* search = nullptr) {
  return DialogBox(d, owner, t, [search](DialogContext& c, uint32_t m, WParam w, LParam l) {
    return AboutDlgProc(c, m, w, l, search);
  });
}

// Line i stands at 16 + 14 * i, so the fifth of five lines is at 72. In a box of 300 x 188 the
// button, 32 wide, goes to (134, 164), the middle of the width.
DialogTemplate TextBox(int width, int height, const char* const* lines, int count) {
  DialogTemplate t;
  t.width = width;
  t.height = height;
  for (int i = 0; i < count; ++i)
    t.items.push_back({kStaticClass, 0, lines[i], 0, 16 + i * 14, width, 10, SS_CENTER});
  t.items.push_back({kButtonClass, IDOK, "OK", width / 2 - 16, height - 24, 32, 14,
                     BS_DEFPUSHBUTTON | WS_TABSTOP});
  return t;
}

// The find and needfilename boxes: 140 x 80 at (20, 20) of the editor.
DialogTemplate SmallBox(std::vector<DialogItem> items) {
  DialogTemplate t;
  t.x = 20;
  t.y = 20;
  t.width = 140;
  t.height = 80;
  // Centring is turned off so that the position set above is used.
  t.centred = false;
  t.items = std::move(items);
  return t;
}

}  // namespace

std::optional<std::string> RunFindDialog(Desktop& d, Hwnd owner, std::string_view current) {
  const DialogTemplate t = SmallBox({
      // Wider than its text needs in the system font, so that none of it is cut.
      {kStaticClass, 0, "Find Text ", 35, 4, 70, 12, SS_CENTER},
      {kEditClass, kSearchField, "", 10, 20, 110, 18, WS_BORDER | WS_TABSTOP},
      {kButtonClass, IDCANCEL, "CANCEL", 80, 60, 32, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {kButtonClass, IDOK, "OK", 20, 60, 32, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
  });
  // The dialog edits this copy, and the result tells Cancel (nothing) from OK (the text, which is
  // never empty).
  std::string search(current);
  if (Run(d, owner, t, &search) != 1) return std::nullopt;
  return search;
}

bool RunNeedFileNameDialog(Desktop& d, Hwnd owner) {
  const DialogTemplate t = SmallBox({
      {kStaticClass, 20, "Program must be saved", 0, 12, 140, 8, SS_CENTER},
      {kStaticClass, 0, "before it can be compiled.", 0, 30, 140, 8, SS_CENTER},
      {kButtonClass, IDOK, "OK", 20, 60, 32, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {kButtonClass, IDCANCEL, "CANCEL", 80, 60, 32, 14, BS_PUSHBUTTON | WS_TABSTOP},
  });
  // Anything but OK means the program is not to be saved now.
  return Run(d, owner, t) == 1;
}

void RunInfoDialog(Desktop& d, Hwnd owner) {
  Run(d, owner, TextBox(300, 188, kInfoLines, kInfoLineCount));
}

void RunZizovDialog(Desktop& d, Hwnd owner) {
  Run(d, owner, TextBox(300, 160, kZizovLines, kZizovLineCount));
}

}  // namespace qv::editor
