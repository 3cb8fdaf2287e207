// The item strings of the DOS runtime's dialogs: "type word, x, y, width, height, id, text".
//
// The type word is read by a few of its letters only (COL, P, OK, LT, SP, FILEP, FILEL, DIRL,
// DISKL, E, FILEN, R, G, CH, tested in that order), so "pushbutton" and "p" are the same item.
// A number counts only when a comma follows it: a string that ends early gives an item with the
// numbers read so far and zeros after them; nothing here is an error. These words are not the
// Windows runtime's (runtime/dialog_spec.h): a program's own dialogs are written for one of the
// two runtimes. Message boxes and file dialogs are made of such strings too
// (dosrt/dialog_templates.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/control_table.h"

namespace qv::dosrt {

// The six dialog colours, in the order a COL item sets them.
enum DialogColour {
  kDialogBackground = 0,  // the frame's fill, edit fields and lists
  kDialogText,            // the frame's outline and the title
  kFocusColour,           // the caption of the item with the focus
  kControlText,           // every item's foreground
  kOptionBackground,      // option buttons, check boxes, group boxes
  kButtonBackground,      // push buttons and (cell modes) static texts
  kDialogColourCount
};
using DialogColours = std::array<int, kDialogColourCount>;
inline constexpr DialogColours kStartColours = {1, 7, 4, 7, 1, 0};

// Item classes as the dialog item table keeps them.
inline constexpr int kClassPush = 0;
inline constexpr int kClassList = 3;
inline constexpr int kClassOption = 4;
inline constexpr int kClassGroup = 7;
inline constexpr int kClassCheck = 8;
inline constexpr int kClassEdit = 128;
inline constexpr int kClassStatic = 129;  // static texts and icons

// The items a dialog remembers by id while it runs.
enum class ItemRole { kPlain, kDefault, kFileName, kFilePath, kFileList, kDirList, kDriveList };

// Which dialog colour an item's background is.
enum class ItemBackground { kButton, kDialog, kOption };

struct ParsedItem {
  enum class What { kNothing, kColours, kItem };
  What what = What::kNothing;
  // COL: the colours given (an empty field keeps the colour it had).
  std::array<std::optional<int>, kDialogColourCount> colours{};

  int item_class = kClassPush;
  runtime::ControlKind kind = runtime::ControlKind::kFree;  // kFree: a static text
  ItemRole role = ItemRole::kPlain;
  ItemBackground background = ItemBackground::kButton;
  bool static_background_in_pixel_mode = false;  // LT and SP: the dialog background there
  bool blinking = false;                         // SP: control text + 16
  bool save_flag = false;                        // FILEN with W as its ninth letter
  int x = 0, y = 0, width = 0, height = 0, id = 0;
  std::string caption;  // buttons and boxes: without "&"; option and check: a blank first
  std::string text;     // edit fields: their text; FILEP: the directory text
  std::string pattern;  // FILEL
  int attributes = 0;   // FILEL: the listing's attribute mask
  bool starts_on = false;  // option buttons and check boxes
  int list_bytes = 0;      // lists: the size of their buffer of lines
};

ParsedItem ParseDosDialogItem(std::string_view item);

}  // namespace qv::dosrt
