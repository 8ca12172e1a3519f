// The rows of one export page before they become JSON: row 0 holds the
// column titles, every later row one line of the page. The cells' UTF-8
// bytes are kept back to back, so that a page of many thousands of rows
// costs a handful of allocations.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>
#include <vector>

class ExportTable {
 public:
  // Starts a row; the cells added next belong to it.
  void StartRow();
  void AddCell(std::string_view utf8);
  void AddCell(const char* utf8) { AddCell(std::string_view(utf8)); }
  // The text's UTF-8 form; an empty cell when it cannot be converted.
  void AddCell(const wxString& text);

  // One row of the given cells.
  template <class... Cells>
  void AddRow(const Cells&... cells) {
    StartRow();
    (AddCell(cells), ...);
  }

  size_t RowCount() const { return rowStarts.size(); }
  size_t CellCount() const { return cellEnds.size(); }
  // The cells of row r are FirstCell(r) up to, not including, EndCell(r).
  size_t FirstCell(size_t row) const { return rowStarts[row]; }
  size_t EndCell(size_t row) const { return row + 1 < rowStarts.size() ? rowStarts[row + 1] : cellEnds.size(); }
  std::string_view Cell(size_t cell) const;
  // The bytes of all cells together.
  size_t TextSize() const { return bytes.size(); }

 private:
  std::string bytes;
  std::vector<size_t> cellEnds;
  std::vector<size_t> rowStarts;
};
