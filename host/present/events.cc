/*
 * Turns the text of an event script into a list of ScriptEvent. ParseEventScript cuts the text
 * into lines, ParseLine picks the event kind by the first word and fills the fields that kind
 * uses, and small helpers take words, numbers, key names and answers off the line. Errors travel
 * as text, an empty string meaning success; the first one ends the parse, while the events read
 * before it stay in the result.
 */
#include "host/present/events.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>


namespace qv::host::present {

namespace {

namespace keys = host::keys;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits off the first blank-separated word of [rest].
std::string_view Word(std::string_view& rest) {
  // [rest] keeps the blank that ended the word, which lets ParseLine drop exactly one separator
  // before free text. With nothing left, the word is empty.
  rest = Trim(rest);
  size_t end = 0;
  while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
  std::string_view w = rest.substr(0, end);
  rest.remove_prefix(end);
  return w;
}

bool Number(std::string_view w, int& value) {
  if (w.empty()) return false;
  auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
  // The whole word must be the number: "12x" stops at the x, and a value too large for int sets an
  // error. [value] may be written even on failure: "12x" leaves 12 there.
  return ec == std::errc() && p == w.data() + w.size();
}

// "Ctrl+Shift+F1" into the key and its modifiers.
bool ParseKey(std::string_view spec, keys::KeyCode& key, unsigned& modifiers) {
  modifiers = 0;
  // Each pass takes one modifier off the front. "Ctrl++" gives Ctrl, then the remaining "+" ends
  // the loop and is looked up as the key.
  for (;;) {
    size_t plus = spec.find('+');
    // A lone "+" (or one at the end) is the key itself.
    if (plus == std::string_view::npos || plus + 1 == spec.size() || plus == 0) break;
    std::string mod = Lower(spec.substr(0, plus));
    if (mod == "shift")
      modifiers |= keys::kModShift;
    else if (mod == "ctrl" || mod == "control")
      modifiers |= keys::kModControl;
    else if (mod == "alt")
      modifiers |= keys::kModAlt;
    else
      return false;
    spec.remove_prefix(plus + 1);
  }
  key = keys::KeyCodeByName(spec);
  return key != keys::KeyCode::kNone;
}

bool ParseAnswer(std::string_view w, int& answer) {
  static const struct {
    const char* name;
    int answer;
  } kAnswers[] = {{"ok", kAnswerOk},       {"cancel", kAnswerCancel}, {"abort", kAnswerAbort},
                  {"retry", kAnswerRetry}, {"ignore", kAnswerIgnore}, {"yes", kAnswerYes},
                  {"no", kAnswerNo}};
  std::string l = Lower(w);
  for (const auto& a : kAnswers)
    if (l == a.name) {
      answer = a.answer;
      return true;
    }
  return false;
}

// One line into [e]; the error text when it cannot be read.
std::string ParseLine(std::string_view line, ScriptEvent& e) {
  std::string_view rest = line;
  const std::string verb = Lower(Word(rest));
  if (verb == "key") {
    e.kind = EventKind::kKey;
    std::string_view spec = Word(rest);
    if (!ParseKey(spec, e.key, e.modifiers)) return "unknown key \"" + std::string(spec) + "\"";
  } else if (verb == "text") {
    e.kind = EventKind::kText;
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);  // one blank separates
    e.text = std::string(rest);
    if (e.text.empty()) return "text needs the characters to type";
    return {};
  } else if (verb == "move" || verb == "click") {
    e.kind = verb == "move" ? EventKind::kMove : EventKind::kClick;
    std::string_view first = Word(rest);
    if (Lower(first) == "cell") {
      e.cells = true;
      first = Word(rest);
    }
    // In "click cell 3 4 right", [first] is by now the word after "cell", so x becomes 3 and y 4,
    // and "right" is still in [rest] for the button.
    if (!Number(first, e.x) || !Number(Word(rest), e.y))
      return verb + (e.cells ? " cell needs two numbers COLUMN ROW" : " needs two numbers X Y");
    if (e.kind == EventKind::kClick) {
      std::string b = Lower(Word(rest));
      if (b.empty() || b == "left")
        e.button = 0;
      else if (b == "right")
        e.button = 1;
      else if (b == "middle")
        e.button = 2;
      else
        return "unknown button \"" + b + "\"";
    }
  } else if (verb == "sysmenu" || verb == "menu") {
    // A menu item by its command number or by its text as shown.
    e.kind = verb == "menu" ? EventKind::kMenu : EventKind::kSysMenu;
    std::string_view item = Trim(rest);
    if (item.empty()) return verb + " needs a command number or an item's text";
    // Parsed into a local: "12 Items" fails as a number but leaves 12 behind, and e.id has to stay
    // -1 for an item picked by text.
    int id = 0;
    if (Number(item, id))
      e.id = id;
    else
      e.text = std::string(item);
    return {};
  } else if (verb == "button") {
    e.kind = EventKind::kButton;
    e.text = std::string(Trim(rest));
    if (e.text.empty()) return "button needs a caption or an id";
    return {};
  } else if (verb == "field") {
    e.kind = EventKind::kField;
    if (!Number(Word(rest), e.id)) return "field needs the id of an edit field";
    // One blank separates here too, so "field 12" followed by two blanks and "ab" gives " ab".
    // Unlike "text", an empty text is accepted.
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    e.text = std::string(rest);
    return {};
  } else if (verb == "choose") {
    e.kind = EventKind::kChoose;
    e.text = std::string(Trim(rest));
    if (e.text.empty()) return "choose needs a file name";
    return {};
  } else if (verb == "answer") {
    e.kind = EventKind::kAnswer;
    std::string_view w = Word(rest);
    if (!ParseAnswer(w, e.answer)) return "unknown answer \"" + std::string(w) + "\"";
  } else if (verb == "close") {
    e.kind = EventKind::kClose;
  } else if (verb == "screenshot") {
    e.kind = EventKind::kScreenshot;
    e.text = std::string(Word(rest));
    if (e.text.empty()) return "screenshot needs a file name";
  } else {
    return "unknown action \"" + verb + "\"";
  }
  // Verbs that take the rest of the line have returned by now; the others must have used it up, so
  // "close now" is refused over "now".
  if (!Trim(rest).empty()) return "unexpected \"" + std::string(Trim(rest)) + "\"";
  return {};
}

}  // namespace

EventScript ParseEventScript(std::string_view text) {
  EventScript script;
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final newline the line was all that remained, and emptying the text ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank lines and comments are skipped, so the numbers match the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == '#') continue;
    ScriptEvent e;
    e.line = number;
    // Leading blanks go, but the text of a "text" line keeps its own.
    std::string error = ParseLine(line.substr(line.find(t.front())), e);
    if (!error.empty()) {
      script.error = "line " + std::to_string(number) + ": " + error;
      return script;
    }
    script.events.push_back(std::move(e));
  }
  return script;
}

EventScript LoadEventScript(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    EventScript s;
    s.error = path + " cannot be read";
    return s;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // The temporary string lasts until the parse returns, and the events hold their own copies of
  // its text.
  return ParseEventScript(text.str());
}

bool IsInput(const ScriptEvent& event) {
  return event.kind != EventKind::kAnswer && event.kind != EventKind::kScreenshot;
}

}  // namespace qv::host::present
