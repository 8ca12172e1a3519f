// The rows of one export page, kept as the compact JSON text the page
// embeds: an array of rows, each an array of strings escaped as RapidJSON's
// Writer escapes them. Row 0 holds the column titles, every later row one
// line of the page. Each cell is escaped as it is added, a wide text
// straight from its code units, into the one buffer of the text: a page of
// many thousands of rows is held once, not as cells and then as JSON.
#pragma once

#include <rapidjson/stringbuffer.h>
#include <wx/string.h>

#include <string>
#include <string_view>

class ExportTable {
 public:
  ExportTable();

  // Starts a row; the cells added next belong to it.
  void StartRow();
  void AddCell(std::string_view utf8);
  void AddCell(const char* utf8) { AddCell(std::string_view(utf8)); }
  void AddCell(const std::string& utf8) { AddCell(std::string_view(utf8)); }
  // The text's UTF-8 form; an empty cell when it cannot be converted.
  void AddCell(const wxString& text);

  // One row of the given cells.
  template <class... Cells>
  void AddRow(const Cells&... cells) {
    StartRow();
    (AddCell(cells), ...);
  }

  // The rows so far as a complete JSON text, valid until the next change.
  std::string_view Json() const { return std::string_view(json.GetString(), json.GetSize()); }

 private:
  // Takes off the closing brackets and opens the next cell; room for
  // `escapedBytes` more is made. Returns where its text goes.
  char* OpenCell(size_t escapedBytes);
  // Closes the cell whose text ends at `end` and the brackets after it.
  void CloseCell(char* end);

  // Always ends with the closing brackets of the open row and the table.
  rapidjson::StringBuffer json;
  // The end of the room OpenCell made.
  char* reservedEnd = nullptr;
  size_t rowCount = 0;
  size_t rowCells = 0;
};
