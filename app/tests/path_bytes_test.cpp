#include "util/path_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every byte string comes back as it was, valid UTF-8 or not, and valid
// UTF-8 reads as its characters.
TEST(PathBytesTest, EveryByteSurvivesTheRoundTrip) {
  struct Case {
    std::string bytes;
    const wchar_t* text;  // null where the bytes are not UTF-8
  };
  const Case cases[] = {
      {"", L""},
      {"/backup/0a1b/Manifest.mbdb", L"/backup/0a1b/Manifest.mbdb"},
      {"/\xC3\xA9t\xC3\xA9/\xE5\x90\x8D\xF0\x9F\x98\x80", L"/\u00E9t\u00E9/\u540D\U0001F600"},
      {"/backup \xFF\xFE/file", nullptr},
      {"/cut \xC3", nullptr},
      {"/lone \x80\xBF continuation", nullptr},
      {"/overlong \xC0\xAF", nullptr},
      {"/surrogate \xED\xA0\x80", nullptr},
      {"/latin-1 \xE9t\xE9", nullptr},
  };
  for (const Case& c : cases) {
    const wxString text = PathFromBytes(c.bytes);
    EXPECT_EQ(PathBytes(text), c.bytes) << c.bytes;
    if (c.text != nullptr) {
      EXPECT_EQ(text, wxString(c.text)) << c.bytes;
    }
    EXPECT_EQ(text.empty(), c.bytes.empty()) << c.bytes;
  }
}

}  // namespace
