// The dialog engine run on a text screen with scripted presses, keys and script answers: list
// arrows and lines, directory lines, double clicks, option groups, the records it borrows and
// the screen beneath, each file dialog in drive roots of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>

#include "dosrt/dialog_canvas.h"
#include "dosrt/dialog_engine.h"
#include "dosrt/ui_text_cells.h"
#include "engine/platform.h"
#include "host/bios/keyboard.h"
#include "host/fs/dos_fs.h"

namespace qv::dosrt {
namespace {

namespace stdfs = std::filesystem;

class Files final : public engine::FileSystem {
 public:
  explicit Files(host::fs::DriveRoots roots) : fs_(std::move(roots)) {}
  std::string HostPath(std::string_view n) override { return fs_.HostPath(n); }
  bool MakeDirectory(std::string_view p) override { return fs_.MakeDirectory(p); }
  bool RemoveDirectory(std::string_view p) override { return fs_.RemoveDirectory(p); }
  bool DeleteFile(std::string_view p) override { return fs_.DeleteFile(p); }
  bool ChangeDirectory(std::string_view p) override { return fs_.ChangeDirectory(p); }
  bool ChangeDrive(int d) override { return fs_.ChangeDrive(d); }
  std::optional<std::string> CurrentDirectory(int d) override { return fs_.CurrentDirectory(d); }
  std::string FindFirst(std::string_view p, uint8_t a) override { return fs_.FindFirst(p, a); }
  std::string FindNext() override { return fs_.FindNext(); }

 private:
  host::fs::DosFs fs_;
};

// The user's side: events played in order; when they run out the program ends, as when
// stdin ends in stream mode.
class Script final : public DialogInput {
 public:
  DialogEvent Next() override {
    if (events.empty()) throw engine::ProgramEnd{0};
    DialogEvent e = events.front();
    events.pop_front();
    return e;
  }
  Script& Press(int column, int row, bool twice = false) {
    DialogEvent e;
    e.kind = DialogEvent::Kind::kPress;
    e.column = column;
    e.row = row;
    events.push_back(e);
    if (twice) {
      e.double_click = true;
      events.push_back(e);
    }
    return *this;
  }
  Script& Keys(std::string_view keys) {
    for (char c : keys) {
      DialogEvent e;
      e.word = host::bios::BiosWordForChar(static_cast<uint8_t>(c));
      events.push_back(e);
    }
    return *this;
  }
  Script& Answer(DialogEvent::Kind kind, std::string text, int id = 0) {
    DialogEvent e;
    e.kind = kind;
    e.text = std::move(text);
    e.id = id;
    events.push_back(e);
    return *this;
  }
  std::deque<DialogEvent> events;
};

class DosDialogEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = stdfs::current_path();
    std::string pattern = (stdfs::temp_directory_path() / "qvdlgXXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = stdfs::canonical(pattern).string();
    stdfs::create_directories(root_ + "/SUB1");
    for (int i = 1; i <= 15; ++i) {
      const std::string n = std::to_string(i);
      std::ofstream(root_ + "/F" + std::string(2 - n.size(), '0') + n + ".TXT") << "x";
    }
    std::ofstream(root_ + "/SUB1/INNER.TXT") << "x";
    stdfs::current_path(root_);
    host::fs::DriveRoots roots;
    roots.root[2] = root_;
    files_ = std::make_unique<Files>(roots);
  }
  void TearDown() override {
    stdfs::current_path(saved_);
    std::error_code ignored;
    stdfs::remove_all(root_, ignored);
  }
  // Runs [request] to its end (or to the end of the script); false when the script ran out.
  bool Run(const DialogRequest& request) {
    UiDialogCanvas canvas(ui_, screen_, 79, 24);
    try {
      EXPECT_EQ(engine_.Run(request, DialogOrigin{}, controls_, canvas, script_, files_.get()), 0);
    } catch (const engine::ProgramEnd&) {
      return false;
    }
    return true;
  }
  DialogRequest FileDialog() {
    return {FileDialogTemplate(DialogLayout::kText, std::string("T\0*.TXT\0", 8), "", "", false),
            "Open"};
  }
  std::string Row(int row) const {
    std::string s;
    for (int c = 0; c < 80; ++c) s.push_back(static_cast<char>(screen_.At(row, c).ch));
    return s;
  }

