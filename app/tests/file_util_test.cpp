/*
 * Checks the file helpers against real files: size texts, existence and length, making and
 * removing folders, listing by extension, the user folders and the daily log. Tests of plain file
 * operations work in a temporary folder of their own. Tests of user folders and the log first
 * point HOME at such a folder, because those functions work out their paths themselves and would
 * otherwise write into the real documents folder.
 */
#include "util/file_util.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "testsupport/scoped_environment.h"
#include "testsupport/temp_dir.h"
#include "util/user_folders.h"

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

wxString Path(const std::string& path) { return wxString::FromUTF8(path); }

TEST(FormatSizeTest, PicksTheUnitOnTheExactValue) {
  struct Case {
    uint64_t bytes;
    const char* text;
  };
  // The unit is chosen before rounding: 1048575 bytes are still below 1 MB, so they are shown in
  // KB and round up to 1024.0. GB is the largest unit, so 2^40 bytes become 1024.0 GB.
  const Case cases[] = {
      {0, "0.0 B"},
      {1023, "1023.0 B"},
      {1024, "1.0 KB"},
      {1536, "1.5 KB"},
      {1024 * 1024 - 1, "1024.0 KB"},
      {1024 * 1024, "1.0 MB"},
      {uint64_t{1} << 30, "1.0 GB"},
      {uint64_t{1} << 40, "1024.0 GB"},
      {UINT64_MAX, "17179869184.0 GB"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileUtil::FormatSize(c.bytes), c.text) << c.bytes;
}

class FileUtilTest : public testing::Test {
 protected:
  TempDir dir;
};

TEST_F(FileUtilTest, ExistenceAndLength) {
  WriteFile(dir.path() + "file.txt", "12345");
  EXPECT_TRUE(FileUtil::FileExists(Path(dir.path() + "file.txt")));
  EXPECT_FALSE(FileUtil::FileExists(Path(dir.path())));
  EXPECT_TRUE(FileUtil::PathExists(Path(dir.path() + "file.txt")));
  EXPECT_TRUE(FileUtil::PathExists(Path(dir.path())));
  EXPECT_FALSE(FileUtil::PathExists(Path(dir.path() + "missing")));
  EXPECT_EQ(FileUtil::GetFileLength(Path(dir.path() + "file.txt")), 5);
  EXPECT_EQ(FileUtil::GetFileLength(Path(dir.path() + "missing")), wxInvalidOffset);
}

TEST_F(FileUtilTest, MakeAndRemoveFolders) {
  const wxString folder = Path(dir.path() + "made");
  EXPECT_TRUE(FileUtil::MakeDir(folder, 0777));
  EXPECT_TRUE(wxDir::Exists(folder));
  // MakeDir fails on a folder that exists already and, in the next check, does not create missing
  // parents.
  EXPECT_FALSE(FileUtil::MakeDir(folder, 0777));
  EXPECT_FALSE(FileUtil::MakeDir(Path(dir.path() + "no/parent"), 0777));
  // Gives the folder nested content, so that removing it depends on the recursive flag.
  WriteFile(dir.path() + "made/inner/file", "x");
  EXPECT_TRUE(FileUtil::RemoveDir(folder, wxPATH_RMDIR_RECURSIVE));
  EXPECT_FALSE(wxDir::Exists(folder));
}

TEST_F(FileUtilTest, ListFilesByExtensionLowersOnlyTheFilesExtension) {
  for (const char* name : {"a.jpg", "b.JPG", "c.jpeg", "jpg", "d.png", ".hidden.jpg"}) WriteFile(dir.path() + name, "x");
  testsupport::MakeDirs(dir.path() + "folder.jpg");
  // Drops the trailing "/", so each expected path is the folder, one "/" and the name.
  const wxString folder = Path(dir.path().substr(0, dir.path().size() - 1));

  wxArrayString found;
  // An entry present beforehand shows that the listing appends to the array instead of replacing
  // it.
  found.Add("kept");
  FileUtil::ListFilesByExtension(folder, &found, "sample.jpg");
  std::vector<std::string> names;
  for (const wxString& entry : found) names.push_back(entry.utf8_string());
  // Directory order is not fixed, so the found names are sorted; the first element stays out to
  // prove that "kept" is still in front.
  std::sort(names.begin() + 1, names.end());
  const std::string prefix = folder.utf8_string() + "/";
  // A name without a dot counts as its own extension, so "jpg" matches. The hidden file and the
  // folder named folder.jpg are left out, and "jpeg" is a different extension.
  EXPECT_EQ(names, (std::vector<std::string>{"kept", prefix + "a.jpg", prefix + "b.JPG", prefix + "jpg"}));

  wxArrayString capital;
  // The sample's extension is used as given, while those of the files are lowered. "JPG" therefore
  // matches nothing, not even b.JPG.
  FileUtil::ListFilesByExtension(folder, &capital, "sample.JPG");
  EXPECT_TRUE(capital.empty());

  wxArrayString none;
  FileUtil::ListFilesByExtension(Path(dir.path() + "missing"), &none, "x.jpg");
  EXPECT_TRUE(none.empty());
}

// Points the user's home (and with it the documents folder) at a temporary
// folder for one test.
class UserFolderTest : public testing::Test {
 protected:
  UserFolderTest() {
    documents = GetMyDocumentsDir();
    testsupport::MakeDirs(documents.utf8_string());
  }
  // The order of these members matters: home needs the path of dir, and HOME has to be set before
  // the constructor body asks for the documents folder.
  TempDir dir;
  testsupport::ScopedEnvironment home{"HOME", dir.path().c_str()};
  wxString documents;
};

TEST_F(UserFolderTest, DocumentsFolderLiesInTheHome) {
  EXPECT_TRUE(documents.StartsWith(Path(dir.path()))) << documents;
  EXPECT_EQ(GetSpecialFolderPath(5), documents);
  EXPECT_EQ(GetSpecialFolderPath(26), "");
}

TEST_F(UserFolderTest, UserFoldersAreMadeUnderTheDocumentsFolder) {
  EXPECT_EQ(GetUserDir(), documents + "/Velmora/Velmora Quillbox");
  EXPECT_TRUE(wxDir::Exists(documents + "/Velmora/Velmora Quillbox"));
  EXPECT_EQ(GetUserFilesDir(), documents + "/Velmora files/Velmora Quillbox");
  EXPECT_TRUE(wxDir::Exists(documents + "/Velmora files/Velmora Quillbox"));
  EXPECT_EQ(GetUserConfigPath(), documents + "/Velmora files/Velmora Quillbox/DR_QUILLBOX.cfg");
  // Calling again finds the folders there.
  EXPECT_EQ(GetUserDir(), documents + "/Velmora/Velmora Quillbox");
}

TEST_F(UserFolderTest, DailyLogAppendsPiecesToTodaysFile) {
  const wxString path = FileUtil::GetLogFilePath();
  EXPECT_EQ(path, documents + "/Velmora files/Velmora Quillbox/Log/" + wxDateTime::Now().Format("%Y%m%d") + ".log");
  EXPECT_FALSE(FileUtil::FileExists(path));

  // An empty text writes a separator line of 45 dots without a time, and creates the file.
  FileUtil::WriteLog("");
  EXPECT_EQ(ReadFile(path.utf8_string()), "# " + std::string(45, '.') + "\n");

  FileUtil::WriteLog(wxString::FromUTF8("Grüße\n"));
  const std::string text = ReadFile(path.utf8_string());
  // Skips the separator line: "# ", 45 dots and the line break, 48 bytes in all.
  const std::string second = text.substr(2 + 45 + 1);
  // "# HH:MM:SS Grüße\n"
  ASSERT_EQ(second.size(), std::string("# 00:00:00 Grüße\n").size()) << second;
  EXPECT_EQ(second.substr(0, 2), "# ");
  EXPECT_EQ(second[4], ':');
  EXPECT_EQ(second[7], ':');
  // "# " and the eight characters of the time fill positions 0 to 9, so the logged text starts at
  // 10 after a space.
  EXPECT_EQ(second.substr(10), " Grüße\n");
}

}  // namespace
