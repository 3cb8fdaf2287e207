/*
 * Opens the cairo library at run time and gives out its table of functions only when every one of
 * them was found.
 */
#include "host/print/cairo_api.h"

#include <optional>

#include "host/os/shared_library.h"

namespace qv::host::print {
namespace {

std::optional<CairoApi> Load() {
  void* library = os::OpenSharedLibrary("libcairo.so.2", "libcairo.so");
  if (library == nullptr) return std::nullopt;
  CairoApi api;
  bool complete = true;
#define QV_CAIRO(name) complete = complete && os::ResolveFunction(library, #name, api.name);
#include "host/print/cairo_functions.inc"
#undef QV_CAIRO
  if (!complete) return std::nullopt;
  return api;
}

}  // namespace

const CairoApi* LoadedCairo() {
  // Load runs once, on the first call; a failure is kept too and not tried again.
  static const std::optional<CairoApi> api = Load();
  return api ? &*api : nullptr;
}

}  // namespace qv::host::print
