// Message boxes: the buttons, default and Escape answer of each style, the layout of text and
// buttons, and the modal run answered by keys, clicks, the answerer and the end of input.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "host/win/desktop.h"
#include "host/win/message_box.h"
#include "host/win_test_support.h"

namespace qv::host::win {
namespace {

using testing::WinFixture;

// Checks the message box in two ways. The layout tests call LayOutMessageBox directly, with a
// proportional font built on an 8 by 16 cell, and look at the rectangles, lines and answers it
// returns. The MessageBoxTest cases call MessageBox, which returns only once it has an answer, so
// whatever happens during the call is prepared beforehand: as closures in script, run while the
// box waits, or as an answerer set on the desktop. When neither gives an answer, the wait ends and
// the box answers by itself.
TEST(MessageBoxLayoutTest, ButtonsDefaultAndEscapeOfEachStyle) {
  const raster::CellFont cell(8, 16);
  const raster::ProportionalFont font(cell, true);
  struct Case {
    unsigned style;
    std::vector<int> answers;
    int default_index;
    // 0 means that Escape gives no answer, as in the rows that have no Cancel button and more than
    // one choice.
    int escape;
  };
  const Case cases[] = {
      {MB_OK, {IDOK}, 0, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, 0, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, 1, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, 2, 0},
      {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, 0, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, 0, 0},
      {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, 0, 0},  // no third button: the first
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, 0, IDCANCEL},
      {0x000E, {IDOK}, 0, IDOK},  // an unknown type is an OK box
  };
  for (const Case& c : cases) {
    const MessageBoxLayout l = LayOutMessageBox("Text", "Caption", c.style, font, 300);
    std::vector<int> answers;
    for (const BoxButton& b : l.buttons) answers.push_back(b.answer);
    EXPECT_EQ(answers, c.answers) << "style " << std::hex << c.style;
    EXPECT_EQ(l.default_index, c.default_index) << "style " << std::hex << c.style;
    EXPECT_EQ(l.escape_answer, c.escape) << "style " << std::hex << c.style;
  }
}

TEST(MessageBoxLayoutTest, TextIsSplitAtBreaksAndWrappedAtBlanksAndButtonsFitBelow) {
  const raster::CellFont cell(8, 16);
  const raster::ProportionalFont font(cell, true);  // blank glyphs: 4 pixels each
  // The limit is exactly as wide as the first two words with their blank, so a line that just fits
  // must stay whole and the first wrap falls before "cccc".
  const int w = font.TextWidth("aaaa bbbb");
  const MessageBoxLayout l =
      LayOutMessageBox("aaaa bbbb cccc\r\nsecond", "C", MB_OKCANCEL | MB_ICONHAND, font, w);
  // The blank at the wrap and the "\r\n" pair both vanish from the lines, and the pair counts as
  // one break, so no empty line appears.
  EXPECT_EQ(l.lines, (std::vector<std::string>{"aaaa bbbb", "cccc", "second"}));
  ASSERT_EQ(l.buttons.size(), 2u);
  const int text_bottom = l.text_y + 3 * font.height();
  for (const BoxButton& b : l.buttons) {
    EXPECT_GE(b.rect.top, text_bottom);
    // Text and icon stand side by side and either may be the taller one, so the buttons must clear
    // both.
    EXPECT_GE(b.rect.top, l.icon.bottom);
    EXPECT_LE(b.rect.bottom, l.client_height);
    EXPECT_GE(b.rect.left, 0);
    EXPECT_LE(b.rect.right, l.client_width);
  }
  // The comparison is strict: neighbouring buttons may not even touch.
  EXPECT_LT(l.buttons[0].rect.right, l.buttons[1].rect.left);
  EXPECT_FALSE(l.icon.IsEmpty());
  EXPECT_GE(l.text_x, l.icon.right);
  // A word wider than the limit is cut rather than overflowing.
  const MessageBoxLayout cut = LayOutMessageBox("abcdefghijklmnop", "C", MB_OK, font, 40);
  for (const std::string& line : cut.lines) EXPECT_LE(font.TextWidth(line), 40) << line;
}

class MessageBoxTest : public WinFixture {
 protected:
  void SetUp() override {
    owner = MakeTopLevel("Owner", 0, 0, 300, 200);
    // Handles the messages of the owner's creation first, so the box does not start with them
    // still queued.
    Pump();
    WaitOnScript();
  }
  // Finds the box as the top-level window that is not the owner. It is only of use inside a script
  // step, while MessageBox is running; otherwise it returns 0.
  Hwnd BoxWindow() const {
    for (const TopLevelView& v : desktop.TopLevelWindows())
      if (v.hwnd != owner) return v.hwnd;
    return 0;
  }
  Hwnd owner = 0;
};

TEST_F(MessageBoxTest, EnterAnswersWithTheDefaultButtonAndTheOwnerIsDisabledMeanwhile) {
  // Starts as true, so the check below also fails if the script step never runs.
  bool owner_enabled_during = true;
  script.push_back([&] {
    owner_enabled_during = desktop.IsWindowEnabled(owner);
    desktop.KeyDown(KeyCode::kEnter, 0);
  });
  EXPECT_EQ(MessageBox(desktop, owner, "Sure?", "Q", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_FALSE(owner_enabled_during);
  EXPECT_TRUE(desktop.IsWindowEnabled(owner));
  EXPECT_EQ(desktop.TopLevelWindows().size(), 1u);  // the box is gone
  EXPECT_EQ(desktop.GetFocus(), owner);
}

TEST_F(MessageBoxTest, KeysThatAnswer) {
  struct Case {
    unsigned style;
    std::vector<KeyCode> keys;
    int want;
  };
  // In the third row the focus goes from Yes to No, to Cancel and round to Yes again, where Space
  // presses it. In the second, Tab moves from OK to Cancel before Enter.
  const Case cases[] = {
      {MB_OKCANCEL, {KeyCode::kEscape}, IDCANCEL},
      {MB_OKCANCEL, {KeyCode::kTab, KeyCode::kEnter}, IDCANCEL},
      {MB_YESNOCANCEL, {KeyCode::kRight, KeyCode::kRight, KeyCode::kRight, KeyCode::kSpace}, IDYES},
      {MB_YESNO, {KeyCode::kEscape, KeyCode::kN}, IDNO},  // no Escape in a Yes/No box
      {MB_ABORTRETRYIGNORE, {KeyCode::kI}, IDIGNORE},
      {MB_OK, {KeyCode::kEscape}, IDOK},
  };
  for (const Case& c : cases) {
    // A step left over from the case before would be played into this box.
    script.clear();
    // The key is captured by value because the closure runs later, inside MessageBox, when the
    // loop variable is gone.
    for (KeyCode k : c.keys) script.push_back([this, k] { desktop.KeyDown(k, 0); });
    EXPECT_EQ(MessageBox(desktop, owner, "Text", "Caption", c.style), c.want)
        << "style " << c.style;
  }
}

TEST_F(MessageBoxTest, AClickOnAButtonAnswersWithIt) {
  // Both variables live outside the closures: the second step releases at the point the first one
  // worked out.
  Hwnd box = 0;
  Point cancel;
  script.push_back([&] {
    box = BoxWindow();
    // Lays out the same text and style again to learn where Cancel, button 1, lies. The rectangle
    // is in client coordinates, so it is converted to the screen before the click.
    const MessageBoxLayout l = LayOutMessageBox(
        "Text", "Caption", MB_OKCANCEL, desktop.SystemFont(), desktop.screen_width() * 5 / 8);
    const raster::Rect r = l.buttons[1].rect;
    cancel = desktop.ClientToScreen(box, Point{r.left + 5, r.top + 5});
    desktop.MouseButton(0, true, cancel);
  });
  script.push_back([&] { desktop.MouseButton(0, false, cancel); });
  EXPECT_EQ(MessageBox(desktop, owner, "Text", "Caption", MB_OKCANCEL), IDCANCEL);
  EXPECT_NE(box, 0);
}

TEST_F(MessageBoxTest, ClicksOnTheDisabledOwnerDoNothing) {
  const Point in_owner = desktop.ClientToScreen(owner, Point{5, 5});
  script.push_back([&] { desktop.MouseButton(0, true, in_owner); });
  // The click leaves the box open, so a key is needed to end the call.
  script.push_back([&] { desktop.KeyDown(KeyCode::kEnter, 0); });
  seen.clear();
  EXPECT_EQ(MessageBox(desktop, owner, "Text", "Caption", MB_OK), IDOK);
  EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
}

TEST_F(MessageBoxTest, TheAnswererAnswersAfterTheBoxIsDrawn) {
  bool drawn = false;
  ModalQuery asked;
  desktop.SetModalAnswerer([&](Desktop& d, const ModalQuery& q) -> std::optional<int> {
    // Copied, because the query is examined after MessageBox has returned.
    asked = q;
    // The box shows by now: its caption bar is blue.
    for (const TopLevelView& v : d.TopLevelWindows())
      if (v.hwnd == q.box)
        drawn = v.surface->Get(v.surface->width() / 2, 8) == kColourActiveCaption;
    return IDCANCEL;
  });
  EXPECT_EQ(MessageBox(desktop, owner, "Runtime Error # 5", "Runtime Error", MB_OKCANCEL),
            IDCANCEL);
  EXPECT_TRUE(drawn);
  EXPECT_EQ(asked.caption, "Runtime Error");
  EXPECT_EQ(asked.text, "Runtime Error # 5");
  EXPECT_EQ(asked.default_answer, IDOK);
  // An answer the box does not offer counts as its default button.
  desktop.SetModalAnswerer([](Desktop&, const ModalQuery&) { return std::optional<int>(IDYES); });
  // IDYES is no button of an OK/Cancel box, and its second button is the default, so the result is
  // IDCANCEL.
  EXPECT_EQ(MessageBox(desktop, owner, "T", "C", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
}

TEST_F(MessageBoxTest, TheStreamModeWritesOneLineAndTakesTheDefault) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  desktop.SetModalAnswerer(StreamModeAnswerer(out));
  EXPECT_EQ(MessageBox(desktop, owner, "Runtime Error # 236", "Initialization Error", MB_OK), IDOK);
  EXPECT_EQ(MessageBox(desktop, owner, "Quit?", "Demo", MB_YESNO | MB_DEFBUTTON2), IDNO);
  // A stream that was written must be repositioned before it is read.
  std::rewind(out);
  char buf[200] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, out);
  std::fclose(out);
  EXPECT_EQ(std::string(buf, n), "Initialization Error: Runtime Error # 236\nDemo: Quit?\n");
}

TEST_F(MessageBoxTest, WhenInputEndsTheBoxTakesItsEscapeOrDefaultAnswer) {
  // The script is empty, so the first wait ends the input. This box has an Escape answer, which
  // wins over its default IDOK; the Yes/No box below has none and falls back to its second button.
  EXPECT_EQ(MessageBox(desktop, owner, "T", "C", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(desktop, owner, "T", "C", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(MessageBox(desktop, 0, "T", "C", MB_OK), IDOK);  // no owner
}

TEST_F(MessageBoxTest, AQuitWhileTheBoxIsUpEndsItAndIsKeptForTheProgram) {
  script.push_back([&] { desktop.PostQuitMessage(9); });
  EXPECT_EQ(MessageBox(desktop, owner, "T", "C", MB_OKCANCEL), IDCANCEL);
  Msg m;
  // The quit ended the box with its Escape answer but can still be fetched afterwards, with its
  // exit code 9 intact.
  ASSERT_TRUE(desktop.PeekMessage(m, 0, 0, 0, PM_REMOVE | PM_NOYIELD));
  EXPECT_EQ(m.message, WM_QUIT);
  EXPECT_EQ(m.wparam, 9);
}

}  // namespace
}  // namespace qv::host::win
