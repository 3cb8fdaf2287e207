// DOS file attributes of host files, and the acceptance rule of DIR$ searches.
//
//   bit:   1 read-only | 2 hidden | 4 system | 8 volume label | 16 directory | 32 archive
//
// A plain file is archive (32), plus read-only when it cannot be written by us, plus hidden
// when its name begins with a dot. A directory is 16 (plus hidden for a dot name; DOS kept no
// read-only mark on directories). Devices, pipes and sockets count as system files (4).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv::host::fs {

inline constexpr uint8_t kAttrReadOnly = 1;
inline constexpr uint8_t kAttrHidden = 2;
inline constexpr uint8_t kAttrSystem = 4;
inline constexpr uint8_t kAttrVolume = 8;
inline constexpr uint8_t kAttrDirectory = 16;
inline constexpr uint8_t kAttrArchive = 32;

// The attribute byte of the file at [host_path] whose directory entry is [name]; 0 when it
// does not exist.
uint8_t DosAttributesOf(const std::string& host_path, std::string_view name);

// A search for [selected] accepts an entry whose attribute byte equals it, or, when [selected]
// is 0, an entry whose byte is 32 or 4.
bool AcceptedBySearch(uint8_t entry_attributes, uint8_t selected);

}  // namespace qv::host::fs
