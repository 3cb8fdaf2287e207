// INPUT # and LINE INPUT #: fields and lines from INPUT files.
#include <cstdlib>
#include <string>

#include "engine/file_bytes.h"
#include "engine/file_table.h"

namespace qv::engine {
namespace {

constexpr uint8_t kCr = '\r';
constexpr uint8_t kLf = '\n';

int CheckInput(const FileSlot* slot) {
  if (slot == nullptr) return kErrNotOpen;
  if (slot->mode != FileMode::kInput) return kErrBadFileMode;
  if (slot->at_end) return kErrPastEnd;
  return kFileOk;
}

// Makes [byte] the next byte to deliver; a Ctrl-Z there is the end of the file.
void KeepAhead(FileSlot& slot, uint8_t byte) {
  if (byte == kCtrlZ) {
    slot.at_end = true;
  } else {
    slot.look_ahead = byte;
  }
}

// Skips the separators after a field that ended with [terminator] (0 = none). A CR LF pair is
// one line end; a second line end in a row is an empty line, whose own line end is consumed
// here and whose empty field the next INPUT # delivers.
int SkipSeparators(FileSlot& slot, uint8_t terminator) {
  int line_ends = terminator == kCr || terminator == kLf ? 1 : 0;
  bool after_cr = terminator == kCr;
  for (;;) {
    uint8_t c = 0;
    if (int error = ReadFileByte(slot, &c); error != kFileOk) return error;
    if (c == kLf && after_cr) {
      after_cr = false;
      continue;
    }
    if (c == kCr || c == kLf) {
      if (++line_ends < 2) {
        after_cr = c == kCr;
        continue;
      }
      if (c == kCr) {
        uint8_t next = 0;
        if (int error = ReadFileByte(slot, &next); error != kFileOk) return error;
        if (next != kLf) KeepAhead(slot, next);
      }
      slot.empty_field_pending = !slot.at_end;
      return kFileOk;
    }
    if (c == ' ' || c == ',') {
      after_cr = false;
      continue;
    }
    KeepAhead(slot, c);
    return kFileOk;
  }
}

}  // namespace

double FileTable::FieldToNumber(std::string_view text) {
  return std::atof(std::string(text).c_str());
}

int FileTable::InputField(int32_t file, bool numeric_target, std::string* text) {
  text->clear();
  FileSlot* slot = FindSlot(file);
  if (int error = CheckInput(slot); error != kFileOk) return error;
  if (slot->empty_field_pending) {
    slot->empty_field_pending = false;
    return SkipSeparators(*slot, kLf);
  }
  uint8_t c = 0;
  if (int error = ReadFileByte(*slot, &c); error != kFileOk) return error;
  // A carriage return before the field is skipped once, so that the LF of its CR LF ends an
  // empty field. A line feed there is a whole line end already (separators are skipped in
  // pairs): it ends an empty field itself, as an empty line of a file with LF line ends.
  if (c == kCr) {
    if (int error = ReadFileByte(*slot, &c); error != kFileOk) return error;
  }
  bool any_byte = false;
  bool seen_non_space = false;
  uint8_t terminator = 0;
  for (;;) {
    if (c == kCtrlZ) {
      slot->at_end = true;
      if (!any_byte) return kErrPastEnd;
      break;
    }
    if (c == ',' || c == kCr || c == kLf) {
      terminator = c;
      break;
    }
    if (numeric_target && c == ' ' && seen_non_space) {
      terminator = c;
      break;
    }
    any_byte = true;
    // Quotes are dropped from string fields; they do not protect commas.
    if (numeric_target || c != '"') {
      text->push_back(static_cast<char>(c));
      if (c != ' ') seen_non_space = true;
    }
    // A longer field is cut here; the rest of it is the next field, so nothing is lost.
    if (text->size() >= static_cast<size_t>(kInputFieldMax)) break;
    if (int error = ReadFileByte(*slot, &c); error != kFileOk) return error;
  }
  while (!text->empty() && text->back() == ' ') text->pop_back();
  if (slot->at_end) return kFileOk;
  return SkipSeparators(*slot, terminator);
}

int FileTable::LineInput(int32_t file, std::string* line) {
  line->clear();
  FileSlot* slot = FindSlot(file);
  if (int error = CheckInput(slot); error != kFileOk) return error;
  uint8_t line_end = 0;  // CR, LF, or 0 when the line ended at the end of the file
  if (slot->empty_field_pending) {
    // INPUT # already consumed this empty line's line end.
    slot->empty_field_pending = false;
    line_end = kLf;
  } else {
    for (;;) {
      uint8_t c = 0;
      if (int error = ReadFileByte(*slot, &c); error != kFileOk) return error;
      if (c == kCtrlZ) {
        slot->at_end = true;
        return kFileOk;
      }
      // A line feed alone ends a line too: files made on this system end their lines so, and
      // reading such a file as one long line would be no use to anyone.
      if (c == kCr || c == kLf) {
        line_end = c;
        break;
      }
      if (line->size() >= static_cast<size_t>(kLineInputMax)) {
        // A longer line is delivered in pieces: the rest is the next line.
        slot->look_ahead = c;
        return kFileOk;
      }
      line->push_back(static_cast<char>(c));
    }
  }
  uint8_t next = 0;
  if (int error = ReadFileByte(*slot, &next); error != kFileOk) return error;
  // After a carriage return one further CR or LF belongs to the line end (CR LF).
  if (line_end == kCr && (next == kCr || next == kLf)) {
    if (int error = ReadFileByte(*slot, &next); error != kFileOk) return error;
  }
  // The byte after the line end; a Ctrl-Z there is the end of the file, so EOF is true as soon
  // as the last line has been read.
  KeepAhead(*slot, next);
  return kFileOk;
}

}  // namespace qv::engine
