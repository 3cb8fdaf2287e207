// The DOS platform's graphics statements: DosGraphics does the work, errors are raised here.
#include <cstdlib>

#include "dosrt/dos_platform.h"
#include "dosrt/screen_picture.h"
#include "host/raster/png_file.h"
#include "image/operands.h"

namespace qv::dosrt {

namespace {

// True only for a valid reference to an integer, long or single array element; a string argument
// fails whatever its reference says. GET and PUT use it to decide whether the argument has array
// bytes they may ask for.
bool IsNumericElement(const engine::Arg& a) {
  const uint8_t k = image::GlobalKind(a.ref.kind);
  return !a.is_string && a.ref.valid() &&
         (k == image::kIntElem || k == image::kLongElem || k == image::kSingleElem);
}

}  // namespace

void DosPlatform::Color1(engine::Args a) {
  if (a.empty()) return;
  // The one-argument form keeps the console's current background.
  Raise(graphics_.Color(a[0].Int(), console_.background(), false));
}

void DosPlatform::Color2(engine::Args a) {
  if (a.size() < 2) return;
  Raise(graphics_.Color(a[0].Int(), a[1].Int(), true));
}

// The second argument goes on as its unconverted number, while the first is taken as an integer.
void DosPlatform::Palette(engine::Args a) { Raise(graphics_.Palette(a[0].Int(), a[1].number)); }
void DosPlatform::Line(engine::Args a) { Raise(graphics_.Line(a)); }
void DosPlatform::Circle(engine::Args a) { Raise(graphics_.Circle(a)); }
void DosPlatform::Paint(engine::Args a) { Raise(graphics_.Paint(a)); }
void DosPlatform::Pset(engine::Args a) { Raise(graphics_.Pset(a, false)); }
void DosPlatform::Preset(engine::Args a) { Raise(graphics_.Pset(a, true)); }

void DosPlatform::GetGraphics(engine::Args a) {
  const bool numeric = IsNumericElement(a[6]);
  std::span<uint8_t> bytes;
  // Without a numeric element the span stays empty, yet Get is still called: it learns the reason
  // from the flag, and the error number it returns is what gets raised.
  if (numeric && control_ != nullptr) bytes = control_->ArrayBytesFrom(a[6].ref);
  Raise(graphics_.Get(a, bytes, numeric));
}

void DosPlatform::PutGraphics(engine::Args a) {
  const bool numeric = IsNumericElement(a[3]);
  std::span<uint8_t> bytes;
  if (numeric && control_ != nullptr) bytes = control_->ArrayBytesFrom(a[3].ref);
  Raise(graphics_.Put(a, bytes, numeric));
}

double DosPlatform::Point(engine::Args a) { return graphics_.Point(a); }

host::raster::RgbSurface DosPlatform::ScreenPicture() const {
  return dosrt::ScreenPicture(screen_, graphics_.library());
}

bool DosPlatform::WriteScreenDump(const std::string& name) {
  // The length test comes first because size() - 4 would wrap round for a shorter name and compare
  // would throw. The match is case-sensitive, so "a.PNG" gets the text rows.
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
    // An empty string means the picture was written.
    const std::string error = host::raster::WritePng(name, ScreenPicture());
    if (!error.empty()) std::fprintf(stderr, "QV_SCREEN_DUMP: %s\n", error.c_str());
    return error.empty();
  }
  if (!host::present::WriteTextFile(name, ScreenDump())) {
    std::fprintf(stderr, "QV_SCREEN_DUMP: %s cannot be written\n", name.c_str());
    return false;
  }
  return true;
}

}  // namespace qv::dosrt
