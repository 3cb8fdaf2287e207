/*
 * Keeps one text for the whole process and hands reads and writes to an installed backend instead;
 * the line-end converters stand alone and are not called here.
 */
#include "host/win/clipboard.h"

namespace qv::host::win {
namespace {

struct State {
  ClipboardBackend backend;
  std::optional<std::string> text;
};

State& Clip() {
  static State state;
  return state;
}

}  // namespace

void SetClipboardBackend(ClipboardBackend backend) {
  Clip().backend = std::move(backend);
}

bool SetClipboardText(std::string_view text) {
  State& s = Clip();
  // Set and get are tested separately, so a backend with only one of them leaves the other
  // direction on the process's own text.
  if (s.backend.set) return s.backend.set(text);
  s.text = std::string(text);
  return true;
}

std::optional<std::string> GetClipboardText() {
  State& s = Clip();
  if (s.backend.get) return s.backend.get();
  return s.text;
}

bool ClipboardHasText() {
  const std::optional<std::string> t = GetClipboardText();
  return t.has_value() && !t->empty();
}

std::string ToHostLineEnds(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a CR right before an LF is dropped; a lone CR stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

std::string FromHostLineEnds(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Looking back one character keeps existing pairs whole: LF gains a CR, CR LF stays as it is.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace qv::host::win
