#include "dosrt/line_editor.h"

namespace qv::dosrt {

namespace {

// Reprints text[from..], a blank over the old last cell, and steps back to [from].
void ReprintFrom(Console& console, const std::string& text, size_t from) {
  for (size_t k = from; k < text.size(); ++k) console.PutChar(static_cast<uint8_t>(text[k]));
  console.PutChar(' ');
  for (size_t k = from; k <= text.size(); ++k) console.StepLeft();
}

}  // namespace

std::string ReadConsoleLine(Console& console, const std::function<int()>& wait_key,
                            bool drop_quotes) {
  std::string text;  // its size is the end index
  size_t i = 0;
  while (text.size() < static_cast<size_t>(kMaxInputLine)) {
    int key = wait_key();
    if (key == kControlClicked) key = 13;
    auto ch = static_cast<uint8_t>(key & 0xFF);
    if (ch == 0) {
      uint8_t scan = static_cast<uint8_t>((key >> 8) & 0xFF);
      if (scan == kScanLeft) {
        if (i > 0) {
          --i;
          console.StepLeft();
        }
        continue;
      }
      if (scan == kScanDelete) {
        if (i < text.size()) {
          text.erase(i, 1);
          ReprintFrom(console, text, i);
        }
        continue;
      }
      if (scan != kScanRight) continue;
      if (i < text.size()) {
        // Over a character of the text: typing that same character again.
        console.PutChar(static_cast<uint8_t>(text[i]));
        ++i;
        continue;
      }
      ch = ' ';  // at the end of the text Right types a space
    }
    if (ch != 13 && ch != 8) console.PutChar(ch);
    if (ch == 13 || ch == ',') break;
    if (ch == 8) {
      if (i > 0) {
        --i;
        text.erase(i, 1);
        console.StepLeft();
        ReprintFrom(console, text, i);
      }
      continue;
    }
    if (drop_quotes && ch == '"') continue;
    if (i < text.size()) {
      text[i] = static_cast<char>(ch);
    } else {
      text.push_back(static_cast<char>(ch));
    }
    ++i;
  }
  return text;
}

}  // namespace qv::dosrt
