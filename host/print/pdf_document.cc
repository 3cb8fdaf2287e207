#include "host/print/pdf_document.h"

#include <cstring>

#include "host/print/cairo_api.h"

namespace qv::host::print {

struct PdfDocument::Cairo {
  const CairoApi* api = LoadedCairo();
  cairo_surface_t* pdf = nullptr;
  ~Cairo() {
    if (pdf != nullptr) api->cairo_surface_destroy(pdf);
  }
};

namespace {

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfDocument::PdfDocument(const Paper& paper) : paper_(paper), cairo_(std::make_unique<Cairo>()) {
  // Without the library no document can be made: it fails as one cairo refuses.
  if (cairo_->api == nullptr) {
    failed_ = true;
    return;
  }
  const CairoApi& c = *cairo_->api;
  cairo_->pdf = c.cairo_pdf_surface_create_for_stream(Append, &bytes_, paper.width_pt, paper.height_pt);
  if (c.cairo_surface_status(cairo_->pdf) != CAIRO_STATUS_SUCCESS) failed_ = true;
}

PdfDocument::~PdfDocument() {
  // Cairo still writes the file's end while the surface goes: into bytes_, which must
  // outlive it.
  cairo_.reset();
}

bool PdfDocument::AddPage(const raster::RgbSurface& picture) {
  if (failed_ || picture.IsEmpty()) return false;
  const CairoApi& c = *cairo_->api;
  cairo_surface_t* image = c.cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width(), picture.height());
  if (c.cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    c.cairo_surface_destroy(image);
    return false;
  }
  // Cairo's RGB24 is a 32-bit 0x00RRGGBB in the machine's byte order: our XRGB pixels as
  // they are, row by row (its rows may be padded).
  c.cairo_surface_flush(image);
  unsigned char* data = c.cairo_image_surface_get_data(image);
  const int stride = c.cairo_image_surface_get_stride(image);
  for (int y = 0; y < picture.height(); ++y)
    std::memcpy(data + static_cast<ptrdiff_t>(y) * stride, picture.Row(y).data(),
                static_cast<size_t>(picture.width()) * sizeof(uint32_t));
  c.cairo_surface_mark_dirty(image);

  cairo_t* cr = c.cairo_create(cairo_->pdf);
  c.cairo_scale(cr, 72.0 / kPrinterDpi, 72.0 / kPrinterDpi);
  c.cairo_set_source_surface(cr, image, 0, 0);
  // Dots stay dots: no smoothing between them when the page is shown or printed.
  c.cairo_pattern_set_filter(c.cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  c.cairo_paint(cr);
  c.cairo_show_page(cr);
  const bool ok = c.cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  c.cairo_destroy(cr);
  c.cairo_surface_destroy(image);
  if (!ok) {
    failed_ = true;
    return false;
  }
  ++pages_;
  return true;
}

std::vector<uint8_t> PdfDocument::Finish(std::string* error) {
  if (!failed_) {
    const CairoApi& c = *cairo_->api;
    c.cairo_surface_finish(cairo_->pdf);
    if (c.cairo_surface_status(cairo_->pdf) != CAIRO_STATUS_SUCCESS) failed_ = true;
  }
  if (failed_) {
    if (error != nullptr) *error = "the PDF file could not be made";
    return {};
  }
  return std::move(bytes_);
}

}  // namespace qv::host::print
