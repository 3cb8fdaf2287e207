// The program window, run in-process without a presenter: geometry and console font from the
// image header, the font commands of the system menu, the caret, repainting from the text
// store, and how often the poll lets other programs run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "host/win/desktop.h"
#include "number_args.h"
#include "image/program_image.h"
#include "winrt/console_font.h"
#include "winrt/redraw_rows.h"
#include "winrt/window_icon.h"
#include "winrt/window_platform.h"

namespace qv::winrt {
namespace {

namespace win = host::win;

// The streams outlive the platform (a base is destroyed after the members), so that the
// platform's last flush still finds them open.
struct Streams {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  int in = EmptyInput();
  ~Streams() {
    close(in);
    std::fclose(out);
    std::fclose(err);
  }
  // With its write end closed at once, the pipe reports end of input on the first read instead of
  // blocking. The caller owns the returned read end, which the destructor above closes.
  static int EmptyInput() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    close(fds[1]);
    return fds[0];
  }
};

struct Window : Streams {
  WindowPlatform platform;

  explicit Window(const image::ProgramImage& img, std::string path = "GAME.EXE")
      : platform(CommandLine{std::move(path), ""}, nullptr,
                 WindowOptions{true, out, in, err, ""}) {
    // The settings must come before the first console operation, because that operation makes the
    // window from them. A test that has to set something more before the window exists cannot use
    // this struct.
    platform.ApplyImageSettings(img);
    platform.PutString("");  // the window is made with the first console operation
  }
  win::Desktop& desktop() { return platform.desktop(); }
  win::Hwnd hwnd() const { return platform.window(); }
  // Polls until the queue is empty (the messages of an action are all handled).
  void Settle() {
    // An empty queue is not enough: an area still waiting to be painted also counts as unfinished
    // work. The limit of 100 polls keeps a window that invalidates itself again and again from
    // hanging the test. At least one poll is made in any case.
    for (int i = 0; i < 100; ++i) {
      platform.Poll();
      if (desktop().QueuedCount() == 0 && desktop().GetUpdateRect(hwnd()).IsEmpty()) break;
    }
  }
};

// Builds a small image with one constant and one code byte, enough to be written to a file and
// read back. A cell size of 0 leaves the choice to the runtime. The text area is inclusive at both
// ends, so the default of 1 to 80 and 1 to 25 is 80 x 25 cells.
image::ProgramImage Image(int cell_width, int cell_height, int left = 1, int top = 1,
                          int right = 80, int bottom = 25) {
  image::ProgramImage img;
  img.single_constants = {0.0f};
  img.code = {0};
  img.cell_width = static_cast<uint16_t>(cell_width);
  img.cell_height = static_cast<uint16_t>(cell_height);
  img.text_left = static_cast<uint16_t>(left);
  img.text_top = static_cast<uint16_t>(top);
  img.text_right = static_cast<uint16_t>(right);
  img.text_bottom = static_cast<uint16_t>(bottom);
  const char title[] = "Window Test";
  // The terminating NUL is left out of the copy; the bytes after the title keep what the image was
  // created with.
  std::copy(title, title + sizeof title - 1, img.title.begin());
  return img;
}

TEST(WinProgramWindow, GeometryAndFontFollowTheImageHeader) {
  struct Case {
    const char* name;
    image::ProgramImage img;
    int cell_width, cell_height, client_width, client_height;
  };
  // The client area is the number of cells times the cell size the platform settled on, not the
  // stored one. A stored height of 100 ends as 16 x 32 cells, so 80 x 16 = 1280 by 25 x 32 = 800.
  // Columns 3 to 12 and rows 2 to 6 are 10 x 5 cells, so 80 x 80 pixels.
  const Case cases[] = {
      {"no cell size: the runtime chooses", Image(0, 0), 8, 16, 640, 400},
      {"8 x 8 stored", Image(8, 8), 8, 8, 640, 200},
      {"only a height stored: the width follows the font", Image(0, 14), 8, 14, 640, 350},
      {"a height no font has: the nearest", Image(8, 100), 16, 32, 1280, 800},
      {"stored width is not used", Image(20, 16), 8, 16, 640, 400},
      {"a text area of 10 x 5 cells", Image(0, 0, 3, 2, 12, 6), 8, 16, 80, 80},
  };
  for (const Case& c : cases) {
    Window w(c.img);
    EXPECT_EQ(w.platform.cell_width(), c.cell_width) << c.name;
    EXPECT_EQ(w.platform.cell_height(), c.cell_height) << c.name;
    const host::raster::Rect client = w.desktop().GetClientRect(w.hwnd());
    EXPECT_EQ(client.Width(), c.client_width) << c.name;
    EXPECT_EQ(client.Height(), c.client_height) << c.name;
    const host::raster::Rect outer = w.desktop().GetWindowRect(w.hwnd());
    EXPECT_EQ(outer.left, 0) << c.name << ": moved to the screen's top-left corner";
    EXPECT_EQ(outer.top, 0) << c.name;
    EXPECT_EQ(w.desktop().GetWindowText(w.hwnd()), "Window Test") << c.name;
    // The platform keeps its own copy of size and position, filled in by window messages.
    // Comparing it with the desktop's answer shows that the messages arrived and were taken over.
    EXPECT_EQ(w.platform.client_size(), (win::Point{c.client_width, c.client_height}))
        << c.name << ": as WM_SIZE told the window procedure";
    EXPECT_EQ(w.platform.client_position(), w.desktop().ClientToScreen(w.hwnd(), win::Point{}))
        << c.name << ": as WM_MOVE told it";
    EXPECT_EQ(w.desktop().GetWindowStyle(w.hwnd()) & win::WS_MAXIMIZEBOX, 0u)
        << c.name << ": no maximise box";
  }
}

TEST(WinProgramWindow, TheSystemMenuEndsWithTheFontCommands) {
  Window w(Image(0, 0));
  const win::Menu* menu = w.desktop().GetSystemMenu(w.hwnd());
  ASSERT_NE(menu, nullptr);
  // This has to be a fatal check, since the size is unsigned and n - 4 would wrap round on a
  // shorter menu. Counting from the end leaves the test independent of how many standard items
  // come first.
  ASSERT_GE(menu->size(), 4);
  const auto& items = menu->items();
  const size_t n = items.size();
  EXPECT_TRUE(items[n - 4].IsSeparator());
  EXPECT_EQ(items[n - 3].text, "Smaller Font");
  EXPECT_EQ(items[n - 3].id, kCmdSmallerFont);
  EXPECT_EQ(items[n - 2].text, "Larger Font");
  EXPECT_EQ(items[n - 2].id, kCmdLargerFont);
  EXPECT_EQ(items[n - 1].text, "Make Current Font Default");
  EXPECT_EQ(items[n - 1].id, kCmdMakeFontDefault);
}

TEST(WinProgramWindow, SmallerAndLargerFontStepToTheNextRealHeight) {
  struct Case {
    int start_height;
    std::vector<uint16_t> commands;
    int cell_height, client_height;
  };
  // The client height is 25 rows of the new cell height, for example 25 x 15 = 375. In the third
  // case two steps up and one down end at 18, one step above the start, so a step down undoes a
  // step up.
  const Case cases[] = {
      {16, {kCmdSmallerFont}, 15, 375},
      {16, {kCmdLargerFont}, 18, 450},
      {16, {kCmdLargerFont, kCmdLargerFont, kCmdSmallerFont}, 18, 450},
      {8, {kCmdSmallerFont}, 8, 200},  // nothing is smaller: the font stays
      {32, {kCmdLargerFont}, 32, 800},  // nothing larger within 16 pixels
  };
  for (const Case& c : cases) {
    Window w(Image(8, c.start_height));
    for (uint16_t command : c.commands) {
      ASSERT_TRUE(w.desktop().PickSystemMenuItem(w.hwnd(), command));
      // Each command is carried out before the next is picked, so every step starts from the
      // height the last one left.
      w.Settle();
    }
    EXPECT_EQ(w.platform.cell_height(), c.cell_height) << "from " << c.start_height;
    EXPECT_EQ(w.desktop().GetClientRect(w.hwnd()).Height(), c.client_height)
        << "from " << c.start_height << ": the window fits the new cells";
    EXPECT_EQ(w.desktop().caret().client_rect.Height(), c.cell_height)
        << "the caret is one cell high";
  }
}

TEST(WinProgramWindow, MakeCurrentFontDefaultStoresTheCellSizeForTheNextStart) {
  image::ProgramImage img = Image(0, 0);
  // The file is laid out as an executable is: a stub of kStubSize bytes, here all zero, and the
  // image right behind it. The window gets the same path, so that the font command has a real file
  // to change.
  std::vector<uint8_t> file(image::kStubSize, 0);
  std::vector<uint8_t> body = image::WriteProgramImage(img);
  file.insert(file.end(), body.begin(), body.end());
  const std::string path = testing::TempDir() + "window_font_default.exe";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  {
    Window w(img, path);
    ASSERT_TRUE(w.desktop().PickSystemMenuItem(w.hwnd(), kCmdSmallerFont));
    // Both commands are waiting when Settle runs, so this also relies on their order: the font
    // goes from 16 to 15 first, and 15 is then what is stored.
    ASSERT_TRUE(w.desktop().PickSystemMenuItem(w.hwnd(), kCmdMakeFontDefault));
    w.Settle();
  }
  // The block above has ended, so the window is destroyed before the file is read back.
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> now((std::istreambuf_iterator<char>(in)), {});
  image::ReadResult read = image::ReadExecutable(now);
  ASSERT_TRUE(read.ok()) << read.what;
  EXPECT_EQ(read.image.cell_width, 8);
  EXPECT_EQ(read.image.cell_height, 15);
  Window next(read.image, path);
  EXPECT_EQ(next.platform.cell_height(), 15) << "the next start uses the stored height";
}

TEST(WinProgramWindow, TheCaretFollowsTheCursorInTheDisplayRange) {
  struct Case {
    const char* name;
    image::ProgramImage img;
    int row, column, cursor;
    bool caret;
    int x, y;
  };
  // The caret's corner is (column - left) x cell width and (row - top) x cell height. For row 5,
  // column 10 that is 9 x 8 = 72 and 4 x 16 = 64; with the range starting at column 3, row 2 it is
  // 7 x 8 = 56 and 3 x 16 = 48.
  const Case cases[] = {
      {"home", Image(8, 16), 1, 1, 1, true, 0, 0},
      {"row 5, column 10", Image(8, 16), 5, 10, 1, true, 72, 64},
      {"8 x 8 cells", Image(8, 8), 5, 10, 1, true, 72, 32},
      {"display range from column 3, row 2", Image(8, 16, 3, 2, 40, 20), 5, 10, 1, true, 56, 48},
      {"LOCATE without the cursor removes the caret", Image(8, 16), 5, 10, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    Window w(c.img);
    w.platform.Locate(c.row, c.column, c.cursor);
    const win::CaretInfo& caret = w.desktop().caret();
    EXPECT_EQ(caret.hwnd != 0, c.caret) << c.name;
    // Without a caret there is no rectangle to compare, and the zeros in that case are only
    // fillers.
    if (!c.caret) continue;
    EXPECT_EQ(caret.client_rect.left, c.x) << c.name;
    EXPECT_EQ(caret.client_rect.top, c.y) << c.name;
    EXPECT_EQ(caret.client_rect.Width(), 2) << c.name;
    EXPECT_EQ(caret.client_rect.Height(), w.platform.cell_height()) << c.name;
  }
  Window w(Image(8, 16));
  w.platform.Locate(3, 3, 0);
  w.platform.Locate(3, 3, 1);
  EXPECT_NE(w.desktop().caret().hwnd, 0) << "a later LOCATE with a cursor brings it back";
  w.platform.PutString("abc");
  // Three characters from column 3 leave the cursor in column 6, five cells from the left edge.
  EXPECT_EQ(w.desktop().caret().client_rect.left, 5 * 8) << "after the printed text";
}

TEST(WinProgramWindow, ARepaintFromTheTextStoreGivesThePixelsTheConsoleDrew) {
  Window w(Image(8, 8, 1, 1, 40, 10));
  // Fourteen lines are more than the 10 rows shown, and the last two, of 43 and 46 characters, are
  // longer than the 40 columns.
  for (int i = 0; i < 14; ++i) {
    w.platform.PutString("line " + std::to_string(i) + std::string(static_cast<size_t>(i) * 3, '#'));
    w.platform.NewLine();  // wraps past column 40 and scrolls past row 10
  }
  w.platform.Locate(4, 20, 1);
  w.platform.PutString("in the middle");
  w.Settle();
  const host::raster::RgbSurface drawn = w.desktop().Compose(w.hwnd());
  // Invalidating the whole client area with erasing discards what the console drew, so the second
  // picture can come only from the stored text.
  w.desktop().InvalidateRect(w.hwnd(), nullptr, true);
  w.Settle();
  const host::raster::RgbSurface repainted = w.desktop().Compose(w.hwnd());
  EXPECT_TRUE(drawn == repainted);
  // Not a white (erased) client area: the text is there.
  const host::raster::Rect client = w.desktop().GetClientRect(w.hwnd());
  // Two equal pictures could both be empty, so pixels in the text colour are counted as well. The
  // client area starts at an offset inside the composed surface, hence the origin added to each
  // coordinate.
  int lit = 0;
  const win::Point o = w.desktop().ClientOriginInSurface(w.hwnd());
  for (int y = 0; y < client.Height(); ++y)
    for (int x = 0; x < client.Width(); ++x)
      if (repainted.Get(o.x + x, o.y + y) == 0xC0C0C0) ++lit;
  EXPECT_GT(lit, 200) << "light grey text on black";
}

TEST(WinProgramWindow, AGraphicsWindowRepaintsFromItsBackingBitmapAndAnimatesItsPalette) {
  // N marks an argument the statement leaves out, which still has to hold its place in the list.
  constexpr double N = kNotGiven;
  Window w(Image(8, 16));
  w.platform.Screen(NumberArgs({12, 16, N, N}));
  EXPECT_EQ(w.desktop().GetClientRect(w.hwnd()), (host::raster::Rect{0, 0, 640, 480}));
  EXPECT_TRUE(w.platform.graphics().has_backing());
  w.platform.Line(NumberArgs({0, 10, 10, 0, 200, 100, 4, 2, N}));
  w.platform.Circle(NumberArgs({0, 320, 240, 80, 14, N, N, N}));
  w.platform.PutString("text in graphics");
  w.Settle();
  const win::Point o = w.desktop().ClientOriginInSurface(w.hwnd());
  const host::raster::RgbSurface drawn = w.desktop().Compose(w.hwnd());
  // The point (50, 50) lies well inside the box from (10, 10) to (200, 100), so it shows the fill
  // in colour 4 and not just the outline.
  EXPECT_EQ(drawn.Get(o.x + 50, o.y + 50), host::raster::Xrgb(192, 0, 0));
  // Covered and shown again: the backing bitmap gives the same pixels back.
  w.desktop().InvalidateRect(w.hwnd(), nullptr, true);
  w.Settle();
  EXPECT_TRUE(drawn == w.desktop().Compose(w.hwnd()));
  // A palette entry changed: the box drawn in it shows the new colour, nothing is redrawn.
  w.platform.Palette(NumberArgs({4, 0x00FF8040}));
  w.Settle();
  EXPECT_EQ(w.desktop().Compose(w.hwnd()).Get(o.x + 50, o.y + 50),
            host::raster::Xrgb(0x40, 0x80, 0xFF));
  // ON PAINT GOSUB: nothing is kept any more, the program repaints.
  w.platform.OnPaintGosub(1);
  EXPECT_FALSE(w.platform.graphics().has_backing());
  // Back to text: the console's window, no picture.
  w.platform.Screen(NumberArgs({0, N, N, N}));
  EXPECT_FALSE(w.platform.graphics().has_picture());
  // The text screen is back to 80 columns and 25 rows.
  EXPECT_EQ(w.platform.System(NumberArgs({1})), 80);
  EXPECT_EQ(w.platform.System(NumberArgs({2})), 25);
}

// The engine's side for a window test: event handlers are counted, and one may draw.
struct HandlerCounter : engine::ProgramControl {
  std::function<void()> on_event;
  int events = 0;
  std::vector<int> errors;
  // The event is counted before the callback runs, so a callback would already see itself counted.
  // The callback may be unset, and calling an empty std::function would throw, hence the test.
  void RunEventHandler(uint16_t) override {
    ++events;
    if (on_event) on_event();
  }
  uint32_t InstructionPointer() const override { return 1; }
  void Stop() override {}
  bool Stopped() const override { return false; }
  void StoreNumber(const engine::VarRef&, double) override {}
  double FetchNumber(const engine::VarRef&) override { return 0; }
  void StoreString(const engine::VarRef&, std::string_view) override {}
  std::string FetchString(const engine::VarRef&) override { return {}; }
  std::span<uint8_t> ArrayBytesFrom(const engine::VarRef&) override { return {}; }
  // Errors are collected rather than thrown, so a drawing statement that fails inside the handler
  // shows up in the check at the end of the test.
  void RaiseError(int number) override { errors.push_back(number); }
};

TEST(WinProgramWindow, OnPaintInAGraphicsWindowClearsToTheBackgroundAndLetsTheProgramDraw) {
  constexpr double N = kNotGiven;
  Window w(Image(8, 16));
  HandlerCounter control;
  w.platform.Attach(&control);
  w.platform.Screen(NumberArgs({12, 16, N, N}));
  w.platform.OnPaintGosub(7);
  // The handler draws a box; a box drawn outside it is gone after the next repaint.
  control.on_event = [&] { w.platform.Line(NumberArgs({0, 200, 10, 0, 300, 100, 2, 2, N})); };
  w.Settle();  // the window SCREEN sized is painted by the program
  // The count is exactly one here, which gives the later count of two its meaning: the box drawn
  // next causes no paint event of its own.
  EXPECT_EQ(control.events, 1);
  w.platform.Line(NumberArgs({0, 10, 10, 0, 100, 100, 4, 2, N}));
  w.Settle();
  const win::Point o = w.desktop().ClientOriginInSurface(w.hwnd());
  EXPECT_EQ(w.desktop().Compose(w.hwnd()).Get(o.x + 50, o.y + 50), host::raster::Xrgb(192, 0, 0));
  w.desktop().InvalidateRect(w.hwnd(), nullptr, true);
  w.Settle();
  EXPECT_EQ(control.events, 2);
  const host::raster::RgbSurface after = w.desktop().Compose(w.hwnd());
  // The red box was not drawn by the handler, so the repaint leaves background black, 0, in its
  // place. The handler's own box in colour 2 is there again at (250, 50).
  EXPECT_EQ(after.Get(o.x + 50, o.y + 50), 0u);
  EXPECT_EQ(after.Get(o.x + 250, o.y + 50), host::raster::Xrgb(0, 192, 0));
  EXPECT_TRUE(control.errors.empty());
  // The counter was declared after the window and is destroyed before it, so the platform must let
  // go of the pointer first.
  w.platform.Attach(nullptr);
}

TEST(WinProgramWindow, ThePollYieldsEvery21stTimeWithTheCaretAndEvery6thWithout) {
  // Returns the numbers of the polls, counted from 1, during which the desktop yielded. The hook
  // refers to the local variables of this function, so it has to be taken off before they go out
  // of scope.
  auto yields = [](Window& w, int polls) {
    std::vector<int> at;
    int poll = 0;
    w.desktop().SetYieldHook([&] { at.push_back(poll); });
    for (poll = 1; poll <= polls; ++poll) w.platform.Poll();
    w.desktop().SetYieldHook(nullptr);
    return at;
  };
  Window with_caret(Image(8, 16));
  // The first poll yields and then each 21st after it: 1, 22, 43. Without the caret the step is 6:
  // 1, 7, 13.
  EXPECT_EQ(yields(with_caret, 43), (std::vector<int>{1, 22, 43}));

  Window without(Image(8, 16));
  without.desktop().SetFocus(0);  // the caret goes with the focus
  EXPECT_EQ(without.desktop().caret().hwnd, 0);
  EXPECT_EQ(yields(without, 13), (std::vector<int>{1, 7, 13}));

  Window scrolled(Image(8, 16));
  EXPECT_EQ(yields(scrolled, 5), (std::vector<int>{1}));
  // From row 1, 24 new lines reach row 25 and the 25th scrolls. After the five polls above the
  // next regular yield would be 16 polls away, so a yield on the very next poll must come from the
  // scroll.
  for (int i = 0; i < 25; ++i) scrolled.platform.NewLine();
  EXPECT_EQ(yields(scrolled, 3), (std::vector<int>{1})) << "a scroll makes the next poll yield";
}

// This test uses a bare desktop and a popup window of its own, without the platform, so that the
// pixels come from RedrawRows alone. The 80 x 48 pixels hold exactly the display range below: 10
// columns and 3 rows of 8 x 16 cells.
TEST(WinRedrawRows, RunsOfOneAttributeInTheirColoursAtTheirCells) {
  win::Desktop desktop;
  win::WindowClass cls;
  cls.name = "RedrawTest";
  cls.proc = [](win::Desktop& d, win::Hwnd h, uint32_t m, win::WParam w, win::LParam l) {
    return d.DefWindowProc(h, m, w, l);
  };
  desktop.RegisterClass(cls);
  win::CreateParams p;
  p.class_name = "RedrawTest";
  p.style = win::WS_POPUP | win::WS_VISIBLE;
  p.x = 0;
  p.y = 0;
  p.width = 80;
  p.height = 48;
  const win::Hwnd hwnd = desktop.CreateWindow(p);
  win::DeviceContext dc(desktop, hwnd);
  const host::raster::CellFont font(8, 16);  // blank glyphs: only the backgrounds show
  dc.SelectFont(&font);
  TextStore store;
  store.Fill(' ', 0x0000);
  // Row 2: columns 3-4 on dark blue (4), column 5 on red (13); row 3 on white (19).
  store.Set(2, 3, 'a', 0x0407);
  store.Set(2, 4, 'b', 0x0407);
  store.Set(2, 5, 'c', 0x0D07);
  for (int c = 1; c <= 80; ++c) store.Set(3, c, ' ', 0x1300);
  const host::raster::Palette palette = host::raster::DefaultPalette();
  // The display starts at column 2, row 2: cell (c, r) is at ((c - 2) x 8, (r - 2) x 16).
  RedrawRows(1, 25, dc, 1, 80, store, CellGeometry{CellRect{2, 2, 11, 4}, 8, 16}, palette);
  const host::raster::RgbSurface pic = desktop.Compose(hwnd);
  struct Case {
    int x, y;
    uint32_t colour;
  };
  // The points sit on the edges of runs: x = 23 is the last pixel of column 4, since (4 - 2) x 8 +
  // 7 = 23, and x = 24 is the first of column 5.
  const Case cases[] = {
      {0, 0, 0x000000},    // cell (2, 2): black
      {8, 4, 0x000080},    // cell (3, 2): dark blue
      {23, 15, 0x000080},  // cell (4, 2), its last pixel
      {24, 0, 0xFF0000},   // cell (5, 2): red
      {32, 0, 0x000000},   // cell (6, 2)
      {0, 16, 0xFFFFFF},   // row 3 from the display's first column on: white
      {79, 31, 0xFFFFFF},
      {0, 32, 0x000000},   // row 4
  };
  const win::Point o = desktop.ClientOriginInSurface(hwnd);
  for (const Case& c : cases)
    EXPECT_EQ(pic.Get(o.x + c.x, o.y + c.y), c.colour) << "at " << c.x << ", " << c.y;
}

// An icon area: colour i is (i * 16, i * 8, i) as red, green, blue; pixel (x, y) has colour
// (x + y) % 16; the AND mask is set only for the left half of the top row.
std::vector<uint8_t> IconArea() {
  std::vector<uint8_t> area(kIconAreaBytes, 0xEE);  // the header is never read
  for (int i = 0; i < 16; ++i) {
    area[40 + i * 4 + 0] = static_cast<uint8_t>(i);       // blue
    area[40 + i * 4 + 1] = static_cast<uint8_t>(i * 8);   // green
    area[40 + i * 4 + 2] = static_cast<uint8_t>(i * 16);  // red
  }
  // The pixels start at 40 + 16 x 4 = 104, two to a byte with the left one in the high half, 16
  // bytes a row. The mask follows at 104 + 32 x 16 = 616, one bit a pixel, 4 bytes a row. The top
  // row is stored last, so its mask begins at 616 + 31 x 4 = 740.
  for (int y = 0; y < 32; ++y) {
    const int stored = 31 - y;  // bottom row first
    for (int x = 0; x < 32; x += 2) {
      const int left = (x + y) % 16, right = (x + 1 + y) % 16;
      area[static_cast<size_t>(104 + stored * 16 + x / 2)] = static_cast<uint8_t>(left << 4 | right);
    }
    for (int b = 0; b < 4; ++b)
      area[static_cast<size_t>(616 + stored * 4 + b)] = (y == 0 && b < 2) ? 0xFF : 0x00;
  }
  return area;
}

// Gives the colour as a pixel value with red in the high byte, matching the table in IconArea:
// colour 2 is 0x201002. The largest index, 15, gives red 240 and still fits its byte.
uint32_t IconColour(int i) {
  return static_cast<uint32_t>((i * 16) << 16 | (i * 8) << 8 | i);
}

TEST(WinWindowIcon, TheStubsIconAreaBecomesThe32By32PixelsOfTheClassIcon) {
  const std::vector<uint8_t> area = IconArea();
  const std::vector<uint32_t> icon = DecodeIconArea(area);
  ASSERT_EQ(icon.size(), 32u * 32u);
  struct Case {
    int x, y;
    uint32_t xrgb;
  };
  // The colour index is (x + y) % 16, so (31, 31) has 62 % 16 = 14. Where the mask is set the
  // colour is combined with the desktop by exclusive or, so colour 0, black, leaves the desktop as
  // it is.
  const Case cases[] = {
      {1, 1, IconColour(2)},    {31, 31, IconColour(14)}, {17, 5, IconColour(6)},
      {20, 0, IconColour(4)},   // right half of the top row: opaque
      {0, 0, win::kColourDesktop ^ IconColour(0)},  // see-through: the desktop shows
      {5, 0, win::kColourDesktop ^ IconColour(5)},  // see-through and inverted by the colour
  };
  for (const Case& c : cases)
    EXPECT_EQ(icon[static_cast<size_t>(c.y * 32 + c.x)], c.xrgb) << c.x << ", " << c.y;
  EXPECT_TRUE(DecodeIconArea(std::span<const uint8_t>(area.data(), area.size() - 1)).empty())
      << "a short area gives the standard icon";

  Window w(Image(8, 16));
  ASSERT_EQ(w.desktop().TopLevelWindows().size(), 1u);
  EXPECT_TRUE(w.desktop().TopLevelWindows()[0].icon->empty()) << "no icon given: the standard one";
  Streams streams;
  // Built by hand because Window prints in its constructor, which would make the window before the
  // icon could be given. The streams are declared first so that they outlive this platform.
  WindowPlatform with_icon(CommandLine{"GAME.EXE", ""}, nullptr,
                           WindowOptions{true, streams.out, streams.in, streams.err, ""});
  with_icon.ApplyImageSettings(Image(8, 16));
  with_icon.ApplyIcon(area);
  with_icon.PutString("");
  EXPECT_EQ(*with_icon.desktop().TopLevelWindows()[0].icon, icon);
}

TEST(WinConsoleFont, ChoiceAndStepsWorkOnTheHeightsObtained) {
  // A font mapper that has only these heights and gives the nearest (the smaller on a tie).
  auto mapper = [](std::vector<int> heights) {
    // The inner function keeps its own copy of the heights, as the outer parameter is gone by the
    // time it is called. The strict comparison keeps the earlier height on a tie, which is the
    // smaller one because the lists ascend. The list must not be empty.
    return [heights](int asked) {
      int best = heights.front();
      for (int h : heights)
        if (std::abs(h - asked) < std::abs(best - asked)) best = h;
      return best;
    };
  };
  struct Case {
    const char* name;
    std::vector<int> heights;
    int system_height;
    int chosen, smaller_of_chosen, larger_of_chosen;
  };
  // Asking for a height does not mean getting it: with only 8 and 16, a request for 13 still gives
  // 16, and 12 is the first below it to give 8. A step with nothing further to reach returns the
  // height it started from, as with the single font of 14.
  const Case cases[] = {
      {"the installed VGA set", {8, 9, 12, 13, 14, 15, 16, 18, 20, 22, 24, 28, 32}, 16, 16, 15, 18},
      {"only 8 and 16", {8, 16}, 16, 16, 8, 16},
      {"only large fonts: the first obtained", {24, 32}, 16, 24, 24, 32},
      {"a single font", {14}, 16, 14, 14, 14},
      {"system font of 12", {8, 10, 12, 16}, 12, 12, 10, 16},
  };
  for (const Case& c : cases) {
    FontRequest request = mapper(c.heights);
    const int chosen = ChooseConsoleFontHeight(c.system_height, request);
    EXPECT_EQ(chosen, c.chosen) << c.name;
    EXPECT_EQ(SmallerFontHeight(chosen, request), c.smaller_of_chosen) << c.name;
    EXPECT_EQ(LargerFontHeight(chosen, request), c.larger_of_chosen) << c.name;
  }
}

}  // namespace
}  // namespace qv::winrt
