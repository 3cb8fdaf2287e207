// QV_EVENTS scripts: the line format, and the headless presenter that plays them onto a
// desktop only when the program wants input, answers message boxes and takes screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/present/events.h"
#include "host/present_win/window_headless.h"
#include "host/raster/png_file.h"
#include "host/win/message_box.h"
#include "host/stdio_pipes.h"

namespace qv::host::present {
namespace {

using qv::test_support::Contents;

using win::KeyCode;

// Every field is compared in every case, so an action that fills in a field belonging to another
// action fails too. The idle values are 0 or empty, and -1 for id.
TEST(PresentEvents, EachActionReadsItsOwnArguments) {
  struct Case {
    const char* line;
    EventKind kind;
    KeyCode key;
    unsigned modifiers;
    std::string text;
    int x, y, button, id, answer;
  };
  // Action, key, modifier, button and answer names match in either case. Just one blank separates
  // "text" from its characters, so a second blank is typed. Buttons count 0 left, 1 right, 2
  // middle. A sysmenu argument that is a number goes to id; otherwise it is kept as text and id
  // stays -1.
  const Case cases[] = {
      {"key F1", EventKind::kKey, KeyCode::kF1, 0, "", 0, 0, 0, -1, 0},
      {"KEY ctrl+shift+f1", EventKind::kKey, KeyCode::kF1, win::kModControl | win::kModShift, "",
       0, 0, 0, -1, 0},
      {"key Alt+F4", EventKind::kKey, KeyCode::kF4, win::kModAlt, "", 0, 0, 0, -1, 0},
      {"  key Enter  ", EventKind::kKey, KeyCode::kEnter, 0, "", 0, 0, 0, -1, 0},
      {"text hello,  world", EventKind::kText, KeyCode::kNone, 0, "hello,  world", 0, 0, 0, -1, 0},
      {"text  two blanks", EventKind::kText, KeyCode::kNone, 0, " two blanks", 0, 0, 0, -1, 0},
      {"move 10 20", EventKind::kMove, KeyCode::kNone, 0, "", 10, 20, 0, -1, 0},
      {"click 5 6", EventKind::kClick, KeyCode::kNone, 0, "", 5, 6, 0, -1, 0},
      {"click 5 6 right", EventKind::kClick, KeyCode::kNone, 0, "", 5, 6, 1, -1, 0},
      {"click 5 6 Middle", EventKind::kClick, KeyCode::kNone, 0, "", 5, 6, 2, -1, 0},
      {"sysmenu 8001", EventKind::kSysMenu, KeyCode::kNone, 0, "", 0, 0, 0, 8001, 0},
      {"sysmenu Make Current Font Default", EventKind::kSysMenu, KeyCode::kNone, 0,
       "Make Current Font Default", 0, 0, 0, -1, 0},
      {"menu 1003", EventKind::kMenu, KeyCode::kNone, 0, "", 0, 0, 0, 1003, 0},
      {"answer Cancel", EventKind::kAnswer, KeyCode::kNone, 0, "", 0, 0, 0, -1, win::IDCANCEL},
      {"answer no", EventKind::kAnswer, KeyCode::kNone, 0, "", 0, 0, 0, -1, win::IDNO},
      {"close", EventKind::kClose, KeyCode::kNone, 0, "", 0, 0, 0, -1, 0},
      {"screenshot out/a.png", EventKind::kScreenshot, KeyCode::kNone, 0, "out/a.png", 0, 0, 0,
       -1, 0},
  };
  for (const Case& c : cases) {
    EventScript s = ParseEventScript(c.line);
    // These two are ASSERTs because events[0] below must exist; a line that failed to parse would
    // otherwise be read out of bounds.
    ASSERT_EQ(s.error, "") << c.line;
    ASSERT_EQ(s.events.size(), 1u) << c.line;
    const ScriptEvent& e = s.events[0];
    EXPECT_EQ(e.kind, c.kind) << c.line;
    EXPECT_EQ(e.key, c.key) << c.line;
    EXPECT_EQ(e.modifiers, c.modifiers) << c.line;
    EXPECT_EQ(e.text, c.text) << c.line;
    EXPECT_EQ(e.x, c.x) << c.line;
    EXPECT_EQ(e.y, c.y) << c.line;
    EXPECT_EQ(e.button, c.button) << c.line;
    EXPECT_EQ(e.id, c.id) << c.line;
    EXPECT_EQ(e.answer, c.answer) << c.line;
    EXPECT_EQ(e.line, 1) << c.line;
  }
}

TEST(PresentEvents, CommentsAndBlankLinesAreSkippedAndLinesAreCounted) {
  EventScript s = ParseEventScript("# a session\n\nkey A\r\n   # indented comment\ntext b\n");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.events.size(), 2u);
  EXPECT_EQ(s.events[0].line, 3);
  EXPECT_EQ(s.events[1].line, 5);
  EXPECT_EQ(s.events[1].text, "b") << "the CR of a CRLF line is not typed";
}

TEST(PresentEvents, ALineThatCannotBeReadStopsTheScriptWithItsNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"key F1\nkey Nokey", "line 2: unknown key \"Nokey\""},
      {"key Hyper+A", "line 1: unknown key \"Hyper+A\""},
      {"key", "line 1: unknown key \"\""},
      {"text", "line 1: text needs the characters to type"},
      {"click 1", "line 1: click needs two numbers X Y"},
      {"move a b", "line 1: move needs two numbers X Y"},
      {"click 1 2 thumb", "line 1: unknown button \"thumb\""},
      {"menu", "line 1: menu needs a command number or an item's text"},
      {"button", "line 1: button needs a caption or an id"},
      {"field x Ann", "line 1: field needs the id of an edit field"},
      {"choose", "line 1: choose needs a file name"},
      {"sysmenu", "line 1: sysmenu needs a command number or an item's text"},
      {"answer Maybe", "line 1: unknown answer \"Maybe\""},
      {"screenshot", "line 1: screenshot needs a file name"},
      {"close now", "line 1: unexpected \"now\""},
      {"\n\njump 3", "line 3: unknown action \"jump\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseEventScript(c.text).error, c.error) << c.text;
  }
  // A file that cannot be opened is reported through the same error field as a bad line; the
  // wording is left open here.
  EXPECT_NE(LoadEventScript(testing::TempDir() + "no_such.events").error, "");
}

