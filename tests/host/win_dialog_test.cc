// Dialogs from templates: the keyboard of the dialog manager, the edit field and the list box
// as their items, and the end of a dialog when input ends.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "host/win/button.h"
#include "host/win/dialog.h"
#include "host/win/edit_field.h"
#include "host/win/list_box.h"
#include "host/win/static_text.h"
#include "host/win_test_support.h"

namespace qv::host::win {
namespace {

class DialogTest : public testing::WinFixture {
 protected:
  void SetUp() override {
    owner = MakeTopLevel("Owner", 0, 0, 400, 300);
    Pump();
    WaitOnScript();
  }
  // Queues the keys instead of pressing them: DialogBox returns only when the dialog has ended, so
  // its input must be ready before Run is called.
  void Keys(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) script.push_back([this, k] { desktop.KeyDown(k, 0); });
  }
  // The order of the items is the Tab order: edit field, list, OK, Cancel. The label has no
  // WS_TABSTOP and is passed over, so three Tabs from the edit field reach Cancel.
  DialogTemplate Template() {
    DialogTemplate t;
    t.width = 160;
    t.height = 100;
    t.items = {
        {kStaticClass, 0, "&Name:", 4, 4, 40, 10, SS_LEFT},
        {kEditClass, 10, "", 4, 16, 100, 12, WS_BORDER | WS_TABSTOP},
        {kListBoxClass, 11, "", 4, 32, 100, 40, WS_BORDER | WS_TABSTOP | LBS_NOTIFY},
        {kButtonClass, IDOK, "OK", 110, 16, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
        {kButtonClass, IDCANCEL, "Cancel", 110, 34, 40, 14, BS_PUSHBUTTON | WS_TABSTOP},
    };
    return t;
  }
  // Runs the dialog; [on_command] sees every WM_COMMAND, [text] gets the edit's text at OK.
  int Run(std::string* text = nullptr, std::vector<std::pair<WParam, int>>* commands = nullptr) {
    // Returning false for commands leaves them to the dialog's own handling, which ends it on IDOK
    // or IDCANCEL.
    return DialogBox(desktop, owner, Template(), [&](DialogContext& c, uint32_t m, WParam w, LParam l) {
      if (m == WM_INITDIALOG) {
        for (const char* line : {"one", "two", "three"}) ListBoxAddString(desktop, c.Item(11), line);
        return true;
      }
      if (m != WM_COMMAND) return false;
      // The item's id comes in w and its notification code in the high word of l.
      if (commands != nullptr) commands->push_back({w, HiWord(l)});
      // The text is copied while the dialog is still open, since its windows are gone once
      // DialogBox returns.
      if (w == IDOK && text != nullptr) *text = c.ItemText(10);
      return false;
    });
  }
  Hwnd owner = 0;
};

TEST_F(DialogTest, TypingGoesToTheFirstTabStopAndEnterIsOk) {
  std::string text;
  std::vector<std::pair<WParam, int>> commands;
  Keys({KeyCode::kH, KeyCode::kI, KeyCode::kBackspace, KeyCode::kO, KeyCode::kEnter});
  EXPECT_EQ(Run(&text, &commands), IDOK);
  EXPECT_EQ(text, "ho");
  // Each edit counts, the deletion included: "h", "hi", "h", "ho" make four changes, and Enter
  // adds none.
  int changes = 0;
  for (const auto& [id, code] : commands)
    if (id == 10 && code == EN_CHANGE) ++changes;
  EXPECT_EQ(changes, 4);
  // Only the owner is left, and it must accept input again after the modal dialog.
  EXPECT_EQ(desktop.TopLevelWindows().size(), 1u);
  EXPECT_TRUE(desktop.IsWindowEnabled(owner));
}

TEST_F(DialogTest, KeysOfTheDialogManager) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    int want;
  };
  const Case cases[] = {
      {"Escape cancels", {KeyCode::kEscape}, IDCANCEL},
      {"Tab to Cancel, Enter presses it", {KeyCode::kTab, KeyCode::kTab, KeyCode::kTab, KeyCode::kEnter}, IDCANCEL},
      {"Tab to OK, Enter presses it", {KeyCode::kTab, KeyCode::kTab, KeyCode::kEnter}, IDOK},
      {"input ends", {}, IDCANCEL},
  };
  for (const Case& c : cases) {
    // Drops steps the previous dialog may have left unplayed, which would otherwise reach this
    // one.
    script.clear();
    // The key is captured by value because the step runs after this loop has ended.
    for (KeyCode k : c.keys) script.push_back([this, k] { desktop.KeyDown(k, 0); });
    EXPECT_EQ(Run(), c.want) << c.name;
  }
}

TEST_F(DialogTest, TheListSelectsWithKeysAndEnterChoosesInIt) {
  std::vector<std::pair<WParam, int>> commands;
  // Tab to the list, Down twice, Enter (a choice in the list, not OK), then Escape.
  Keys({KeyCode::kTab, KeyCode::kDown, KeyCode::kDown, KeyCode::kEnter, KeyCode::kEscape});
  EXPECT_EQ(Run(nullptr, &commands), IDCANCEL);
  // Only the list's own notices are compared; the commands also include those of other items, such
  // as the final IDCANCEL.
  std::vector<std::pair<WParam, int>> list;
  for (const auto& c : commands)
    if (c.first == 11) list.push_back(c);
  EXPECT_EQ(list, (std::vector<std::pair<WParam, int>>{
                      {11, LBN_SELCHANGE}, {11, LBN_SELCHANGE}, {11, LBN_DBLCLK}}));
}

}  // namespace
}  // namespace qv::host::win
