// PRINT # and WRITE #: text output to OUTPUT and APPEND files (and PRINT # to COM ports).
#include <string>

#include "engine/file_bytes.h"
#include "engine/file_table.h"
#include "engine/format_number.h"

namespace qv::engine {
namespace {

// Columns count from 1, as print_column does. Past column 71 no entry matches and a zone end adds
// no spaces.
constexpr uint16_t kZoneColumns[] = {15, 29, 43, 57, 71};

// A write the system refuses (a full disk) is reported, never taken for written data.
int PutBytes(FileSlot& slot, std::string_view bytes, Platform* platform) {
  for (char c : bytes) {
    if (!WriteFileByte(slot, static_cast<uint8_t>(c), platform)) return kErrWriteFailed;
    // Advances only after a successful write, and counts a line feed as one column even where a CR
    // is added on disk.
    ++slot.print_column;
  }
  return kFileOk;
}

}  // namespace

namespace {

bool PrintsTo(const FileSlot& slot) {
  return slot.mode == FileMode::kOutput || slot.mode == FileMode::kAppend ||
         slot.mode == FileMode::kCom;
}

}  // namespace

bool FileTable::CanPrint(int32_t file) {
  FileSlot* slot = FindSlot(file);
  return slot != nullptr && PrintsTo(*slot);
}

// The item goes out before its ending, and a failed item returns at once, so no line end or
// padding follows a partial item.
int FileTable::Print(int32_t file, const FileItem& item, PrintEnd end) {
  FileSlot* slot = FindSlot(file);
  if (slot == nullptr) return kErrNotOpen;
  if (!PrintsTo(*slot)) return kErrNotOutput;
  int error = item.is_string ? PutBytes(*slot, item.text, platform_)
                             : PutBytes(*slot, FileNumberText(item.kind, item.number), platform_);
  if (error != kFileOk) return error;
  switch (end) {
    case PrintEnd::kNewLine:
      error = PutBytes(*slot, "\n", platform_);
      slot->print_column = 1;
      break;
    case PrintEnd::kZone:
      for (uint16_t zone : kZoneColumns) {
        // Picks the first zone column not yet passed: after "abc" from column 1 the column is 4,
        // so 11 spaces bring it to 15.
        if (zone < slot->print_column) continue;
        // PutBytes advances print_column, which ends the loop; a refused write does not, so
        // without the error test the loop would never finish.
        while (error == kFileOk && slot->print_column < zone) {
          error = PutBytes(*slot, " ", platform_);
        }
        break;
      }
      break;
    case PrintEnd::kNothing:
      break;
  }
  return error;
}

int FileTable::Write(int32_t file, const FileItem& item, bool last) {
  FileSlot* slot = FindSlot(file);
  if (slot == nullptr) return kErrNotOpen;
  // COM ports are refused here, although Print accepts them.
  if (slot->mode != FileMode::kOutput && slot->mode != FileMode::kAppend) return kErrNotOutput;
  std::string text;
  if (item.is_string) {
    text.reserve(item.text.size() + 2);
    text += '"';
    text += item.text;
    text += '"';
  } else {
    text = WriteNumberText(item.kind, item.number);
  }
  // Each call writes one item with its delimiter, so the caller must set last on the final item to
  // end the line.
  text += last ? '\n' : ',';
  int error = PutBytes(*slot, text, platform_);
  if (last) slot->print_column = 1;
  return error;
}

}  // namespace qv::engine
