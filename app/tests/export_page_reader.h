// Reads back what an export page holds: its title and the data array that
// its script embeds.
#pragma once

#include <string>
#include <vector>

using PageRows = std::vector<std::vector<std::string>>;

struct ExportPageContent {
  std::string title;
  PageRows rows;
  // False when the page has no data array that parses as arrays of strings.
  bool parsed = false;
};

ExportPageContent ReadExportPage(const std::string& path);

// How often `part` occurs in `text`, overlaps included.
size_t CountOf(const std::string& text, const std::string& part);
