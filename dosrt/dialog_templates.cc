#include "dosrt/dialog_templates.h"

#include <array>

namespace qv::dosrt {

namespace {

struct Box {
  int x, y, width, height;
};

// The eight items of a file dialog in one layout; the name field, the path field and the file
// list take the statement's strings.
struct FileLayout {
  Box box;
  std::array<const char*, 8> items;
};

const FileLayout& FileLayoutFor(DialogLayout layout) {
  static const FileLayout kText = {
      {1, 1, 50, 19},
      {"ltext,2,1,20,1,140,filename", "filenameR,2,2,30,3,100,", "filepath,19,8,26,1,101,",
       "filelist,2,6,15,12,152,", "OK,34,1,8,3,102,OK", "pushbutton,34,5,12,3,103,&Cancel",
       "dirlist,20,9,18,9,155,", "disklist,40,9,8,7,156,"}};
  static const FileLayout k200 = {
      {8, 8, 415, 160},
      {"ltext,16,8,160,8,140,filename", "filenameR,16,18,240,24,100,",
       "filepath,152,64,208,8,101,", "filelist,16,50,128,96,152,", "OK,272,1,64,24,102,OK",
       "pushbutton,272,32,96,24,103,&Cancel", "dirlist,160,74,144,72,155,",
       "disklist,320,74,64,56,156,"}};
  static const FileLayout k350 = {
      {8, 16, 415, 280},
      {"ltext,16,14,160,14,140,filename", "filenameR,16,30,240,42,100,",
       "filepath,152,105,208,14,101,", "filelist,16,86,128,168,152,", "OK,272,2,64,42,102,OK",
       "pushbutton,272,56,96,42,103,&Cancel", "dirlist,160,128,144,126,155,",
       "disklist,320,128,64,98,156,"}};
  static const FileLayout k480 = {
      {8, 16, 415, 320},
      {"ltext,16,16,160,16,140,filename", "filenameR,16,34,240,48,100,",
       "filepath,152,128,208,16,101,", "filelist,16,98,128,192,152,", "OK,272,2,64,48,102,OK",
       "pushbutton,272,64,96,48,103,&Cancel", "dirlist,160,146,144,144,155,",
       "disklist,320,146,64,112,156,"}};
  switch (layout) {
    case DialogLayout::kLines200: return k200;
    case DialogLayout::kLines350: return k350;
    case DialogLayout::kLines480: return k480;
    default: return kText;
  }
}

// The buttons of each message box by type AND 7, in cells and in pixels. The ids are the
// Windows answers (1 Ok, 2 Cancel, 4 Retry, 6 Yes, 7 No), so DIALOG$(answer) is "1" after it.
using Buttons = std::vector<const char*>;

const Buttons& TextButtons(int kind) {
  static const std::array<Buttons, 5> kButtons = {{
      {"pushbutton,11,8,10,3,1,Ok"},
      {"pushbutton,4,8,9,3,1,Ok", "pushbutton,16,8,10,3,2,Cancel"},
      {"pushbutton,4,8,8,3,4,Retry", "pushbutton,16,8,8,3,2,Cancel"},
      {"pushbutton,1,8,6,3,6,Yes", "pushbutton,10,8,6,3,7,No", "pushbutton,19,8,10,3,2,Cancel"},
      {"pushbutton,4,8,8,3,6,Yes", "pushbutton,16,8,8,3,7,No"},
  }};
  return kButtons[static_cast<size_t>(kind)];
}

const Buttons& PixelButtons(int kind) {
  static const std::array<Buttons, 5> kButtons = {{
      {"pushbutton,90,70,80,30,1,Ok"},
      {"pushbutton,30,70,60,30,1,Ok", "pushbutton,130,70,80,30,2,Cancel"},
      {"pushbutton,30,70,60,30,4,Retry", "pushbutton,130,70,80,30,2,Cancel"},
      {"pushbutton,10,70,50,30,6,Yes", "pushbutton,80,70,50,30,7,No",
       "pushbutton,150,70,80,30,2,Cancel"},
      {"pushbutton,30,70,60,30,6,Yes", "pushbutton,130,70,80,30,7,No"},
  }};
  return kButtons[static_cast<size_t>(kind)];
}

// Types 5 to 7 have no buttons of their own. 5 is Retry and Cancel under Windows, so it gets
// that box here too; 6 and 7 mean nothing there and get Ok and Cancel.
int ButtonKind(int type) {
  const int kind = type & 7;
  if (kind == 5) return 2;
  if (kind > 5) return 1;
  return kind;
}

const char* IconCharacter(int type) {
  switch (type & 112) {
    case 64: return "i";
    case 48: return "!";
    case 32: return "?";
    default: return nullptr;
  }
}

}  // namespace

DialogTemplate MessageBoxTemplate(DialogLayout layout, std::string_view text, int type,
                                  bool screen_mode_8) {
  const bool cells = layout == DialogLayout::kText;
  DialogTemplate t;
  if (cells) {
    t = {18, 6, 32, 12, {}};
  } else {
    t = {140, 50, 250, screen_mode_8 ? 98 : 90, {}};
  }
  t.items.push_back(std::string(cells ? "ltext,5,2,26,4,100," : "ltext,40,20,210,30,100,") +
                    std::string(text));
  for (const char* b : cells ? TextButtons(ButtonKind(type)) : PixelButtons(ButtonKind(type)))
    t.items.emplace_back(b);
  if (const char* icon = IconCharacter(type))
    t.items.push_back(std::string(cells ? "sp1,1,2,3,4,100," : "sp1,10,20,20,30,100,") + icon);
  return t;
}

std::string FirstFilterPattern(std::string_view filter) {
  // A filter without CHR$(0) is taken as its own pattern, and one without any pattern lists
  // every file, as the Windows runtime takes them: a file list that shows nothing helps no one.
  std::string_view pattern = filter;
  if (const size_t cut = filter.find('\0'); cut != std::string_view::npos) {
    pattern = filter.substr(cut + 1);
    pattern = pattern.substr(0, pattern.find('\0'));
  }
  return pattern.empty() ? std::string("*.*") : std::string(pattern);
}

DialogTemplate FileDialogTemplate(DialogLayout layout, std::string_view filter,
                                  std::string_view name, std::string_view directory, bool save) {
  const FileLayout& l = FileLayoutFor(layout);
  DialogTemplate t{l.box.x, l.box.y, l.box.width, l.box.height, {}};
  for (const char* item : l.items) t.items.emplace_back(item);
  t.items[1] += name;
  if (save) t.items[1][8] = 'W';  // "filenameW": the chosen file need not exist
  t.items[2] += directory;
  t.items[3] += FirstFilterPattern(filter);
  return t;
}

}  // namespace qv::dosrt
