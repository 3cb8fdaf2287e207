/*
 * Passes a dialog's drawing on to a ScreenUi, with each colour pair packed into an Ink, and keeps
 * in saved_ what lay beneath the dialog until RestoreSaved puts it back. Only the cursor and the
 * icon's character are handled differently when the screen counts in pixels.
 */
#include "dosrt/dialog_canvas.h"

namespace qv::dosrt {

void UiDialogCanvas::RestoreSaved() {
  if (!saved_.empty()) ui_.Restore(saved_);
  saved_ = SavedArea{};
}

void UiDialogCanvas::Frame(UiRect r, int foreground, int background) {
  // The fill covers the whole rectangle, so it has to come before the outline.
  ui_.Fill(r, Ink{foreground, background});
  ui_.Frame(r, Ink{foreground, background});
}

void UiDialogCanvas::Text(int x, int y, std::string_view text, int foreground, int background) {
  ui_.Text(x, y, text, Ink{foreground, background});
}

void UiDialogCanvas::DrawControl(const runtime::ControlRecord& c, bool focus, int focus_colour) {
  ui_.DrawControl(c, focus, focus_colour);
  // Text mode: the icon's character stands in its middle row, where a button's caption
  // would (the graphics modes draw it with its circle themselves).
  if (!ui_.pixels() && c.kind == runtime::ControlKind::kIcon && !c.text.empty() && c.width > 0)
    ui_.Glyph(c.x + (c.width - 1) / 2, MiddleRow(c.y, c.height), static_cast<uint8_t>(c.text[0]),
              Ink{c.foreground, c.background});
}

void UiDialogCanvas::ShowCursor(int x, int y, char under, int foreground, int background) {
  if (ui_.pixels()) {
    // Swapped colours invert the cell, which stays so until the field's text is drawn again, as
    // HideCursor does nothing in pixel modes.
    ui_.Glyph(x, y, static_cast<uint8_t>(under), Ink{background, foreground});
    return;
  }
  screen_.SetCursor(y, x);
  screen_.SetCursorShape(host::bios::TextScreen::kNormalCursorStart,
                         host::bios::TextScreen::kNormalCursorEnd);
}

void UiDialogCanvas::HideCursor() {
  if (!ui_.pixels()) screen_.SetCursorShape(host::bios::TextScreen::kHiddenCursorStart, 0);
}

}  // namespace qv::dosrt
