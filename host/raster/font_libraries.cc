/*
 * Loads FreeType and fontconfig on the first call of Fonts and hands out one shared table of their
 * functions. If a library is incomplete, its initialisation entry is replaced by one that fails,
 * and other entries may be null. The macro must come before the header, which otherwise redefines
 * the function names used here.
 */
#define QV_FONT_LIBRARIES_TABLE
#include "host/raster/font_libraries.h"

#include "host/os/shared_library.h"

namespace qv::host::raster {
namespace {

// What the table holds for a library that is missing: an initialisation that fails.
FT_Error NoFreeType(FT_Library* library) {
  *library = nullptr;
  return FT_Err_Cannot_Open_Resource;
}
FcBool NoFontconfig() { return FcFalse; }
void NoFini() {}

FontLibraries Load() {
  FontLibraries api;
  void* ft = os::OpenSharedLibrary("libfreetype.so.6", "libfreetype.so");
  void* fc = os::OpenSharedLibrary("libfontconfig.so.1", "libfontconfig.so");
  bool ft_complete = ft != nullptr, fc_complete = fc != nullptr;
// After the first function not found, the rest of that library is not looked up.
#define QV_FT(name) ft_complete = ft_complete && os::ResolveFunction(ft, #name, api.name);
#define QV_FC(name) fc_complete = fc_complete && os::ResolveFunction(fc, #name, api.name);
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
