#include "util/app_util.h"

#include <gtest/gtest.h>

#include "util/file_util.h"
#include "util/product_strings.h"
#include "util/string_util.h"

namespace {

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
  EXPECT_TRUE(FileUtil::FileExists(AppUtil::GetInstallDir() + "/template.html"));
  EXPECT_EQ(GetOptionFilePath(), AppUtil::GetInstallDir() + "/option.cfg");
}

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
    wxString found = "before:";
    EXPECT_EQ(StringUtil::HasInvalidFileNameChar(wxString::FromUTF8(c.name), &found), c.invalid) << c.name;
    EXPECT_EQ(found, wxString("before:") + c.found) << c.name;
  }
}

TEST(StringUtilTest, BuildYearIsTheYearOfTheBuildDate) {
  const std::string year = StringUtil::GetBuildYear();
  EXPECT_EQ(year, std::string(__DATE__).substr(7));
  EXPECT_EQ(year.size(), 4u);
}

}  // namespace
