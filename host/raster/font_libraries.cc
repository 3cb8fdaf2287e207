#define QV_FONT_LIBRARIES_TABLE
#include "host/raster/font_libraries.h"

#include <dlfcn.h>

namespace qv::host::raster {
namespace {

// What the table holds for a library that is missing: an initialisation that fails.
FT_Error NoFreeType(FT_Library* library) {
  *library = nullptr;
  return FT_Err_Cannot_Open_Resource;
}
FcBool NoFontconfig() { return FcFalse; }
void NoFini() {}

void* Open(const char* name, const char* fallback) {
  void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  return library != nullptr ? library : dlopen(fallback, RTLD_NOW | RTLD_LOCAL);
}

FontLibraries Load() {
  FontLibraries api;
  // The libraries stay loaded for the rest of the process.
  void* ft = Open("libfreetype.so.6", "libfreetype.so");
  void* fc = Open("libfontconfig.so.1", "libfontconfig.so");
  bool ft_complete = ft != nullptr, fc_complete = fc != nullptr;
#define QV_FT(name)                                                            \
  if (ft_complete) {                                                           \
    api.name = reinterpret_cast<decltype(&::name)>(dlsym(ft, #name));          \
    ft_complete = api.name != nullptr;                                         \
  }
#define QV_FC(name)                                                            \
  if (fc_complete) {                                                           \
    api.name = reinterpret_cast<decltype(&::name)>(dlsym(fc, #name));          \
    fc_complete = api.name != nullptr;                                         \
  }
#include "host/raster/font_library_functions.inc"
#undef QV_FT
#undef QV_FC
  if (!ft_complete) api.FT_Init_FreeType = NoFreeType;
  if (!fc_complete) {
    api.FcInit = NoFontconfig;
    api.FcFini = NoFini;
  }
  return api;
}

}  // namespace

const FontLibraries& Fonts() {
  static const FontLibraries api = Load();
  return api;
}

}  // namespace qv::host::raster
