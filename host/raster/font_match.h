// Which installed scalable font stands in for a face a program of that era asks for.
//
// Programs name the faces of their day ("Helv", "Tms Rmn", "Courier New", "System", ...) or
// none at all, leaving the choice to the pitch and family byte. Those names are mapped to the
// families every Debian machine has (Liberation, metric twins of the old core faces, then
// DejaVu); any other name is asked of fontconfig as it stands, so a font the user installed is
// found under its own name. fontconfig then picks the file of the weight and slant asked for.
// Whatever happens - no fontconfig, no match, a match that is not a scalable font - the answer
// is a font file: DejaVu Sans at its Debian path is the last resort, so a program never finds
// itself without a font because of what is installed.
#pragma once

#include <string>
#include <string_view>

namespace qv::host::raster {

// The families of that era's pitch-and-family byte (its high nibble).
enum class FontFamilyClass : int {
  kDontCare = 0x00,
  kRoman = 0x10,
  kSwiss = 0x20,
  kModern = 0x30,
  kScript = 0x40,
  kDecorative = 0x50,
};

struct FontRequest {
  std::string face;          // as the program names it; empty: by pitch and family
  int weight = 400;          // 100 .. 900; 700 is bold
  bool italic = false;
  int pitch_and_family = 0;  // low 2 bits: 0 default, 1 fixed, 2 variable; high nibble: family
};

struct FontFile {
  std::string path;
  int index = 0;             // face index inside the file
  std::string family;        // the installed family's name
  FontFamilyClass family_class = FontFamilyClass::kSwiss;
  // The file has no weight or slant of its own as asked: the renderer makes them up.
  bool synthetic_bold = false;
  bool synthetic_italic = false;
};

// The installed families that stand in for [face] (one of the era's names, matched without
// regard to case and blanks) or, for an empty or unknown face, for the pitch and family byte;
// the first is preferred. Unknown names give an empty family list.
struct FaceMapping {
  const char* first = nullptr;   // e.g. "Liberation Sans"
  const char* second = nullptr;  // e.g. "DejaVu Sans"
  FontFamilyClass family_class = FontFamilyClass::kSwiss;
};
FaceMapping MapFaceName(std::string_view face, int pitch_and_family);

// The font file for the request (see above); never fails.
FontFile MatchFont(const FontRequest& request);

// The last resort, used when fontconfig has nothing to offer.
inline constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace qv::host::raster
