#include "host/raster/font_match.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <unistd.h>

#include "host/raster/font_libraries.h"

namespace qv::host::raster {

namespace {

constexpr const char* kMono = "Liberation Mono";
constexpr const char* kMonoAlt = "DejaVu Sans Mono";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kSerifAlt = "DejaVu Serif";
constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSansAlt = "DejaVu Sans";

using C = FontFamilyClass;

struct FaceRow {
  const char* face;  // lower case, without blanks
  FaceMapping mapping;
};

// The faces of that era: the core faces, the raster fonts that came with the system, the
// stroked (vector) fonts and the printer faces of the day.
constexpr std::array<FaceRow, 24> kFaces = {{
    {"courier", {kMono, kMonoAlt, C::kModern}},
    {"couriernew", {kMono, kMonoAlt, C::kModern}},
    {"terminal", {kMonoAlt, kMono, C::kModern}},
    {"fixedsys", {kMonoAlt, kMono, C::kModern}},
    {"lineprinter", {kMono, kMonoAlt, C::kModern}},
    {"modern", {kMonoAlt, kMono, C::kModern}},
    {"times", {kSerif, kSerifAlt, C::kRoman}},
    {"timesnewroman", {kSerif, kSerifAlt, C::kRoman}},
    {"tmsrmn", {kSerif, kSerifAlt, C::kRoman}},
    {"msserif", {kSerif, kSerifAlt, C::kRoman}},
    {"roman", {kSerifAlt, kSerif, C::kRoman}},
    {"cgtimes", {kSerif, kSerifAlt, C::kRoman}},
    {"helv", {kSans, kSansAlt, C::kSwiss}},
    {"helvetica", {kSans, kSansAlt, C::kSwiss}},
    {"arial", {kSans, kSansAlt, C::kSwiss}},
    {"mssansserif", {kSans, kSansAlt, C::kSwiss}},
    {"swiss", {kSans, kSansAlt, C::kSwiss}},
    {"univers", {kSans, kSansAlt, C::kSwiss}},
    {"smallfonts", {kSansAlt, kSans, C::kSwiss}},
    {"system", {kSansAlt, kSans, C::kSwiss}},
    // No script face comes with the system here: fontconfig's "cursive" alias finds one when
    // the user has one, else the sans face below it.
    {"script", {"cursive", nullptr, C::kScript}},
    {"symbol", {kSansAlt, kSans, C::kDecorative}},
    {"wingdings", {kSansAlt, kSans, C::kDecorative}},
    {"decorative", {kSansAlt, kSans, C::kDecorative}},
}};

std::string Key(std::string_view face) {
  std::string k;
  for (char c : face)
    if (c != ' ' && c != '\t') k.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return k;
}

FaceMapping ByPitchAndFamily(int pitch_and_family) {
  if ((pitch_and_family & 3) == 1) return {kMono, kMonoAlt, C::kModern};
  switch (pitch_and_family & 0xF0) {
    case 0x10: return {kSerif, kSerifAlt, C::kRoman};
    case 0x30: return {kMono, kMonoAlt, C::kModern};
    case 0x40: return {"cursive", nullptr, C::kScript};
    case 0x50: return {kSansAlt, kSans, C::kDecorative};
    default: return {kSans, kSansAlt, C::kSwiss};
  }
}

bool Readable(const std::string& path) {
  return !path.empty() && access(path.c_str(), R_OK) == 0;
}

FcConfig* Config() {
  // Loaded once: the list of installed fonts does not change while a program runs. What
  // fontconfig holds is given back at the end (its caches would otherwise count as leaks).
  static FcConfig* config = [] {
    if (FcInit() != FcTrue) return static_cast<FcConfig*>(nullptr);
    std::atexit(FcFini);
    return FcConfigGetCurrent();
  }();
  return config;
}

int FcWeightOf(int weight) {
  if (weight <= 0) weight = 400;
  return FcWeightFromOpenType(std::min(std::max(weight, 1), 1000));
}

}  // namespace

FaceMapping MapFaceName(std::string_view face, int pitch_and_family) {
  const std::string k = Key(face);
  if (k.empty()) return ByPitchAndFamily(pitch_and_family);
  for (const FaceRow& row : kFaces)
    if (k == row.face) return row.mapping;
  return FaceMapping{nullptr, nullptr, (pitch_and_family & 3) == 1 ? C::kModern : C::kSwiss};
}

FontFile MatchFont(const FontRequest& request) {
  FontFile fallback;
  fallback.path = kFallbackFontPath;
  fallback.family = "DejaVu Sans";
  fallback.synthetic_bold = request.weight >= 600;
  fallback.synthetic_italic = request.italic;

  const FaceMapping mapping = MapFaceName(request.face, request.pitch_and_family);
  fallback.family_class = mapping.family_class;
  FcConfig* config = Config();
  if (config == nullptr) return fallback;
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) return fallback;
  auto add_family = [&](const char* name) {
    if (name != nullptr && *name != 0)
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name));
  };
  if (mapping.first == nullptr) {
    add_family(request.face.c_str());
    const FaceMapping by_pitch = ByPitchAndFamily(request.pitch_and_family);
    add_family(by_pitch.first);
    add_family(by_pitch.second);
  } else {
    add_family(mapping.first);
    add_family(mapping.second);
  }
  const int fc_weight = FcWeightOf(request.weight);
  FcPatternAddInteger(pattern, FC_WEIGHT, fc_weight);
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return fallback;

  FontFile found;
  found.family_class = mapping.family_class;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  FcBool scalable = FcFalse;
  int index = 0, weight = 0, slant = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) found.path = reinterpret_cast<const char*>(file);
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) found.family = reinterpret_cast<const char*>(family);
  if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
  FcPatternGetBool(match, FC_SCALABLE, 0, &scalable);
  if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) != FcResultMatch) weight = FC_WEIGHT_REGULAR;
  if (FcPatternGetInteger(match, FC_SLANT, 0, &slant) != FcResultMatch) slant = FC_SLANT_ROMAN;
  FcPatternDestroy(match);
  if (!scalable || !Readable(found.path)) return fallback;
  // What the file lacks is made up: a bold stroke for a face without a bold file, a slant
  // for one without an italic.
  found.synthetic_bold = request.weight >= 600 && weight < FC_WEIGHT_DEMIBOLD;
  found.synthetic_italic = request.italic && slant == FC_SLANT_ROMAN;
  if (mapping.first == nullptr) {
    // A face of the user's own: its class from what it is.
    if (found.family.find("Mono") != std::string::npos) found.family_class = C::kModern;
    else if (found.family.find("Serif") != std::string::npos && found.family.find("Sans") == std::string::npos)
      found.family_class = C::kRoman;
  }
  return found;
}

}  // namespace qv::host::raster
