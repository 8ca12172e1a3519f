#include "domain/page_text.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "wb_tool.h"

namespace {

const char kDataMarker[] = "var data = [];";
const char kTitleMarker[] = "<title></title>";

// Bytes of U+2028 and U+2029 without their last byte, which tells them apart.
const char kLineOrParagraphSeparatorStart[] = "\xE2\x80";
// The first bytes of everything that is replaced.
const char kSpecialBytes[] = "<\xE2";

void AppendScriptSafeJson(std::string* page, const char* json, size_t length) {
  const char* const end = json + length;
  const char* copied = json;
  for (const char* at = strpbrk(json, kSpecialBytes); at != nullptr; at = strpbrk(at + 1, kSpecialBytes)) {
    const char* replacement = nullptr;
    size_t replacedLength = 0;
    if (at[0] == '<' && at[1] == '/') {
      replacement = "<\\/";
      replacedLength = 2;
    } else if (at[0] == '<' && strncmp(at + 1, "!--", 3) == 0) {
      replacement = "\\u003c";
      replacedLength = 1;
    } else if (strncmp(at, kLineOrParagraphSeparatorStart, 2) == 0 && (at[2] == '\xA8' || at[2] == '\xA9')) {
      replacement = at[2] == '\xA8' ? "\\u2028" : "\\u2029";
      replacedLength = 3;
    }
    if (replacement == nullptr) continue;
    page->append(copied, at);
    page->append(replacement);
    at += replacedLength - 1;
    copied = at + 1;
  }
  page->append(copied, end);
}

}  // namespace

bool ReadPageTemplate(const char* path, std::string* text) {
  FILE* file = WBfopen(path, "r");
  if (file == nullptr) return false;
  std::vector<char> buffer(64 * 1024);
  size_t read;
  while ((read = fread(buffer.data(), 1, buffer.size(), file)) > 0) text->append(buffer.data(), read);
  const bool complete = feof(file) && !ferror(file);
  fclose(file);
  return complete;
}

std::string FillPageText(const std::string& pageTemplate, const char* json, const char* title) {
  // The two markers cannot overlap, so both are found in the template and
  // the page is written piece by piece in their order.
  const size_t dataAt = pageTemplate.find(kDataMarker);
  const size_t titleAt = pageTemplate.find(kTitleMarker);
  std::vector<std::pair<size_t, bool>> markers;  // position, is the data marker
  if (dataAt != std::string::npos) markers.emplace_back(dataAt, true);
  if (titleAt != std::string::npos) markers.emplace_back(titleAt, false);
  if (markers.size() == 2 && titleAt < dataAt) std::swap(markers[0], markers[1]);

  const size_t jsonLength = strlen(json);
  std::string page;
  page.reserve(pageTemplate.size() + jsonLength + strlen(title) + 64);
  size_t copied = 0;
  for (const auto& [at, isData] : markers) {
    page.append(pageTemplate, copied, at - copied);
    if (isData) {
      page += "var data = ";
      AppendScriptSafeJson(&page, json, jsonLength);
      page += ";";
      copied = at + strlen(kDataMarker);
    } else {
      page += "<title>";
      page += title;
      page += "</title>";
      copied = at + strlen(kTitleMarker);
    }
  }
  page.append(pageTemplate, copied, std::string::npos);
  return page;
}
