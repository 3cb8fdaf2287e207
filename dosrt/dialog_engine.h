// The DOS runtime's dialog engine: message boxes, file dialogs and the program's own dialogs,
// drawn on the screen itself and run modally until a button ends them.
//
// A dialog is a list of item strings (dialog_grammar.h). While it runs, its items are held in
// the control records (the program's controls are set aside and given back unchanged when it
// ends), in the dialog item records (id, option group, state, class: what DIALOG$ reads) and
// in the text records (an edit field's text, a list's lines). The item and text records are
// not cleared between dialogs: DIALOG$ finds the answers of the last dialog, and ids of
// earlier ones in the records beyond it.
//
// What the engine needs around it: a DialogCanvas to draw on, a DialogInput for keys, clicks
// and scripted answers, and the DOS file system for the file dialogs' lists. It knows nothing
// of terminals or streams; when input ends for good the input throws and the dialog stays on
// the screen as it was.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dosrt/dialog_grammar.h"
#include "dosrt/dialog_templates.h"
#include "dosrt/screen_ui.h"
#include "engine/file_system.h"
#include "runtime/control_table.h"

namespace qv::dosrt {

inline constexpr int kDialogItemRecords = 50;
inline constexpr int kNoLine = 32001;  // a list without a selected line
inline constexpr int kErrDialogMemory = 1044;

struct DialogItemRecord {
  int id = 0;
  int group_last = 0, group_first = 0;
  int state = 0;
  int item_class = 0;
  bool gives_text = false;  // edit fields and the file path field answer with their text
  bool used = false;        // a record no dialog has filled holds no id at all
};

struct DialogTextRecord {
  std::string text;                // edit fields and the file path field
  std::vector<std::string> lines;  // a list's lines (empty and unreserved for other items)
  size_t list_bytes = 0;           // the size of the list's buffer; 0: no list
  int first_shown = 0;
  int selected = kNoLine;
  int rows_shown = 0;
  int top_y = 0;
};

// Where a dialog draws: the screen in its own units (cells in text mode, pixels in the
// graphics modes); colours are colour numbers.
class DialogCanvas {
 public:
  virtual ~DialogCanvas() = default;
  virtual bool pixels() const { return false; }
  // SCREEN 1000: static texts and icons stand on the dialog's background.
  virtual bool pixel_mode() const { return false; }
  // One character cell in units (1 x 1 in text mode).
  virtual int cell_width() const { return 1; }
  virtual int cell_height() const { return 1; }
  virtual int last_x() const = 0;  // the last displayed column or pixel, 0-based
  virtual int last_y() const = 0;
  // What lies beneath [box]; false when it cannot be kept (the dialog's error 1044).
  virtual bool Save(UiRect box) = 0;
  virtual void RestoreSaved() = 0;  // puts back and forgets what Save kept
  // The dialog's frame over [box], its interior filled with [background].
  virtual void Frame(UiRect box, int foreground, int background) = 0;
  // [text] from the cell at (x, y) on, one cell per character.
  virtual void Text(int x, int y, std::string_view text, int foreground, int background) = 0;
  // A control as its kind draws it; [focus]: its caption in capitals in [focus_colour].
  virtual void DrawControl(const runtime::ControlRecord& c, bool focus, int focus_colour) = 0;
  // The cursor of the field being edited at the cell (x, y), which holds [under] in the
  // field's colours: the hardware cursor in text mode, the cell inverted in graphics.
  virtual void ShowCursor(int x, int y, char under, int foreground, int background) = 0;
  virtual void HideCursor() = 0;
};

// One thing the user did while a dialog waits.
struct DialogEvent {
  enum class Kind {
    kKey,     // [word]: a BIOS key word
    kPress,   // the left mouse button went down at ([column], [row]) in the screen's units
    kField,   // a script gives the edit field [id] the text [text]
    kChoose,  // a script types [text] into the file name field and presses Enter
    kButton,  // a script clicks the item with caption [text], or with id [id] when [text] is empty
  };
  Kind kind = Kind::kKey;
  uint16_t word = 0;
  int column = 0, row = 0;
  bool double_click = false;
  int id = 0;
  std::string text;
  int script_line = 0;  // the script's line of a scripted event
};

class DialogInput {
 public:
  virtual ~DialogInput() = default;
  // Waits for the next event; throws (engine::ProgramEnd) when none will ever come.
  virtual DialogEvent Next() = 0;
  // A scripted event that found nothing to act on in the dialog (no such item).
  virtual void Unanswered(const DialogEvent& e) { (void)e; }
};

// A dialog to run: its rectangle and item strings (a built-in template or the program's own)
// and its title.
struct DialogRequest {
  DialogTemplate layout;
  std::string title;
  // Screen modes 8, 9 and 1000: the background colour a dialog text or control text colour
  // must not equal (it is then increased by 1, for good); -1 elsewhere.
  int avoid_background = -1;
};

// Where the dialog's coordinates start on the screen, in its units: the selected window's
// origin and the menu bar.
struct DialogOrigin {
  int x = 0, y = 0;
};

class DialogEngine {
 public:
  // Runs the dialog to its end: 0, or 1044 when its memory could not be had (the screen, the
  // controls and the settings are restored first; the caller raises it).
  int Run(const DialogRequest& request, DialogOrigin origin, runtime::ControlTable& controls,
          DialogCanvas& canvas, DialogInput& input, engine::FileSystem* files);

  // DIALOG$(id): an edit field or the file path field gives its text, any other item "1" when
  // its state is 1 and "0" otherwise; no record with the id gives "".
  std::string Result(int id) const;

  const DialogColours& colours() const { return colours_; }
  DialogColours& colours() { return colours_; }
  const DialogItemRecord& item(int i) const { return items_.at(static_cast<size_t>(i)); }

 private:
  friend class RunningDialog;
  DialogColours colours_ = kStartColours;
  std::array<DialogItemRecord, kDialogItemRecords> items_{};
  std::array<DialogTextRecord, runtime::kMaxControls> texts_{};
};

}  // namespace qv::dosrt
