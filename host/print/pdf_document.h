// A printed document as a PDF file: one page per finished frame, each page the picture the
// program drew, at its full resolution (no resampling: the pixels are the printer's dots),
// made with cairo. The file is built in memory and handed out whole when the document ends,
// so a document that is abandoned leaves nothing behind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/print/paper.h"
#include "host/raster/surface.h"

namespace qv::host::print {

class PdfDocument {
 public:
  explicit PdfDocument(const Paper& paper);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // Adds a page: [picture] (XRGB) covers the sheet, its pixels at kPrinterDpi from the
  // top-left corner. False when cairo cannot take it.
  bool AddPage(const raster::RgbSurface& picture);
  int pages() const { return pages_; }
  // The file's bytes; empty with [error] set when it could not be made.
  std::vector<uint8_t> Finish(std::string* error);

 private:
  struct Cairo;
  Paper paper_;
  std::unique_ptr<Cairo> cairo_;
  std::vector<uint8_t> bytes_;
  int pages_ = 0;
  bool failed_ = false;
};

}  // namespace qv::host::print