  stdfs::path saved_;
  std::string root_;
  std::unique_ptr<Files> files_;
  host::bios::TextScreen screen_;
  TextCellUi ui_{screen_};
  runtime::ControlTable controls_;
  DialogEngine engine_;
  Script script_;
};

// The file dialog's file list: columns 4 to 18, rows 8 to 19, its lines in rows 9 to 18; the
// arrows in column 18 of rows 8 and 19.
TEST_F(DosDialogEngine, ListArrowsScrollAndALineClickedIsTaken) {
  script_.Press(18, 19).Press(18, 19).Press(5, 9);  // two lines down, then the first shown
  EXPECT_FALSE(Run(FileDialog()));
  EXPECT_EQ(Row(9).substr(4, 15), "\xB3" "F03.TXT      \xB3");
  EXPECT_EQ(Row(5).substr(4, 12), "\xB3" "F03.TXT    ");  // taken into the name field
  // The up arrow clears the selection and scrolls back one line; the list ends with F15.
  script_.events.clear();
  script_.Press(18, 19).Press(18, 19).Press(18, 19).Press(18, 19).Press(18, 19).Press(18, 19);
  script_.Press(18, 8);
  EXPECT_FALSE(Run(FileDialog()));
  EXPECT_EQ(Row(9).substr(5, 7), "F05.TXT");
  EXPECT_EQ(Row(18).substr(5, 7), "F14.TXT");
}

TEST_F(DosDialogEngine, ADoubleClickOnAFileAcceptsIt) {
  script_.Press(5, 10, true);
  ASSERT_TRUE(Run(FileDialog()));
  EXPECT_EQ(engine_.Result(100), "F02.TXT");
  EXPECT_EQ(engine_.Result(102), "1");
  EXPECT_EQ(engine_.Result(103), "0");
}

// The directory list: columns 22 to 39 from row 11; "C:" in row 12, the subdirectories below.
TEST_F(DosDialogEngine, AClickOnADirectoryEntersItAtOnce) {
  script_.Press(24, 13).Press(38, 8);  // SUB1, then Cancel
  ASSERT_TRUE(Run(FileDialog()));
  EXPECT_EQ(engine_.Result(103), "1");
  EXPECT_EQ(engine_.Result(101), "C:\\SUB1");
  EXPECT_EQ(files_->CurrentDirectory(0).value_or(""), "C:\\SUB1");
  // Back up through the "C:" line; the next dialog lists the root again.
  script_.events.clear();
  script_.Press(24, 12).Press(5, 9, true);
  ASSERT_TRUE(Run(FileDialog()));
  EXPECT_EQ(engine_.Result(100), "F01.TXT");
  EXPECT_EQ(engine_.Result(101), "C:");
}

TEST_F(DosDialogEngine, ScriptAnswersFillFieldsChooseFilesAndPressButtons) {
  script_.Answer(DialogEvent::Kind::kChoose, "*.XYZ").Answer(DialogEvent::Kind::kChoose, "F07.TXT");
  ASSERT_TRUE(Run(FileDialog()));
  EXPECT_EQ(engine_.Result(100), "F07.TXT");
  EXPECT_EQ(engine_.Result(102), "1");

  DialogRequest own;
  own.layout = {2, 2, 40, 12,
                {"e,1,1,20,3,10,old", "r,1,5,9,1,11,One,1", "r,1,6,9,1,12,Two", "OK,1,8,6,3,13,OK"}};
  script_.Answer(DialogEvent::Kind::kField, "new", 10)
      .Answer(DialogEvent::Kind::kButton, "two")
      .Answer(DialogEvent::Kind::kButton, "", 13);
  ASSERT_TRUE(Run(own));
  EXPECT_EQ(engine_.Result(10), "new");
  EXPECT_EQ(engine_.Result(11), "0");
  EXPECT_EQ(engine_.Result(12), "1");
  EXPECT_EQ(engine_.Result(13), "1");
}

TEST_F(DosDialogEngine, TheControlsAndTheScreenComeBackUnchanged) {
  runtime::ControlRecord& mine = controls_.at(0);
  mine.id = 65;
  mine.kind = runtime::ControlKind::kPush;
  mine.x = 3;
  mine.text = "Mine";
  for (int r = 0; r < 25; ++r) {
    screen_.SetCursor(r, 0);
    screen_.WriteCharAttribute(static_cast<uint8_t>('A' + r), static_cast<uint8_t>(r), 80);
  }
  const host::bios::TextScreen before = screen_;
  // A click on a group box is no click; the OK button below it ends the dialog.
  DialogRequest own;
  own.layout = {2, 2, 40, 12, {"g,1,1,20,5,20,Box", "r,2,2,9,1,21,One", "OK,1,8,6,3,22,OK"}};
  script_.Press(6, 5).Press(5, 6).Press(5, 12);
  ASSERT_TRUE(Run(own));
  EXPECT_EQ(engine_.Result(21), "1");
  EXPECT_EQ(engine_.Result(20), "0");
  EXPECT_EQ(engine_.Result(22), "1");
  EXPECT_EQ(controls_.at(0).id, 65);
  EXPECT_EQ(controls_.at(0).kind, runtime::ControlKind::kPush);
  EXPECT_EQ(controls_.at(0).text, "Mine");
  EXPECT_EQ(controls_.count(), 1);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) ASSERT_EQ(screen_.At(r, c), before.At(r, c)) << r << "," << c;
}


