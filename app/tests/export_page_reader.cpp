/*
 * Cuts the title and the script's data array out of an export page and lets RapidJSON decode the
 * array, so that tests compare cell texts rather than HTML; a page of any other shape comes back
 * with `parsed` false.
 */
#include "export_page_reader.h"

#include <rapidjson/document.h>

#include "testsupport/temp_dir.h"

ExportPageContent ReadExportPage(const std::string& path) {
  ExportPageContent content;
  const std::string page = testsupport::ReadFile(path);
  const size_t titleAt = page.find("<title>");
  const size_t titleEnd = page.find("</title>");
  if (titleAt != std::string::npos && titleEnd != std::string::npos && titleEnd > titleAt) {
    content.title = page.substr(titleAt + 7, titleEnd - titleAt - 7);
  }
  const std::string marker = "var data = ";
  const size_t dataAt = page.find(marker);
  if (dataAt == std::string::npos) return content;
  rapidjson::Document data;
  // The script goes on after the array, and without this flag the rest would count as a parse
  // error.
  data.Parse<rapidjson::kParseStopWhenDoneFlag>(page.c_str() + dataAt + marker.size());
  if (data.HasParseError() || !data.IsArray()) return content;
  for (const rapidjson::Value& row : data.GetArray()) {
    if (!row.IsArray()) return content;
    std::vector<std::string> cells;
    for (const rapidjson::Value& cell : row.GetArray()) {
      if (!cell.IsString()) return content;
      // Passing the length keeps a text whole if it contains a zero byte.
      cells.emplace_back(cell.GetString(), cell.GetStringLength());
    }
    content.rows.push_back(cells);
  }
  content.parsed = true;
  return content;
}

size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}
