#include "host/print/cairo_api.h"

#include <dlfcn.h>

#include <optional>

namespace qv::host::print {
namespace {

std::optional<CairoApi> Load() {
  void* library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) library = dlopen("libcairo.so", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return std::nullopt;
  // The library stays loaded for the rest of the process.
  CairoApi api;
  bool complete = true;
#define QV_CAIRO(name)                                                   \
  api.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name)); \
  complete = complete && api.name != nullptr;
#include "host/print/cairo_functions.inc"
#undef QV_CAIRO
  if (!complete) return std::nullopt;
  return api;
}

}  // namespace

const CairoApi* LoadedCairo() {
  static const std::optional<CairoApi> api = Load();
  return api ? &*api : nullptr;
}

}  // namespace qv::host::print
