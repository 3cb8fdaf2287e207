/*
 * Draws a dialog in text cells by handing boxes, texts and controls to a ScreenUi, while the edit
 * cursor goes straight to the TextScreen. Save and RestoreSaved work as a pair through saved_,
 * which holds one area at a time.
 */
#include "dosrt/dialog_cells.h"

namespace qv::dosrt {

bool TextDialogCanvas::Save(CellBox b) {
  return ui_.Save(UiRect{b.x, b.y, b.width, b.height}, saved_);
}

void TextDialogCanvas::RestoreSaved() {
  ui_.Restore(saved_);
  saved_ = SavedArea{};
}

void TextDialogCanvas::Frame(CellBox b, int foreground, int background) {
  const UiRect r{b.x, b.y, b.width, b.height};
  // Filling after the outline would paint over it.
  ui_.Fill(r, Ink{foreground, background});
  ui_.Frame(r, Ink{foreground, background});
}

void TextDialogCanvas::Text(int column, int row, std::string_view text, int foreground,
                            int background) {
  ui_.Text(column, row, text, Ink{foreground, background});
}

void TextDialogCanvas::DrawControl(const runtime::ControlRecord& c, bool focus, int focus_colour) {
  // The control goes first, so the icon's character lands on top: at width 5 in column c.x + 2, at
  // width 4 in c.x + 1.
  ui_.DrawControl(c, focus, focus_colour);
  // The icon's character stands in its middle row, where a button's caption would.
  if (c.kind == runtime::ControlKind::kIcon && !c.text.empty() && c.width > 0)
    ui_.Glyph(c.x + (c.width - 1) / 2, MiddleRow(c.y, c.height), static_cast<uint8_t>(c.text[0]),
              Ink{c.foreground, c.background});
}

void TextDialogCanvas::ShowCursor(int column, int row) {
  screen_.SetCursor(row, column);
  screen_.SetCursorShape(host::bios::TextScreen::kNormalCursorStart,
                         host::bios::TextScreen::kNormalCursorEnd);
}

void TextDialogCanvas::HideCursor() {
  screen_.SetCursorShape(host::bios::TextScreen::kHiddenCursorStart, 0);
}

}  // namespace qv::dosrt
