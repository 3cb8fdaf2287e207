// Printing: PRINTCONTROL and PRTJOB. The printer's device context is a document under way:
// its page is output target 3, a picture of the sheet at the printer's resolution
// (host/print/paper.h) that SELECTPRINT draws and prints on as on any other target; each
// finished frame becomes a page of a PDF file (host/print/pdf_document.h), which goes where
// host/print/document_destination.h says when the document ends.
#include "host/print/document_destination.h"
#include "winrt/window_platform.h"

namespace qv::winrt {

namespace raster = host::raster;
namespace print = host::print;

namespace {

constexpr int kStartDefault = 0, kStartWithDialog = 1, kNewFrame = 2, kEndDocument = 3;
constexpr int kDialogOk = 1, kDialogCancelled = 2;

// The palette index that shows white: the sheet's colour.
uint8_t WhiteIndex(const raster::Palette& palette) {
  for (int i = 255; i >= 0; --i)
    if (palette.ToXrgb(static_cast<uint8_t>(i)) == 0xFFFFFF) return static_cast<uint8_t>(i);
  return 255;
}

std::string PrinterName(int document_number) {
  const print::DocumentDestination d = print::DocumentDestinationFromEnvironment(document_number);
  return d.is_command ? "PDF to \"" + d.target + "\"" : "PDF file " + d.target;
}

}  // namespace

void WindowPlatform::PrintControl(engine::Args a) {
  EnsureWindow();
  FlushDrawing();
  switch (a[0].Int()) {
    case kNewFrame:
      if (print_job_) FinishPage(true);
      return;
    case kEndDocument:
      if (print_job_) EndPrinting(true);
      return;
    case kStartDefault:
    case kStartWithDialog:
      break;
    default: return;
  }
  if (!print_job_) {
    if (a[0].Int() == kStartWithDialog) {
      print_setup_.printer = PrinterName(documents_printed_ + 1);
      print_setup_.from_page = a[2].Int();
      print_setup_.to_page = a[3].Int();
      print_setup_.min_page = a[4].Int();
      print_setup_.max_page = a[5].Int();
      print_setup_.copies = a[6].Int();
      stream_.Flush();
      const std::optional<host::win::PrintSetup> chosen =
          host::win::PrintDialog(*desktop_, hwnd_, print_setup_);
      const bool store = control_ != nullptr && a[1].ref.valid();
      if (!chosen) {
        if (store) control_->StoreNumber(a[1].ref, kDialogCancelled);
        return;
      }
      print_setup_ = *chosen;
      if (store) control_->StoreNumber(a[1].ref, kDialogOk);
    }
    StartPrinting();
  }
  // The document starts (a document already under way goes on): the printer gets font slot
  // 0 in the graphics modes and the console's state as it is now.
  if (InGraphicsMode()) target_fonts_[3] = 0;
  if (graphics_.target() != 3) saved_states_[3] = console_.SaveState();
}

void WindowPlatform::StartPrinting() {
  PrintJob job;
  job.paper = print::DefaultPaper();
  job.document = std::make_unique<print::PdfDocument>(job.paper);
  print_job_ = std::move(job);
  target_fonts_[3] = 0;
  FinishPage(false);
}

void WindowPlatform::FinishPage(bool next_page) {
  const raster::Palette& palette = graphics_.palette();
  if (next_page) {
    // The page in its colours as the palette shows them now, at its full resolution.
    if (const raster::IndexedSurface* page = graphics_.TargetPixels(3)) {
      std::array<uint32_t, 256> xrgb{};
      for (int i = 0; i < 256; ++i) xrgb[static_cast<size_t>(i)] = palette.ToXrgb(static_cast<uint8_t>(i));
      raster::RgbSurface picture(page->width(), page->height());
      for (int y = 0; y < page->height(); ++y) {
        auto in = page->Row(y);
        auto out = picture.Row(y);
        for (size_t x = 0; x < in.size(); ++x) out[x] = xrgb[in[x]];
      }
      print_job_->document->AddPage(picture);
    }
  }
  const PrintJob& job = *print_job_;
  const bool on_page = graphics_.target() == 3;
  graphics_.SetPage(raster::IndexedSurface(job.paper.width_px, job.paper.height_px, WhiteIndex(palette)));
  if (on_page) graphics_.SetTarget(3);
}

void WindowPlatform::EndPrinting(bool deliver) {
  if (!print_job_) return;
  if (graphics_.target() == 3) SelectTarget(0);
  if (deliver) {
    // The last page counts when anything was drawn on it since the last frame.
    const raster::IndexedSurface* page = graphics_.TargetPixels(3);
    const uint8_t white = WhiteIndex(graphics_.palette());
    bool drawn = false;
    for (int y = 0; page != nullptr && y < page->height() && !drawn; ++y)
      for (uint8_t px : page->Row(y))
        if (px != white) {
          drawn = true;
          break;
        }
    if (drawn) FinishPage(true);
  }
  std::unique_ptr<print::PdfDocument> document = std::move(print_job_->document);
  print_job_.reset();
  graphics_.TakePage();
  if (!deliver || document->pages() == 0) return;
  std::string error;
  std::vector<uint8_t> bytes = document->Finish(&error);
  ++documents_printed_;
  if (!bytes.empty() &&
      print::Deliver(print::DocumentDestinationFromEnvironment(documents_printed_), bytes, &error))
    return;
  ShowBox("Print", "The document was not printed: " + error);
}

double WindowPlatform::PrtJob(engine::Args a) {
  switch (a.empty() ? -1 : a[0].Int()) {
    case 0: return print_job_ ? 1 : 0;
    case 1: return print_setup_.from_page;
    case 2: return print_setup_.to_page;
    case 3: return print_setup_.min_page;
    case 4: return print_setup_.max_page;
    case 5: return print_setup_.copies;
    default: return 0;
  }
}

}  // namespace qv::winrt
