/*
 * Checks the path, product name and string helpers against fixed expectations. Most tests run one
 * loop over a local table and print the input with a failure, so that the failing row can be
 * found. They share no state, but the install folder test depends on where the test program itself
 * lies.
 */
#include "util/app_util.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "util/file_util.h"
#include "util/product_strings.h"
#include "util/string_util.h"

namespace {

// The result uses forward slashes whichever kind came in. A path whose only separator is its first
// character gives an empty parent, as does one without any.
TEST(AppUtilTest, ParentFolderCutsAtTheLastSeparatorOfEitherKind) {
  struct Case {
    const char* path;
    const char* parent;
  };
  const Case cases[] = {
      {"C:\\Apps\\Tool\\bin\\app.exe", "C:/Apps/Tool/bin"},
      {"C:/Apps/Tool/bin", "C:/Apps/Tool"},
      {"/opt/quillbox/bin/quillbox", "/opt/quillbox/bin"},
      {"/quillbox", ""},
      {"quillbox", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AppUtil::ParentFolder(c.path), c.parent) << c.path;
}

// The tests run from the build's bin/, whose parent is laid out as an
// install folder.
TEST(AppUtilTest, InstallFolderIsTheParentOfTheProgramsFolder) {
  const wxString exeDir = AppUtil::GetExeDir();
  EXPECT_TRUE(exeDir.EndsWith("/bin")) << exeDir;
  EXPECT_EQ(AppUtil::GetInstallDir() + "/bin", exeDir);
  // The build has to put template.html beside bin/ for this to hold.
  EXPECT_TRUE(FileUtil::FileExists(AppUtil::GetInstallDir() + "/template.html"));
  EXPECT_EQ(GetOptionFilePath(), AppUtil::GetInstallDir() + "/option.cfg");
}

// These literals pin the names and the version, so a change of either must be made here too.
TEST(ProductStringsTest, FixedNames) {
  EXPECT_EQ(GetBrandName(), "Velmora");
  EXPECT_EQ(GetProductTitle(), "Velmora Quillbox");
  EXPECT_EQ(BuildProductTitle(), GetProductTitle());
  EXPECT_EQ(GetProductCode(), "DR_QUILLBOX");
  EXPECT_EQ(GetVersion(), "2.1.1");
}

TEST(StringUtilTest, ReplaceAllDoesNotRescanTheReplacement) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  // In the first row each of the three original letters is replaced once, giving six; scanning the
  // inserted text again would never end. An empty search string leaves the text as it is.
  const Case cases[] = {
      {"aaa", "a", "aa", "aaaaaa"},
      {"a+b+c", "+", " ", "a b c"},
      {"abcabc", "bc", "", "aa"},
      {"text", "zz", "y", "text"},
      {"text", "", "y", "text"},
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtil::ReplaceAll(c.text, c.from, c.to), c.expected) << c.text << " " << c.from << "->" << c.to;
  }
}

TEST(StringUtilTest, InvalidFileNameCharAppendsTheLeftmostOne) {
  struct Case {
    const char* name;
    bool invalid;
    const char* found;
  };
  const Case cases[] = {
      {"photo?.jpg", true, "?"},  {"a<b>c", true, "<"},    {"a\\b", true, "\\"}, {"a/b", true, "/"},
      {"a*b", true, "*"},         {"c:d", true, ":"},      {"say \"hi\"", true, "\""}, {"x>y", true, ">"},
      {"p|q", true, "|"},         {"Notes 2.txt", false, ""}, {"it's 100%", false, ""}, {"", false, ""},
  };
  for (const Case& c : cases) {
    // The text already in the string shows that the character is appended, and that a valid name
    // leaves the string untouched.
    wxString found = "before:";
    EXPECT_EQ(StringUtil::HasInvalidFileNameChar(wxString::FromUTF8(c.name), &found), c.invalid) << c.name;
    EXPECT_EQ(found, wxString("before:") + c.found) << c.name;
  }
}

// Each ill-formed sequence, as far as it could still have become a
// character, shows as one U+FFFD; everything else stays.
TEST(StringUtilTest, FromUtf8ReplacesEachIllFormedSequence) {
  struct Case {
    std::string bytes;
    const wchar_t* text;
  };
  // After E0 the byte 80 cannot continue a character, so E0 80 AF gives three marks, while the
  // merely cut E2 82 gives one. Some literals are split because a hex escape would otherwise
  // swallow a following letter such as A or e.
  const Case cases[] = {
      {"", L""},
      {"plain", L"plain"},
      {"Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80", L"Gr\u00FC\u00DFe \U0001F600"},
      {"bad \xFF\xFE bytes", L"bad \uFFFD\uFFFD bytes"},
      {"\x80lone", L"\uFFFDlone"},
      {"cut \xE2\x82", L"cut \uFFFD"},
      {"\xE2\x82" "A", L"\uFFFDA"},
      {"\xF0\x9F\x98" "\xC3\xA9", L"\uFFFD\u00E9"},
      {"overlong \xC0\xAF", L"overlong \uFFFD\uFFFD"},
      {"overlong \xE0\x80\xAF", L"overlong \uFFFD\uFFFD\uFFFD"},
      {"surrogate \xED\xA0\x80", L"surrogate \uFFFD\uFFFD\uFFFD"},
      {"too high \xF4\x90\x80\x80", L"too high \uFFFD\uFFFD\uFFFD\uFFFD"},
      {"highest \xF4\x8F\xBF\xBF", L"highest \U0010FFFF"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringUtil::FromUtf8(c.bytes.data(), c.bytes.size()), wxString(c.text)) << c.bytes;
}

TEST(StringUtilTest, TheYearOfADateIsTheYearAloneWhateverItsDay) {
  const std::pair<const char*, const char*> cases[] = {
      {"Dec 25 1999", "1999"},
      // A one-digit day is padded with a blank.
      {"Mar  7 2031", "2031"},
      {"Jan  1 2001", "2001"},
  };
  // EXPECT_STREQ compares the characters; EXPECT_EQ on C strings would compare addresses.
  for (const auto& [date, year] : cases) EXPECT_STREQ(StringUtil::YearOfDate(date), year) << date;
}

TEST(StringUtilTest, BuildYearIsFourDigits) {
  const std::string year = StringUtil::GetBuildYear();
  // Fatal, so that the digits are looked at only in a string of the right length. The year itself
  // depends on the build and is not fixed here.
  ASSERT_EQ(year.size(), 4u);
  for (char digit : year) EXPECT_TRUE(digit >= '0' && digit <= '9') << year;
}

}  // namespace