// A desktop with one top-level window whose procedure records the characters it gets.
struct Session {
  win::Desktop desktop;
  win::Hwnd hwnd = 0;
  std::string typed;
  std::vector<win::WParam> syscommands;

  Session() {
    win::WindowClass cls;
    cls.name = "EventsTest";
    // The procedure captures this, so a Session must stay where it was built: a copy's window
    // would go on recording into the first object.
    cls.proc = [this](win::Desktop& d, win::Hwnd h, uint32_t m, win::WParam w, win::LParam l) {
      if (m == win::WM_CHAR) typed.push_back(static_cast<char>(w));
      if (m == win::WM_SYSCOMMAND) syscommands.push_back(w);
      // Both recorded messages end here. Without this a system command would also go on to the
      // default handling, which could act on the window.
      if (m == win::WM_SYSCOMMAND || m == win::WM_CHAR) return 0;
      return d.DefWindowProc(h, m, w, l);
    };
    // The class has to be registered before CreateWindow looks it up by name.
    desktop.RegisterClass(cls);
    win::CreateParams p;
    p.class_name = "EventsTest";
    p.title = "Events";
    p.style = win::WS_OVERLAPPEDWINDOW | win::WS_VISIBLE;
    p.x = 0;
    p.y = 0;
    p.width = 200;
    p.height = 120;
    hwnd = desktop.CreateWindow(p);
    // Typed characters go to the window with the focus, so without this the procedure might record
    // none.
    desktop.SetFocus(hwnd);
    win::Menu* m = desktop.GetSystemMenu(hwnd);
    // Gives the scripts an item of their own to pick; "smaller font" has to find it despite the
    // ampersand and the capitals.
    m->Append(win::MF_STRING, 8000, "&Smaller Font");
  }
  // Delivers what a script step has queued. Until it runs, the recorded fields do not show the
  // step's input.
  void Pump() {
    win::Msg msg;
    // Peeking ends the loop when the queue is empty, where a blocking read would wait for a
    // message that never comes. The zeros mean any window and any message.
    while (desktop.PeekMessage(msg, 0, 0, 0, win::PM_REMOVE | win::PM_NOYIELD)) {
      // Key presses become WM_CHAR messages here, which the loop then picks up in a later turn.
      desktop.TranslateMessage(msg);
      desktop.DispatchMessage(msg);
    }
  }
};

