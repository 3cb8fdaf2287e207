// The dialog canvas on the DOS screen: the dialog's frame, texts and items drawn through the
// one drawing interface of the emulated controls (a ScreenUi of text cells or of the graphics
// screen). In text mode the field being edited shows the BIOS cursor; in the graphics modes
// its cell is drawn inverted.
#pragma once

#include "dosrt/dialog_engine.h"
#include "dosrt/screen_ui.h"
#include "host/bios/text_screen.h"

namespace qv::dosrt {

class UiDialogCanvas final : public DialogCanvas {
 public:
  // [last_x], [last_y]: the last displayed column and row (text) or pixel (graphics).
  UiDialogCanvas(ScreenUi& ui, host::bios::TextScreen& screen, int last_x, int last_y)
      : ui_(ui), screen_(screen), last_x_(last_x), last_y_(last_y) {}

  bool pixels() const override { return ui_.pixels(); }
  bool pixel_mode() const override { return ui_.pixel_mode(); }
  int cell_width() const override { return ui_.cell_width(); }
  int cell_height() const override { return ui_.cell_height(); }
  int last_x() const override { return last_x_; }
  int last_y() const override { return last_y_; }
  bool Save(UiRect box) override { return ui_.Save(box, saved_); }
  void RestoreSaved() override;
  void Frame(UiRect box, int foreground, int background) override;
  void Text(int x, int y, std::string_view text, int foreground, int background) override;
  void DrawControl(const runtime::ControlRecord& c, bool focus, int focus_colour) override;
  void ShowCursor(int x, int y, char under, int foreground, int background) override;
  void HideCursor() override;

 private:
  ScreenUi& ui_;
  host::bios::TextScreen& screen_;
  int last_x_, last_y_;
  SavedArea saved_;
};

}  // namespace qv::dosrt