// A graphics screen of 640 x 480 in cells of 8 x 16 pixels that keeps what was written where.
class PixelCanvas final : public DialogCanvas {
 public:
  bool pixels() const override { return true; }
  int cell_width() const override { return 8; }
  int cell_height() const override { return 16; }
  int last_x() const override { return 639; }
  int last_y() const override { return 479; }
  bool Save(UiRect) override { return can_save; }
  void RestoreSaved() override { ++restored; }
  void Frame(UiRect box, int, int) override { frame = box; }
  void Text(int x, int y, std::string_view text, int, int) override {
    texts[{x, y}] = std::string(text);
  }
  void DrawControl(const runtime::ControlRecord&, bool, int) override {}
  void ShowCursor(int, int, char, int, int) override {}
  void HideCursor() override {}
  // The text last written from (x, y), blanks at its end left out.
  std::string At(int x, int y) const {
    auto it = texts.find({x, y});
    if (it == texts.end()) return "(nothing)";
    std::string t = it->second;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  bool can_save = true;
  int restored = 0;
  UiRect frame;
  std::map<std::pair<int, int>, std::string> texts;
};

// The 480-line file dialog: its frame from (8, 16), 415 + 2 cells wide; the file list at
// (32, 130), 128 x 192 pixels, its lines from y 144 in rows of 16, the arrows in its last
// cell column; the name field's text at (40, 64).
TEST_F(DosDialogEngine, OnAGraphicsScreenEverythingIsInPixelsOnTheCellGrid) {
  PixelCanvas canvas;
  const DialogRequest request{
      FileDialogTemplate(DialogLayout::kLines480, std::string("T\0*.TXT\0", 8), "", "", false),
      "Open"};
  script_.Press(155, 318).Press(40, 161, true);  // the down arrow, then the second line shown
  ASSERT_EQ(engine_.Run(request, DialogOrigin{}, controls_, canvas, script_, files_.get()), 0);
  EXPECT_EQ(canvas.frame.x, 8);
  EXPECT_EQ(canvas.frame.y, 16);
  EXPECT_EQ(canvas.frame.width, 415 + 17);
  EXPECT_EQ(canvas.frame.height, 320 + 33);
  EXPECT_EQ(canvas.At(40, 144), "F02.TXT");  // scrolled by one line
  EXPECT_EQ(canvas.At(40, 144 + 11 * 16), "(nothing)");  // 192 / 16 - 1 rows
  EXPECT_EQ(canvas.At(40, 144 + 10 * 16), "F12.TXT");
  EXPECT_EQ(engine_.Result(100), "F03.TXT");
  EXPECT_EQ(engine_.Result(102), "1");
  EXPECT_EQ(canvas.restored, 1);
}

TEST_F(DosDialogEngine, AScreenThatCannotBeSavedIsError1044AndNothingIsShown) {
  PixelCanvas canvas;
  canvas.can_save = false;
  controls_.at(0).kind = runtime::ControlKind::kPush;
  controls_.at(0).id = 65;
  DialogRequest own;
  own.layout = {2, 2, 200, 100, {"OK,1,8,60,30,22,OK"}};
  EXPECT_EQ(engine_.Run(own, DialogOrigin{}, controls_, canvas, script_, files_.get()),
            kErrDialogMemory);
  EXPECT_TRUE(canvas.texts.empty());
  EXPECT_EQ(canvas.restored, 0);
  EXPECT_EQ(controls_.at(0).id, 65);
  EXPECT_EQ(controls_.count(), 1);
}

}  // namespace
}  // namespace qv::dosrt
