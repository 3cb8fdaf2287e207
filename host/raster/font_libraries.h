// FreeType and fontconfig, loaded when a program first asks for a scalable font instead of
// when it starts: with the libraries they bring (brotli, expat) they cost every start a part
// of its time, and most programs print in the cell fonts only. The two files that use them
// include this header in place of linking them; their calls go through a table that the
// first call fills with dlopen. When a library cannot be loaded its initialisation fails
// (FT_Init_FreeType gives an error, FcInit false), which the fonts already handle as no
// font being found; the other calls are made only after a successful initialisation. A call
// added to those files needs its line in font_library_functions.inc and here.
#pragma once

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

namespace qv::host::raster {

struct FontLibraries {
#define QV_FT(name) decltype(&::name) name = nullptr;
#define QV_FC(name) decltype(&::name) name = nullptr;
#include "host/raster/font_library_functions.inc"
#undef QV_FT
#undef QV_FC
};

const FontLibraries& Fonts();

}  // namespace qv::host::raster

#ifndef QV_FONT_LIBRARIES_TABLE
#define FT_Init_FreeType (::qv::host::raster::Fonts().FT_Init_FreeType)
#define FT_New_Face (::qv::host::raster::Fonts().FT_New_Face)
#define FT_Done_Face (::qv::host::raster::Fonts().FT_Done_Face)
#define FT_Get_Sfnt_Table (::qv::host::raster::Fonts().FT_Get_Sfnt_Table)
#define FT_Set_Char_Size (::qv::host::raster::Fonts().FT_Set_Char_Size)
#define FT_Set_Transform (::qv::host::raster::Fonts().FT_Set_Transform)
#define FT_Get_Char_Index (::qv::host::raster::Fonts().FT_Get_Char_Index)
#define FT_Load_Glyph (::qv::host::raster::Fonts().FT_Load_Glyph)
#define FT_Outline_EmboldenXY (::qv::host::raster::Fonts().FT_Outline_EmboldenXY)
#define FT_Render_Glyph (::qv::host::raster::Fonts().FT_Render_Glyph)
#define FcInit (::qv::host::raster::Fonts().FcInit)
#define FcFini (::qv::host::raster::Fonts().FcFini)
#define FcConfigGetCurrent (::qv::host::raster::Fonts().FcConfigGetCurrent)
#define FcWeightFromOpenType (::qv::host::raster::Fonts().FcWeightFromOpenType)
#define FcPatternCreate (::qv::host::raster::Fonts().FcPatternCreate)
#define FcPatternDestroy (::qv::host::raster::Fonts().FcPatternDestroy)
#define FcPatternAddString (::qv::host::raster::Fonts().FcPatternAddString)
#define FcPatternAddInteger (::qv::host::raster::Fonts().FcPatternAddInteger)
#define FcPatternAddBool (::qv::host::raster::Fonts().FcPatternAddBool)
#define FcPatternGetString (::qv::host::raster::Fonts().FcPatternGetString)
#define FcPatternGetInteger (::qv::host::raster::Fonts().FcPatternGetInteger)
#define FcPatternGetBool (::qv::host::raster::Fonts().FcPatternGetBool)
#define FcConfigSubstitute (::qv::host::raster::Fonts().FcConfigSubstitute)
#define FcDefaultSubstitute (::qv::host::raster::Fonts().FcDefaultSubstitute)
#define FcFontMatch (::qv::host::raster::Fonts().FcFontMatch)
#endif
