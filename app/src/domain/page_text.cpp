#include "domain/page_text.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "owned_handles.h"
#include "wb_tool.h"

namespace {

const char kDataMarker[] = "var data = [];";
const char kTitleMarker[] = "<title></title>";

// What could end the page's script or change how it is read, each
// replaced by the same JSON text written otherwise.
struct Replacement {
  std::string_view bytes;
  std::string_view by;
};
constexpr Replacement kScriptReplacements[] = {
    {"</", "<\\/"},
    {"<!--", "\\u003c!--"},
    {"\xE2\x80\xA8", "\\u2028"},
    {"\xE2\x80\xA9", "\\u2029"},
};
// The first bytes of the replaced texts.
constexpr char kLessThan = '<';
constexpr char kSeparatorStart = '\xE2';

// The first `byte` from `from` on, or `end`.
const char* Find(const char* from, const char* end, char byte) {
  const void* found = memchr(from, byte, static_cast<size_t>(end - from));
  return found != nullptr ? static_cast<const char*>(found) : end;
}

// Writes pieces of a page, remembering whether every one went out whole.
class PageOutput {
 public:
  explicit PageOutput(FILE* page) : file(page) {}

  void Put(std::string_view bytes) {
    if (!bytes.empty() && fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) complete = false;
  }
  void PutBetween(const char* begin, const char* end) {
    Put(std::string_view(begin, static_cast<size_t>(end - begin)));
  }

  // Runs of the JSON text between two replaced places go out as they are;
  // the next place of each first byte is looked up only once passed.
  void PutScriptSafeJson(std::string_view json) {
    const char* const end = json.data() + json.size();
    const char* copied = json.data();
    const char* nextLessThan = Find(copied, end, kLessThan);
    const char* nextSeparator = Find(copied, end, kSeparatorStart);
    for (const char* at = std::min(nextLessThan, nextSeparator); at != end;
         at = std::min(nextLessThan, nextSeparator)) {
      const std::string_view rest(at, static_cast<size_t>(end - at));
      const char* after = at + 1;
      for (const Replacement& replacement : kScriptReplacements) {
        if (rest.substr(0, replacement.bytes.size()) != replacement.bytes) continue;
        PutBetween(copied, at);
        Put(replacement.by);
        copied = after = at + replacement.bytes.size();
        break;
      }
      if (nextLessThan < after) nextLessThan = Find(after, end, kLessThan);
      if (nextSeparator < after) nextSeparator = Find(after, end, kSeparatorStart);
    }
    PutBetween(copied, end);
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

bool WritePage(FILE* page, const std::string& pageTemplate, std::string_view json, const char* title) {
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
    output.Put(std::string_view(pageTemplate).substr(copied, at - copied));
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
  output.Put(std::string_view(pageTemplate).substr(copied));
  return output.complete;
}
