/*
 * Turns one item string into a ParsedItem that holds colours, an item or nothing. The type word is
 * cut off at the first comma and decides the path: a colour list is read by position, while for an
 * item Classify sets the class, kind and role, five numbers follow, and ReadText takes what is
 * left. Classify has to run before ReadText, which chooses by role and kind how commas are
 * treated. Nothing is kept between calls.
 */
#include "dosrt/dialog_grammar.h"

#include <cstdlib>

namespace qv::dosrt {

namespace {

using runtime::ControlKind;

// A caption fills an 80-byte control record with its zero; a text an 88-byte text record.
constexpr size_t kCaptionLimit = runtime::kControlTextBytes - 1;
constexpr size_t kTextLimit = 87;

// The type word in capitals: only a to y are converted (a "z" stays as it is).
std::string Capitals(std::string_view word) {
  std::string out(word);
  for (char& c : out)
    if (c >= 'a' && c <= 'y') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// A word too short to have the letter fails the test, so a lone "F" makes no item.
bool LetterAt(const std::string& word, size_t at, char letter) {
  return at < word.size() && word[at] == letter;
}

int Number(std::string_view field) {
  // The copy supplies the ending zero that a string_view need not have. atoi skips leading blanks
  // and stops at the first character that cannot belong to the number: " 12x" gives 12, an empty
  // field 0.
  return std::atoi(std::string(field).c_str());
}

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

std::string WithoutAmpersands(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != '&') out.push_back(c);
  return out;
}

// What the type word makes, by the letters tested in the grammar's order. False for a word
// that makes no item.
bool Classify(const std::string& w, ParsedItem& p) {
  auto item = [&p](int item_class, ControlKind kind, ItemBackground bg) {
    p.item_class = item_class;
    p.kind = kind;
    p.background = bg;
  };
  // The first match wins and untested letters are ignored: "PATH" makes a push button, but
  // "OPTION" makes nothing, because O counts only with K after it.
  if (LetterAt(w, 0, 'P')) {
    item(kClassPush, ControlKind::kPush, ItemBackground::kButton);
  } else if (LetterAt(w, 0, 'O') && LetterAt(w, 1, 'K')) {
    item(kClassPush, ControlKind::kPush, ItemBackground::kButton);
    p.role = ItemRole::kDefault;
  } else if (LetterAt(w, 0, 'L') && LetterAt(w, 1, 'T')) {
    item(kClassStatic, ControlKind::kFree, ItemBackground::kButton);
    p.static_background_in_pixel_mode = true;
  } else if (LetterAt(w, 0, 'S') && LetterAt(w, 1, 'P')) {
    item(kClassStatic, ControlKind::kIcon, ItemBackground::kButton);
    p.static_background_in_pixel_mode = true;
    p.blinking = true;
  } else if (LetterAt(w, 0, 'F') && LetterAt(w, 4, 'P')) {
    item(kClassStatic, ControlKind::kFree, ItemBackground::kButton);
    p.role = ItemRole::kFilePath;
  } else if (LetterAt(w, 0, 'F') && LetterAt(w, 4, 'L')) {
    item(kClassList, ControlKind::kList, ItemBackground::kDialog);
    p.role = ItemRole::kFileList;
    p.list_bytes = 8192;
  } else if (LetterAt(w, 0, 'D') && LetterAt(w, 3, 'L')) {
    item(kClassList, ControlKind::kList, ItemBackground::kDialog);
    p.role = ItemRole::kDirList;
    p.list_bytes = 4096;
  } else if (LetterAt(w, 0, 'D') && LetterAt(w, 4, 'L')) {
    item(kClassList, ControlKind::kList, ItemBackground::kDialog);
    p.role = ItemRole::kDriveList;
    p.list_bytes = 256;
  } else if (LetterAt(w, 0, 'E')) {
    item(kClassEdit, ControlKind::kEdit, ItemBackground::kDialog);
  } else if (LetterAt(w, 0, 'F') && LetterAt(w, 4, 'N')) {
    item(kClassEdit, ControlKind::kEdit, ItemBackground::kDialog);
    p.role = ItemRole::kFileName;
    // "FILENAMEW" sets the flag; "FILENW" does not, as its W stands too early.
    p.save_flag = LetterAt(w, 8, 'W');
  } else if (LetterAt(w, 0, 'R')) {
    item(kClassOption, ControlKind::kOption, ItemBackground::kOption);
  } else if (LetterAt(w, 0, 'G')) {
    item(kClassGroup, ControlKind::kGroup, ItemBackground::kOption);
  } else if (LetterAt(w, 0, 'C') && LetterAt(w, 1, 'H')) {
    item(kClassCheck, ControlKind::kCheck, ItemBackground::kOption);
  } else {
    return false;
  }
  return true;
}

void ReadColours(std::string_view rest, ParsedItem& p) {
  p.what = ParsedItem::What::kColours;
  // A field's position picks its colour: ",7" leaves the first unset and makes the second 7.
  // Fields after the sixth are ignored, and the last one needs no comma after it.
  for (int i = 0; i < kDialogColourCount && !rest.empty(); ++i) {
    const size_t comma = rest.find(',');
    std::string_view field = SkipBlanks(rest.substr(0, comma));
    if (!field.empty()) p.colours[static_cast<size_t>(i)] = Number(field);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

void ReadText(std::string_view rest, ParsedItem& p) {
  rest = SkipBlanks(rest);
  switch (p.role) {
    case ItemRole::kFileName:
    case ItemRole::kFilePath:
      // File names, paths and edit texts are taken whole, so a comma in them is kept.
      p.text = std::string(rest.substr(0, kTextLimit));
      return;
    case ItemRole::kFileList: {
      const size_t comma = rest.find(',');
      p.pattern = std::string(rest.substr(0, comma).substr(0, kTextLimit));
      if (comma != std::string_view::npos) p.attributes = Number(rest.substr(comma + 1));
      return;
    }
    default:
      break;
  }
  if (p.kind == ControlKind::kEdit) {
    p.text = std::string(rest.substr(0, kTextLimit));
    return;
  }
  const size_t comma = rest.find(',');
  std::string caption = WithoutAmpersands(rest.substr(0, comma));
  const bool marked = p.kind == ControlKind::kOption || p.kind == ControlKind::kCheck;
  // The blank goes in before the cut below, so it counts towards the caption's limit.
  if (marked) caption.insert(caption.begin(), ' ');  // the cell of the mark
  p.caption = caption.substr(0, kCaptionLimit);
  if (marked && comma != std::string_view::npos) {
    // Commas and blanks before the mark's number are skipped alike: "Beep,1" and "Beep, ,1" both
    // give the caption " Beep" and start on. Without a number the item starts off.
    std::string_view after = rest.substr(comma);
    while (!after.empty() && (after.front() == ',' || after.front() == ' ')) after.remove_prefix(1);
    p.starts_on = Number(after) >= 1;
  }
}

}  // namespace

ParsedItem ParseDosDialogItem(std::string_view s) {
  ParsedItem p;
  s = SkipBlanks(s);
  const size_t word_end = s.find(',');
  const std::string word = Capitals(s.substr(0, word_end));
  std::string_view rest = word_end == std::string_view::npos ? std::string_view() : s.substr(word_end + 1);
  // Tested before Classify, where a word starting with COL would match nothing and its colours
  // would be lost.
  if (LetterAt(word, 0, 'C') && LetterAt(word, 1, 'O') && LetterAt(word, 2, 'L')) {
    ReadColours(rest, p);
    return p;
  }
  if (!Classify(word, p)) return p;
  p.what = ParsedItem::What::kItem;
  if (word_end == std::string_view::npos) return p;
  int* numbers[5] = {&p.x, &p.y, &p.width, &p.height, &p.id};
  for (int* n : numbers) {
    const size_t comma = rest.find(',');
    // With "P,2,3,10" x is 2 and y is 3, but the width stays 0. Returning here also leaves the
    // text unread, so a caption needs all five numbers before it.
    if (comma == std::string_view::npos) return p;  // an unended number is not taken
    *n = Number(rest.substr(0, comma));
    rest.remove_prefix(comma + 1);
  }
  ReadText(rest, p);
  return p;
}

}  // namespace qv::dosrt
