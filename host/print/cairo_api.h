// cairo, loaded when the first PDF document is made instead of when the program starts: cairo
// brings a dozen shared libraries (X11, xcb, pixman...) whose loading every start would pay,
// and only a program that prints pages needs them. The table holds the calls PdfDocument
// makes; LoadedCairo() fills it with dlopen on first use and gives null when the library, or one of
// its calls, cannot be found (the document then fails as a document cairo refuses does).
#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

namespace qv::host::print {

struct CairoApi {
#define QV_CAIRO(name) decltype(&::name) name = nullptr;
#include "host/print/cairo_functions.inc"
#undef QV_CAIRO
};

const CairoApi* LoadedCairo();

}  // namespace qv::host::print
