// The dialog canvas of the text mode: the dialog's frame, texts and items drawn through the
// one drawing interface of the emulated controls (a ScreenUi of text cells), and the BIOS
// cursor for the field being edited.
#pragma once

#include "dosrt/dialog_engine.h"
#include "dosrt/screen_ui.h"
#include "host/bios/text_screen.h"

namespace qv::dosrt {

class TextDialogCanvas final : public DialogCanvas {
 public:
  TextDialogCanvas(ScreenUi& ui, host::bios::TextScreen& screen, int last_column, int last_row)
      : ui_(ui), screen_(screen), last_column_(last_column), last_row_(last_row) {}

  int last_column() const override { return last_column_; }
  int last_row() const override { return last_row_; }
  bool Save(CellBox box) override;
  void RestoreSaved() override;
  void Frame(CellBox box, int foreground, int background) override;
  void Text(int column, int row, std::string_view text, int foreground, int background) override;
  void DrawControl(const runtime::ControlRecord& c, bool focus, int focus_colour) override;
  void ShowCursor(int column, int row) override;
  void HideCursor() override;

 private:
  ScreenUi& ui_;
  host::bios::TextScreen& screen_;
  int last_column_, last_row_;
  SavedArea saved_;
};

}  // namespace qv::dosrt
