// Printing: where a document goes, the paper of the pages, the PDF file itself and the print
// dialog's choices.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>

#include "host/print/document_destination.h"
#include "host/print/paper.h"
#include "host/print/pdf_document.h"
#include "host/win/print_dialog.h"
#include "host/win_test_support.h"

namespace qv::host {
namespace {

// The PDF setting wins over the printer setting, and a leading '|' is stripped and makes the rest
// a command. Documents after the first get their number before the extension, so out/doc.pdf as
// document 3 is out/doc-3.pdf. The dot in out.v1/doc belongs to the folder, so the number goes at
// the end. A printer setting that is a file path lends only its folder.
TEST(DocumentDestination, SettingsAndNumbers) {
  struct Case {
    const char* pdf;
    const char* printer;
    int number;
    bool command;
    const char* target;
  };
  const Case cases[] = {
      {"doc.pdf", "", 1, false, "doc.pdf"},
      {"out/doc.pdf", "lp", 3, false, "out/doc-3.pdf"},
      {"out.v1/doc", "", 2, false, "out.v1/doc-2"},
      {"|lp -d office", "PRINTER.OUT", 1, true, "lp -d office"},
      {"", "|lp", 2, true, "lp"},
      {"", "sh", 1, true, "sh"},  // a bare name found on PATH is a command
      {"", "/nonexistent-folder/printer.txt", 1, false, "/nonexistent-folder/PRINT-1.pdf"},
      {"", "", 1, false, "PRINT-1.pdf"},
  };
  for (const Case& c : cases) {
    const print::DocumentDestination d = print::ChooseDocumentDestination(c.pdf, c.printer, c.number);
    EXPECT_EQ(d.is_command, c.command) << c.pdf << " / " << c.printer;
    EXPECT_EQ(d.target, c.target) << c.pdf << " / " << c.printer;
  }
}

// The braces fill DocumentDestination as is_command, then target. A file that cannot be opened
// must be named in the error text.
TEST(DocumentDestination, AFileThatCannotBeWrittenSaysSo) {
  std::string error;
  const uint8_t bytes[] = {1, 2, 3};
  EXPECT_FALSE(print::Deliver({false, "/nonexistent-folder/x.pdf"}, bytes, &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.pdf"), std::string::npos);
  // A command that starts but exits with a nonzero status counts as a failed delivery.
  EXPECT_FALSE(print::Deliver({true, "exit 4"}, bytes, &error));
  EXPECT_TRUE(print::Deliver({true, "cat >/dev/null"}, bytes, &error));
}

TEST(Paper, ByNameAndLocale) {
  EXPECT_EQ(print::PaperOfLocale("en_US.UTF-8").name, "Letter");
  EXPECT_EQ(print::PaperOfLocale("es_MX").name, "Letter");
  EXPECT_EQ(print::PaperOfLocale("de_DE.UTF-8").name, "A4");
  EXPECT_EQ(print::PaperOfLocale("C.UTF-8").name, "A4");
  const print::Paper a4 = print::PaperNamed("A4");
  // The pixel sizes are the paper at 300 per inch: Letter is 8.5 by 11 inches, hence 2550 by 3300,
  // and its width in points is 8.5 * 72 = 612.
  EXPECT_EQ(a4.width_px, 2480);
  EXPECT_EQ(a4.height_px, 3508);
  // Names are matched without regard to case or surrounding white space; an unknown name, as in
  // the last check, gives A4.
  const print::Paper letter = print::PaperNamed(" letter\n");
  EXPECT_EQ(letter.width_px, 2550);
  EXPECT_EQ(letter.height_px, 3300);
  EXPECT_DOUBLE_EQ(letter.width_pt, 612);
  EXPECT_EQ(print::PaperNamed("tabloid-of-my-own").name, "A4");
}

TEST(PdfDocument, OnePagePerPicture) {
  print::PdfDocument doc(print::PaperNamed("a5"));
  raster::RgbSurface page(40, 60, 0xFFFFFF);
  page.Set(3, 3, 0);
  EXPECT_TRUE(doc.AddPage(page));
  EXPECT_TRUE(doc.AddPage(page));
  // An empty surface is refused and must not leave a blank page behind, which is why the count
  // below is still 2.
  EXPECT_FALSE(doc.AddPage(raster::RgbSurface()));
  std::string error;
  const std::vector<uint8_t> bytes = doc.Finish(&error);
  ASSERT_GT(bytes.size(), 100u) << error;
  const std::string text(bytes.begin(), bytes.end());
  // rfind with position 0 can match only at the very start, so this checks the file's first bytes.
  EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
  EXPECT_NE(text.find("/Count 2"), std::string::npos);
}

TEST(PdfDocument, AnAbandonedDocumentGoesQuietly) {
  // Under the sanitizers: what cairo writes as the surface goes lands nowhere it should not.
  print::PdfDocument doc(print::PaperNamed("a5"));
  // Finish is deliberately not called: the destructor at the end of the test is what is being
  // exercised.
  EXPECT_TRUE(doc.AddPage(raster::RgbSurface(10, 10, 0xFFFFFF)));
}

// ReadPrintFields trims the fields, puts the range in order, clamps it to min_page and max_page
// and raises copies to at least 1. A field that is empty or no number makes it return false.
TEST(PrintFields, RangeAndCopies) {
  struct Case {
    const char *from, *to, *copies;
    bool ok;
    int want_from, want_to, want_copies;
  };
  const Case cases[] = {
      {"2", "5", "3", true, 2, 5, 3},
      {" 7 ", "3", "0", true, 3, 7, 1},     // swapped, at least one copy
      {"0", "99", "2", true, 1, 9, 2},      // within the document's pages 1 to 9
      {"two", "5", "1", false, 0, 0, 0},
      {"2", "", "1", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    win::PrintSetup s;
    s.min_page = 1;
    s.max_page = 9;
    EXPECT_EQ(win::ReadPrintFields(c.from, c.to, c.copies, s), c.ok) << c.from;
    // After a refusal only the return value is checked; the zeros in those rows are not expected
    // results.
    if (!c.ok) continue;
    EXPECT_EQ(s.from_page, c.want_from) << c.from;
    EXPECT_EQ(s.to_page, c.want_to) << c.from;
    EXPECT_EQ(s.copies, c.want_copies) << c.from;
  }
}

// Gives each test an owner window and a setup whose range, 2 to 4, lies strictly inside the
// document's pages 1 to 6, so an answer that fell back to the limits would show.
class PrintDialogTest : public win::testing::WinFixture {
 protected:
  void SetUp() override {
    owner = MakeTopLevel("Owner", 0, 0, 400, 300);
    Pump();
    WaitOnScript();
    initial.printer = "PDF file x.pdf";
    initial.from_page = 2;
    initial.to_page = 4;
    initial.min_page = 1;
    initial.max_page = 6;
    initial.copies = 2;
  }
  win::Hwnd owner = 0;
  win::PrintSetup initial;
};

TEST_F(PrintDialogTest, KeysAndAnswers) {
  // Enter on OK keeps what the program gave; Escape cancels.
  script.push_back([this] { desktop.KeyDown(win::KeyCode::kEnter, 0); });
  // PrintDialog returns only when the dialog is answered, so the key press has to be queued before
  // the call.
  std::optional<win::PrintSetup> got = win::PrintDialog(desktop, owner, initial);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->from_page, 2);
  EXPECT_EQ(got->to_page, 4);
  EXPECT_EQ(got->copies, 2);
  script.push_back([this] { desktop.KeyDown(win::KeyCode::kEscape, 0); });
  EXPECT_FALSE(win::PrintDialog(desktop, owner, initial));
  // A headless answer ends it at once.
  desktop.SetModalAnswerer([](win::Desktop&, const win::ModalQuery& q) -> std::optional<int> {
    // The query's text carries the printer name from the setup, so a headless caller can see what
    // it is answering.
    EXPECT_EQ(q.text, "Printer: PDF file x.pdf");
    return win::IDCANCEL;
  });
  EXPECT_FALSE(win::PrintDialog(desktop, owner, initial));
  // The owner must accept input again once the dialog has ended, also when it was answered without
  // keys.
  EXPECT_TRUE(desktop.IsWindowEnabled(owner));
}

}  // namespace
}  // namespace qv::host
