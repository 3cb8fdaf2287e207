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
  const bool whole = console.DrawsWholeLine();
  if (whole) console.BeginLine();
  // A console that draws the whole line is not echoed to or stepped through key by key.
  struct Echo {
    LineConsole& c;
    bool off;
    void Put(uint8_t ch) { if (!off) c.PutChar(ch); }
    void Left() { if (!off) c.StepLeft(); }
    void Right() { if (!off) c.StepRight(); }
    void Reprint(const std::string& t, size_t from) { if (!off) ReprintFrom(c, t, from); }
  } echo{console, whole};
  bool first = true;
  while (text.size() < static_cast<size_t>(kMaxInputLine)) {
    if (whole && !first) console.DrawLine(text, i);
    first = false;
    int key = wait_key();
    if (key == keys.enter) key = 13;
    auto ch = static_cast<uint8_t>(key & 0xFF);
    if (key == keys.left) {
      if (i > 0) {
        --i;
        echo.Left();
      }
      continue;
    }
    if (key == keys.del) {
      if (i < text.size()) {
        text.erase(i, 1);
        echo.Reprint(text, i);
      }
      continue;
    }
    if (key == keys.right) {
      if (i < text.size()) {
        if (keys.right_retypes) {
          echo.Put(static_cast<uint8_t>(text[i]));  // typing that same character again
        } else {
          echo.Right();
        }
        ++i;
        continue;
      }
      if (!keys.right_retypes) continue;
      ch = ' ';  // at the end of the text Right types a space
    } else if (ch == 0 && keys.ignore_other_extended) {
      continue;
    }
    if (ch != 13 && ch != 8) echo.Put(ch);
    if (ch == 13 || ch == ',') break;
    if (ch == 8) {
      // Backspace removes the character left of the cursor and closes the gap, wherever the
      // cursor is; at the end of the text that is the usual erase of the last character.
      if (i > 0) {
        --i;
        text.erase(i, 1);
        echo.Left();
        echo.Reprint(text, i);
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
  if (whole) console.DrawLine(text, text.size() < i ? text.size() : i);
  return text;
}

}  // namespace qv::runtime
