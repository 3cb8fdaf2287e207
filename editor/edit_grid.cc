#include "editor/edit_grid.h"

#include <algorithm>
#include <string>

namespace qv::editor {

void EditGrid::SetRows(int rows) {
  rows_ = std::clamp(rows, 1, kGridRows);
  rows_in_use = std::min(rows_in_use, last_row());
}

int EditGrid::RowLength(int r) const {
  const GridRow& row = Row(r);
  for (int c = kGridColumns - 1; c >= 0; --c)
    if (row[static_cast<size_t>(c)] != ' ') return c + 1;
  return 0;
}

void EditGrid::BlankAll() {
  for (GridRow& row : cells_) row.fill(' ');
}

void EditGrid::FillWindow() {
  BlankAll();
  const int32_t len = doc_.length();
  int32_t pos = top;
  int row = 0;
  int col = 0;
  while (pos < len) {
    const uint8_t c = doc_.At(pos);
    if (c == kCr) {
      if (row == last_row()) {
        // The last shown line ends here; the end offset lies past its CR LF.
        pos = doc_.SkipLines(pos, 1);
        ++row;
        break;
      }
      ++row;
      col = 0;
    } else if (c != kLf) {
      if (col < kGridColumns) Row(row)[static_cast<size_t>(col)] = c;
      ++col;
    }
    ++pos;
  }
  end = pos;
  // A document that ends with CR LF has no line in the row after it.
  const bool ended_line = pos > top && pos <= len && doc_.At(pos - 1) == kLf;
  rows_in_use = std::clamp(ended_line || row > last_row() ? row - 1 : row, 0, last_row());
}

void EditGrid::LoadRow(int r) {
  BlankRow(r);
  const int32_t start = LineOfRow(r);
  const int32_t stop = doc_.LineEnd(start);
  GridRow& row = Row(r);
  for (int32_t p = start, c = 0; p < stop && c < kGridColumns; ++p, ++c)
    row[static_cast<size_t>(c)] = doc_.At(p);
}

void EditGrid::LoadAllRows() {
  for (int r = 0; r < rows_; ++r) LoadRow(r);
}

bool EditGrid::WriteBackRow(int r) {
  const int32_t start = LineOfRow(r);
  const int32_t line_end = doc_.LineEnd(start);
  const int32_t old_length = line_end - start;
  const bool has_cr = line_end < doc_.length();
  // A line longer than the row keeps what lies beyond column 199, so the row is written
  // whole there (its blanks are part of the line).
  int n = old_length > kGridColumns ? kGridColumns : RowLength(r);
  const int32_t replaced = std::min<int32_t>(old_length, kGridColumns);
  std::string text(reinterpret_cast<const char*>(Row(r).data()), static_cast<size_t>(n));
  if (!has_cr && old_length <= kGridColumns) text += "\r\n";  // every written line has its end
  bool whole = true;
  const int32_t grow = static_cast<int32_t>(text.size()) - replaced;
  if (grow > doc_.room()) {
    // Cut to fit the capacity, keeping the line end.
    whole = false;
    const int32_t keep = std::max<int32_t>(0, n - (grow - doc_.room()));
    text = text.substr(0, static_cast<size_t>(keep)) + (has_cr ? "" : "\r\n");
    if (static_cast<int32_t>(text.size()) - replaced > doc_.room()) return false;
  }
  const int32_t before = doc_.length();
  doc_.Replace(start, replaced, text);
  end += doc_.length() - before;
  end = std::clamp(end, 0, doc_.length());
  return whole;
}

void EditGrid::WriteBackWindow() {
  for (int r = 0; r <= rows_in_use; ++r) WriteBackRow(r);
  pending = false;
}

bool EditGrid::SplitLine(int r, int column) {
  const int32_t start = LineOfRow(r);
  if (start >= doc_.length()) return false;
  const int32_t line_end = doc_.LineEnd(start);
  const int32_t at = start + std::min<int32_t>(column, line_end - start);
  if (!doc_.Insert(at, "\r\n")) return false;
  end += 2;
  return true;
}

bool EditGrid::JoinLine(int r) {
  const int32_t start = LineOfRow(r);
  const int32_t cr = doc_.LineEnd(start);
  if (cr >= doc_.length()) return false;
  const int32_t count = cr + 1 < doc_.length() && doc_.At(cr + 1) == kLf ? 2 : 1;
  // The last line has no line after it to join.
  if (cr + count >= doc_.length()) return false;
  doc_.Delete(cr, count);
  end = std::max(0, end - count);
  return true;
}

bool EditGrid::InsertText(int r, int column, std::string_view text) {
  const int32_t start = LineOfRow(r);
  if (start >= doc_.length()) return false;
  const int32_t line_end = doc_.LineEnd(start);
  const int32_t at = start + std::min<int32_t>(column, line_end - start);
  return doc_.Insert(at, text);
}

void EditGrid::ShiftRowsUp() {
  for (int r = 0; r < last_row(); ++r) Row(r) = Row(r + 1);
  BlankRow(last_row());
}

void EditGrid::ShiftRowsDown() {
  for (int r = last_row(); r > 0; --r) Row(r) = Row(r - 1);
  BlankRow(0);
}

int32_t EditGrid::OffsetOfGridPosition(int pos) const {
  pos = std::max(0, pos);
  int32_t at = doc_.SkipLines(top, pos / kGridColumns);
  const int32_t stop = doc_.LineEnd(at);
  return std::min<int32_t>(at + pos % kGridColumns, stop);
}

}  // namespace qv::editor
