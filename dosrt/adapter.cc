/*
 * Turns an adapter name into a driver number and its highest mode, with the environment variable
 * as one source of that name.
 */
#include "dosrt/adapter.h"

#include <cstdlib>
#include <strings.h>

#include "host/bgi/modes.h"

namespace qv::dosrt {

namespace bgi = host::bgi;

Adapter AdapterNamed(std::string_view name) {
  auto is = [&](const char* s) {
    // Without the length test, the prefix "EG" would match "EGA", since strncasecmp stops after
    // name.size() characters.
    return name.size() == std::string_view(s).size() &&
           strncasecmp(name.data(), s, name.size()) == 0;
  };
  if (is("CGA")) return Adapter{bgi::kCga, bgi::kCgaHigh};
  if (is("EGA")) return Adapter{bgi::kEga, bgi::kEgaHigh};
  if (is("NONE")) return Adapter{-2, 0};
  return Adapter{bgi::kVga, bgi::kVgaHigh};
}

Adapter AdapterFromEnvironment() {
  const char* name = std::getenv("QV_DOS_ADAPTER");
  return AdapterNamed(name == nullptr ? "VGA" : name);
}

}  // namespace qv::dosrt
