// The drawing interface in text mode: cells of the BIOS text screen, written with their
// attributes as the BIOS writes them (character and attribute at the cursor, one call per
// cell); the cursor is put back where it was after every operation.
#pragma once

#include "dosrt/screen_ui.h"
#include "host/bios/text_screen.h"

namespace qv::dosrt {

class TextCellUi final : public ScreenUi {
 public:
  explicit TextCellUi(host::bios::TextScreen& screen) : screen_(screen) {}

  bool pixels() const override { return false; }
  int cell_width() const override { return 1; }
  int cell_height() const override { return 1; }
  int screen_width() const override { return host::bios::kScreenColumns; }
  int screen_height() const override { return host::bios::kScreenRows; }

  size_t SaveSize(UiRect r) const override;
  bool Save(UiRect r, SavedArea& out, size_t limit = SIZE_MAX) const override;
  void Restore(const SavedArea& saved) override;

  void Fill(UiRect r, Ink ink) override;
  void Text(int x, int y, std::string_view text, Ink ink) override;
  void Glyph(int x, int y, uint8_t code, Ink ink) override;
  void Frame(UiRect r, Ink ink, bool top = true) override;
  void Rule(int, int, int, int) override {}
  void Panel(UiRect r, Ink ink) override;

  void DrawControl(const runtime::ControlRecord& c, bool focus, int focus_colour) override;
  void DrawMark(const runtime::ControlRecord& c) override;

 private:
  // Writes one cell; cells off the screen are dropped.
  void Put(int column, int row, uint8_t ch, uint8_t attribute);
  static UiRect Clipped(UiRect r);

  host::bios::TextScreen& screen_;
};

}  // namespace qv::dosrt
