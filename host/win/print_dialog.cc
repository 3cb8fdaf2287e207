/*
 * Shows a modal dialog for a page range and a number of copies, and returns the values or nothing
 * when it is cancelled. Layout fills the template from the initial setup, and the procedure inside
 * PrintDialog handles messages until EndDialog sets the result. While starting, it posts itself a
 * message that asks the desktop's answerer; an answer closes the dialog, and without one it stays
 * open for the user. OK sends the field texts through ReadPrintFields, and a refused text beeps
 * and keeps the dialog open.
 */
#include "host/win/print_dialog.h"

#include <algorithm>
#include <charconv>

#include "host/win/button.h"
#include "host/win/dialog.h"
#include "host/win/edit_field.h"
#include "host/win/static_text.h"

namespace qv::host::win {
namespace {

constexpr WParam kAllPages = 1056;
constexpr WParam kPageRange = 1058;
constexpr WParam kFromField = 1152;
constexpr WParam kToField = 1153;
constexpr WParam kCopiesField = 1154;
// Posted to the dialog once it is shown: the moment a headless answer is asked for.
constexpr WParam kAskAnswer = 0x7F01;

DialogTemplate Layout(const PrintSetup& s) {
  DialogTemplate t;
  t.caption = "Print";
  t.width = 220;
  t.height = 82;
  t.items = {
      {kStaticClass, 0, "Printer: " + s.printer, 6, 6, 208, 10, SS_LEFT},
      {kStaticClass, 0, "Print Range", 6, 20, 140, 10, SS_LEFT},
      {kButtonClass, kAllPages, "&All", 12, 32, 60, 12, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP},
      {kButtonClass, kPageRange, "&Pages", 12, 46, 40, 12, BS_AUTORADIOBUTTON},
      {kStaticClass, 0, "&From:", 56, 48, 22, 10, SS_LEFT},
      {kEditClass, kFromField, std::to_string(s.from_page), 78, 46, 22, 12, WS_BORDER | WS_TABSTOP},
      {kStaticClass, 0, "&To:", 104, 48, 14, 10, SS_LEFT},
      {kEditClass, kToField, std::to_string(s.to_page), 118, 46, 22, 12, WS_BORDER | WS_TABSTOP},
      {kStaticClass, 0, "&Copies:", 6, 66, 30, 10, SS_LEFT},
      {kEditClass, kCopiesField, std::to_string(s.copies), 38, 64, 22, 12, WS_BORDER | WS_TABSTOP},
      {kButtonClass, IDOK, "OK", 160, 24, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {kButtonClass, IDCANCEL, "Cancel", 160, 42, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
  };
  return t;
}

// Spaces around the number are dropped, and what is left must be digits to its end, with at most a
// leading minus: " 12 " gives 12, while "1 2", "3x", "+3", an empty text and a value too large for
// int are refused.
bool Number(const std::string& text, int& out) {
  size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
  if (a == std::string::npos) return false;
  const char* first = text.data() + a;
  const char* last = text.data() + b + 1;
  auto [p, ec] = std::from_chars(first, last, out);
  return ec == std::errc() && p == last;
}

}  // namespace

bool ReadPrintFields(const std::string& from, const std::string& to, const std::string& copies,
                     PrintSetup& setup) {
  int f = 0, t = 0, c = 0;
  // All three texts are parsed before setup is touched, so a refusal leaves it as it was.
  if (!Number(from, f) || !Number(to, t) || !Number(copies, c)) return false;
  const int lo = std::min(setup.min_page, setup.max_page), hi = std::max(setup.min_page, setup.max_page);
  // When neither limit is above 0 the pages are not clamped. With limits 1 and 10, from 12 and to
  // 3 become 10 and 3, which are then stored in order as 3 to 10.
  if (hi > 0) {
    f = std::clamp(f, lo, hi);
    t = std::clamp(t, lo, hi);
  }
  setup.from_page = std::min(f, t);
  setup.to_page = std::max(f, t);
  setup.copies = std::clamp(c, 1, 9999);
  return true;
}

std::optional<PrintSetup> PrintDialog(Desktop& d, Hwnd owner, const PrintSetup& initial) {
  PrintSetup chosen = initial;
  bool answered_ok = false;
  DialogProc proc = [&](DialogContext& ctx, uint32_t m, WParam w, LParam) -> bool {
    if (m == WM_INITDIALOG) {
      d.SendMessage(ctx.Item(kAllPages), BM_SETCHECK, 1, 0);
      ctx.FocusItem(IDOK);
      d.PostMessage(ctx.dialog(), WM_COMMAND, kAskAnswer, 0);
      return true;
    }
    if (m != WM_COMMAND) return false;
    // This value travels in WM_COMMAND like the button ids, so it must differ from all of them.
    if (w == kAskAnswer) {
      ModalQuery q;
      q.box = ctx.dialog();
      q.caption = "Print";
      q.text = "Printer: " + initial.printer;
      q.style = 1;  // OK and Cancel, as the dialog's buttons
      q.default_answer = IDOK;
      if (std::optional<int> a = d.AskAnswerer(q)) {
        answered_ok = *a != IDCANCEL;
        ctx.EndDialog(answered_ok ? IDOK : IDCANCEL);
      }
      return true;
    }
    if (w == IDOK) {
      PrintSetup read = initial;
      if (d.SendMessage(ctx.Item(kPageRange), BM_GETCHECK, 0, 0) == 0) {
        // All pages: the range stays as the program gave it (as the system's dialog left
        // it); only the copies are read.
        if (!ReadPrintFields(std::to_string(read.from_page), std::to_string(read.to_page),
                             ctx.ItemText(kCopiesField), read)) {
          d.MessageBeep();
          return true;
        }
      } else if (!ReadPrintFields(ctx.ItemText(kFromField), ctx.ItemText(kToField),
                                  ctx.ItemText(kCopiesField), read)) {
        d.MessageBeep();
        return true;
      }
      chosen = read;
      ctx.EndDialog(IDOK);
      return true;
    }
    return false;
  };
  const int result = DialogBox(d, owner, Layout(initial), proc);
  if (result != IDOK) return std::nullopt;
  // An answered OK ends the dialog without reading the fields, so the initial setup goes back as
  // given.
  return answered_ok ? initial : chosen;
}

}  // namespace qv::host::win
