/*
 * Builds a DOS attribute byte from a host file's type, permissions and name, and decides whether a
 * search accepts such a byte.
 */
#include "host/fs/dos_attributes.h"

#include <sys/stat.h>
#include <unistd.h>

namespace qv::host::fs {

uint8_t DosAttributesOf(const std::string& host_path, std::string_view name) {
  struct stat st {};
  // stat follows links; lstat still finds a dangling link, which then takes the system branch
  // below.
  if (stat(host_path.c_str(), &st) != 0 && lstat(host_path.c_str(), &st) != 0) return 0;
  uint8_t attributes = 0;
  if (S_ISDIR(st.st_mode)) {
    attributes = kAttrDirectory;
  } else if (S_ISREG(st.st_mode)) {
    attributes = kAttrArchive;
    // Read-only is a mark of the file: no write permission bit at all, or none for us.
    bool no_write_bits = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (no_write_bits || access(host_path.c_str(), W_OK) != 0) attributes |= kAttrReadOnly;
  } else {
    attributes = kAttrSystem;
  }
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attributes |= kAttrHidden;
  return attributes;
}

bool AcceptedBySearch(uint8_t entry_attributes, uint8_t selected) {
  if (entry_attributes == selected) return true;
  // A read-only file (33) or a hidden one (34) fails here.
  return selected == 0 && (entry_attributes == kAttrArchive || entry_attributes == kAttrSystem);
}

}  // namespace qv::host::fs
