#include "domain/page_text.h"

#include <cstring>
#include <utility>
#include <vector>

#include "owned_handles.h"
#include "wb_tool.h"

namespace {

const char kDataMarker[] = "var data = [];";
const char kTitleMarker[] = "<title></title>";

// Bytes of U+2028 and U+2029 without their last byte, which tells them apart.
const char kLineOrParagraphSeparatorStart[] = "\xE2\x80";
// The first bytes of everything that is replaced.
const char kSpecialBytes[] = "<\xE2";

// Writes pieces of a page, remembering whether every one went out whole.
class PageOutput {
 public:
  explicit PageOutput(FILE* file) : file(file) {}

  void Put(const char* bytes, size_t count) {
    if (count > 0 && fwrite(bytes, 1, count, file) != count) complete = false;
  }
  void Put(const char* text) { Put(text, strlen(text)); }
  void PutBetween(const char* begin, const char* end) { Put(begin, static_cast<size_t>(end - begin)); }

  void PutScriptSafeJson(const char* json) {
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
      PutBetween(copied, at);
      Put(replacement);
      at += replacedLength - 1;
      copied = at + 1;
    }
    Put(copied);
  }

  bool complete = true;

 private:
  FILE* file;
};

}  // namespace

bool ReadPageTemplate(const char* path, std::string* text) {
  const OwnedFile file(WBfopen(path, "r"));
  if (file == nullptr) return false;
  std::vector<char> buffer(64 * 1024);
  size_t read;
  while ((read = fread(buffer.data(), 1, buffer.size(), file.get())) > 0) text->append(buffer.data(), read);
  return feof(file.get()) && !ferror(file.get());
}

bool WritePage(FILE* page, const std::string& pageTemplate, const char* json, const char* title) {
  // The two markers cannot overlap, so both are found in the template and
  // the page is written piece by piece in their order.
  const size_t dataAt = pageTemplate.find(kDataMarker);
  const size_t titleAt = pageTemplate.find(kTitleMarker);
  std::vector<std::pair<size_t, bool>> markers;  // position, is the data marker
  if (dataAt != std::string::npos) markers.emplace_back(dataAt, true);
  if (titleAt != std::string::npos) markers.emplace_back(titleAt, false);
  if (markers.size() == 2 && titleAt < dataAt) std::swap(markers[0], markers[1]);

  PageOutput output(page);
  size_t copied = 0;
  for (const auto& [at, isData] : markers) {
    output.Put(pageTemplate.data() + copied, at - copied);
    if (isData) {
      output.Put("var data = ");
      output.PutScriptSafeJson(json);
      output.Put(";");
      copied = at + strlen(kDataMarker);
    } else {
      output.Put("<title>");
      output.Put(title);
      output.Put("</title>");
      copied = at + strlen(kTitleMarker);
    }
  }
  output.Put(pageTemplate.data() + copied, pageTemplate.size() - copied);
  return output.complete;
}
