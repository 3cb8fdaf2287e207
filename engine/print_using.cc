#include "engine/print_using.h"

#include <cmath>
#include <cstdio>

namespace qv::engine {
namespace {

constexpr char kEndMark = '\n';

bool IsFieldChar(char c) { return c == '#' || c == '.' || c == ','; }

// Literal text from the position up to the next "#" or the end mark; the position is left
// on that character. A format is always stored with its end mark, so the scan stops there.
std::string LiteralRun(PrintUsingState& state) {
  std::string out;
  while (state.position < state.format.size()) {
    char c = state.format[state.position];
    if (c == '#' || c == kEndMark) break;
    out.push_back(c);
    ++state.position;
  }
  return out;
}

// Adds one to the last digit of [text] and carries leftward over the digits, skipping the
// point; a carry out of the leading digit adds a new leading 1 after any minus sign.
void CarryUp(std::string& text) {
  for (size_t i = text.size(); i-- > 0;) {
    char& c = text[i];
    if (c == '.') continue;
    if (c < '0' || c > '9') {
      text.insert(text.begin() + static_cast<std::ptrdiff_t>(i) + 1, '1');
      return;
    }
    if (c != '9') {
      ++c;
      return;
    }
    c = '0';
  }
  text.insert(text.begin(), '1');
}

std::string FixedText(double value) {
  float f = static_cast<float>(value);
  if (std::isnan(f)) return "nan";
  if (f == 0) f = 0;  // negative zero shows as 0
  char buf[80];  // the largest single has 39 digits before the point
  std::snprintf(buf, sizeof buf, "%f", static_cast<double>(f));
  return buf;
}

}  // namespace

void ResetPrintUsing(PrintUsingState& state) {
  state.format.assign(1, kEndMark);
  state.position = 0;
  state.to_file = false;
}

std::string LoadUsingFormat(PrintUsingState& state, std::string_view format) {
  state.format.assign(format);
  state.format.push_back(kEndMark);
  state.position = 0;
  return LiteralRun(state);
}

void ClearUsingFormat(PrintUsingState& state) { ResetPrintUsing(state); }

UsingField ScanUsingField(std::string_view format, size_t position) {
  UsingField field;
  if (position >= format.size()) return field;
  size_t end = position;
  bool after_point = false;
  while (end < format.size() && IsFieldChar(format[end])) {
    char c = format[end++];
    if (c == ',') {
      ++field.commas;
      continue;
    }
    ++field.width;
    // Commas after the point are grouping positions, not decimals: "##.##," keeps two.
    if (after_point) ++field.decimals;
    if (c == '.') after_point = true;
  }
  field.pattern = format.substr(position, end - position);
  return field;
}

std::string FormatUsingNumber(double value, const UsingField& field) {
  std::string text = FixedText(value);
  size_t point = text.find('.');
  if (point != std::string::npos) {
    if (field.decimals >= 1) {
      size_t keep = point + 1 + static_cast<size_t>(field.decimals);
      if (text.size() < keep) {
        text.append(keep - text.size(), '0');
      } else if (text.size() > keep) {
        char dropped = text[keep];
        text.resize(keep);
        if (dropped >= '5') CarryUp(text);
      }
    } else {
      text.resize(point);
    }
  }
  size_t width = static_cast<size_t>(field.width);
  if (width == 0) return text;  // the empty field past the last one: unpadded
  if (text.size() < width) text.insert(0, width - text.size(), ' ');

  std::string out;
  size_t next = 0;
  bool digit_out = false;
  for (char p : field.pattern) {
    if (p == ',') {
      out.push_back(digit_out ? ',' : ' ');
      continue;
    }
    if (next >= text.size()) break;
    char c = text[next++];
    if (c >= '0' && c <= '9') digit_out = true;
    out.push_back(c);
  }
  return out;
}

std::string UsingNumberItem(PrintUsingState& state, double value) {
  UsingField field = ScanUsingField(state.format, state.position);
  std::string out = FormatUsingNumber(value, field);
  state.position += field.pattern.size();
  out += LiteralRun(state);
  return out;
}

std::string UsingStringItem(PrintUsingState& state, std::string_view text) {
  UsingField field = ScanUsingField(state.format, state.position);
  std::string out(text);
  state.position += field.pattern.size();
  out += LiteralRun(state);
  return out;
}

}  // namespace qv::engine