TEST(HeadlessWindowPresenter, EachStepPlaysUpToTheNextInputTakingScreenshotsOnTheWay) {
  const std::string dir = testing::TempDir();
  Session s;
  std::FILE* err = std::tmpfile();
  HeadlessWindowPresenter presenter(
      ParseEventScript("screenshot " + dir + "first.png\ntext ab\nkey Shift+X\nscreenshot " +
                       dir + "second.png\nsysmenu smaller font\nsysmenu 9999\n"),
      {}, err);
  presenter.Attach(s.desktop);
  // Pictures left by an earlier run would make the "not reached yet" check fail and could hide a
  // screenshot that was never taken.
  std::remove((dir + "first.png").c_str());
  std::remove((dir + "second.png").c_str());

  ASSERT_TRUE(presenter.WaitInput());
  s.Pump();
  EXPECT_EQ(s.typed, "ab") << "the first step stops after its input";
  raster::PngReadResult first = raster::ReadPng(dir + "first.png");
  ASSERT_TRUE(first.surface.has_value()) << first.error;
  // The picture is exactly the size of the one window, 200 x 120, with no empty desktop around it.
  EXPECT_EQ(first.surface->width(), 200);
  EXPECT_EQ(first.surface->height(), 120);
  EXPECT_FALSE(raster::ReadPng(dir + "second.png").surface.has_value()) << "not reached yet";

  ASSERT_TRUE(presenter.Idle(0));
  s.Pump();
  EXPECT_EQ(s.typed, "abX");
  // This step passes the second screenshot first, so the picture is taken after X has been
  // delivered, and then stops at the menu pick.
  ASSERT_TRUE(presenter.Idle(0));
  s.Pump();
  EXPECT_TRUE(raster::ReadPng(dir + "second.png").surface.has_value());
  EXPECT_EQ(s.syscommands, (std::vector<win::WParam>{8000})) << "picked by its text";
  EXPECT_TRUE(presenter.HasInput());
  // The pick of 9999 fails, yet the step still returns true: the line is reported and passed over,
  // and the end shows only at the next call.
  ASSERT_TRUE(presenter.Idle(0));
  EXPECT_EQ(Contents(err), "QV_EVENTS line 6: the system menu has no such item to pick\n");
  EXPECT_FALSE(presenter.Idle(0)) << "the script has ended";
  EXPECT_FALSE(presenter.HasInput());
  std::fclose(err);
}

// A box consumes the script from where it stands: screenshots on the way are taken while it is
// open, and an answer is used up. Any other action stays for the program.
TEST(HeadlessWindowPresenter, BoxesTakeTheAnswerAheadOrTheirDefault) {
  const std::string dir = testing::TempDir();
  Session s;
  std::FILE* err = std::tmpfile();
  int flushed = 0;
  HeadlessWindowPresenter presenter(
      ParseEventScript("screenshot " + dir + "box.png\nanswer No\ntext q\n"),
      [&flushed] { ++flushed; }, err);
  presenter.Attach(s.desktop);
  EXPECT_EQ(win::MessageBox(s.desktop, s.hwnd, "Save changes?", "Editor", win::MB_YESNOCANCEL),
            win::IDNO);
  // The next line is now "text q", which is not an answer, so the box takes OK and leaves that
  // line in place.
  EXPECT_EQ(win::MessageBox(s.desktop, s.hwnd, "Done", "Editor", win::MB_OKCANCEL), win::IDOK)
      << "no answer right ahead: the default button";
  EXPECT_EQ(Contents(err), "Editor: Save changes?\nEditor: Done\n");
  EXPECT_EQ(flushed, 2) << "the runtime's output goes out before each line";
  raster::PngReadResult box = raster::ReadPng(dir + "box.png");
  ASSERT_TRUE(box.surface.has_value()) << box.error;
  // The window alone would be 200 x 120 = 24000 pixels, so a larger picture means the box was
  // included.
  EXPECT_GT(box.surface->width() * box.surface->height(), 200 * 120)
      << "the picture covers the box as well as the window";
  // The q was not swallowed by the second box and is still there to be typed.
  ASSERT_TRUE(presenter.WaitInput());
  s.Pump();
  EXPECT_EQ(s.typed, "q");
  std::fclose(err);
}

}  // namespace
}  // namespace qv::host::present
