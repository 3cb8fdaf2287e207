#include "runtime/line_editor.h"

namespace qv::runtime {

namespace {

// Reprints text[from..] and a blank over the old last cell, then steps back so that the
// cursor is where it was.
void ReprintFrom(LineConsole& console, const std::string& text, size_t from) {
  for (size_t k = from; k < text.size(); ++k) console.PutChar(static_cast<uint8_t>(text[k]));
  console.PutChar(' ');
  for (size_t k = from; k <= text.size(); ++k) console.StepLeft();
}

}  // namespace

std::string ReadConsoleLine(LineConsole& console, const std::function<int()>& wait_key,
                            const LineKeys& keys, bool drop_quotes) {
  std::string text;  // the stored characters; its size is the end index
  size_t i = 0;      // the cursor index
  while (text.size() < static_cast<size_t>(kMaxInputLine)) {
    int key = wait_key();
    if (key == keys.enter) key = 13;
    auto ch = static_cast<uint8_t>(key & 0xFF);
    if (key == keys.left) {
      if (i > 0) {
        --i;
        console.StepLeft();
      }
      continue;
    }
    if (key == keys.del) {
      if (i < text.size()) {
        text.erase(i, 1);
        ReprintFrom(console, text, i);
      }
      continue;
    }
    if (key == keys.right) {
      if (i < text.size()) {
        if (keys.right_retypes) {
          console.PutChar(static_cast<uint8_t>(text[i]));  // typing that same character again
        } else {
          console.StepRight();
        }
        ++i;
        continue;
      }
      if (!keys.right_retypes) continue;
      ch = ' ';  // at the end of the text Right types a space
    } else if (ch == 0 && keys.ignore_other_extended) {
      continue;
    }
    if (ch != 13 && ch != 8) console.PutChar(ch);
    if (ch == 13 || ch == ',') break;
    if (ch == 8) {
      // Backspace removes the character left of the cursor and closes the gap, wherever the
      // cursor is; at the end of the text that is the usual erase of the last character.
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

}  // namespace qv::runtime
