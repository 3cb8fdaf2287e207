// The edit grid: the character rows the window shows, 100 rows of exactly 200 columns, and the
// positions that tie them to the document. Keys and the mouse change the grid only; write-back
// copies rows into the document before anything reads or rearranges it.
//
// Row r shows the r-th line after the line at the top offset, its first 200 characters; blank
// cells hold a space; rows below the document's end are blank. A row written back loses its
// trailing blanks. A line longer than 200 characters keeps the part beyond the row: the row's
// 200 cells replace only its first 200 characters, so nothing beyond the window is lost.
//
// Rows in use is the index of the last row that belongs to the document; write-back covers
// rows 0 to rows in use, and a blank row among them at the document's end becomes an empty
// line.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "editor/document.h"

namespace qv::editor {

inline constexpr int kGridRows = 100;
inline constexpr int kGridColumns = 200;

using GridRow = std::array<uint8_t, kGridColumns>;

class EditGrid {
 public:
  explicit EditGrid(Document& document) : doc_(document) { BlankAll(); }

  // --- what the window shows -----------------------------------------------------------
  int rows() const { return rows_; }
  int last_row() const { return rows_ - 1; }
  // Sets the number of rows the window shows (1 .. kGridRows).
  void SetRows(int rows);

  GridRow& Row(int r) { return cells_[static_cast<size_t>(r)]; }
  const GridRow& Row(int r) const { return cells_[static_cast<size_t>(r)]; }
  uint8_t Cell(int r, int c) const { return cells_[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
  // The row's length: the column of its last non-blank character + 1 (0 for a blank row).
  int RowLength(int r) const;

  int32_t top = 0;       // offset of the line shown in row 0 (0 or just after an LF)
  int32_t end = 0;       // offset just past the last line shown
  int rows_in_use = 0;   // the last row that belongs to the document
  bool pending = false;  // the grid holds edits not yet written back

  // --- the document's operations in window terms -----------------------------------------
  void BlankAll();
  void BlankRow(int r) { Row(r).fill(' '); }
  // Blanks the grid and fills it from the top offset; sets rows in use and the end offset.
  void FillWindow();
  // Row r anew from the document.
  void LoadRow(int r);
  void LoadAllRows();
  // Offset of line r of the window (never past the document's end).
  int32_t LineOfRow(int r) const { return doc_.SkipLines(top, r); }
  // Copies row r into the document. False when the row had to be cut to fit the capacity.
  bool WriteBackRow(int r);
  // Rows 0 to rows in use, in that order; clears the pending flag.
  void WriteBackWindow();
  void WriteBackIfPending() {
    if (pending) WriteBackWindow();
  }
  // The end offset recomputed by counting the shown lines from the top.
  void RecomputeEnd() { end = doc_.SkipLines(top, rows_); }

  // CR LF inserted into line r at [column] (its end when shorter); false when row r lies at
  // the document's end or the document is full.
  bool SplitLine(int r, int column);
  // Line r joined with the next; false when it has no line end before the document's end.
  bool JoinLine(int r);
  // [text] inserted into line r at [column] (clamped to the line); false at the document's
  // end or when it does not fit.
  bool InsertText(int r, int column, std::string_view text);

  // Moves the rows one up (row 0 leaves, the last row is blanked) or one down (the last row
  // leaves, row 0 is blanked); the positions are the caller's.
  void ShiftRowsUp();
  void ShiftRowsDown();

  // The document offset of grid position [pos] (row * 200 + column).
  int32_t OffsetOfGridPosition(int pos) const;

  Document& document() { return doc_; }
  const Document& document() const { return doc_; }

 private:
  Document& doc_;
  std::array<GridRow, kGridRows> cells_{};
  int rows_ = 1;
};

}  // namespace qv::editor
