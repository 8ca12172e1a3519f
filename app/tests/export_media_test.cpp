#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "domain/kind_obj.h"
#include "export_test_support.h"
#include "owned_records.h"
#include "testsupport/backup_writer.h"
#include "testsupport/folder_snapshot.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;
namespace domains = testsupport::domains;

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

class ExportMediaTest : public ExportTest {
 protected:
  ExportMediaTest() : backup(dir.path() + "backup") {}

  // A recording stored in the backup, as the scan lists it.
  VoiceMemos* AddMemo(const char* name, const std::string& bytes) {
    VoiceMemos* memo = memos.Add();
    memo->name = wxString::FromUTF8(name);
    memo->path = wxString::FromUTF8(
        backup.AddFile(domains::kMedia, "Media/Recordings/" + std::to_string(memos.list.size()) + ".m4a", bytes));
    return memo;
  }

  Photo* AddPhoto(const char* fileName, const std::string& bytes) {
    Photo* photo = photos.Add();
    photo->file_name = wxString::FromUTF8(fileName);
    photo->path = wxString::FromUTF8(backup.AddFile(
        domains::kCameraRoll, "Media/DCIM/100APPLE/" + std::to_string(photos.list.size()) + ".JPG", bytes));
    return photo;
  }

  static std::vector<int> All(size_t count) {
    std::vector<int> positions;
    for (size_t i = 0; i < count; ++i) positions.push_back(static_cast<int>(i));
    return positions;
  }

  testsupport::BackupWriter backup;
  OwnedRecords<VoiceMemos> memos;
  OwnedRecords<Photo> photos;
};

TEST_F(ExportMediaTest, CopiesTheCheckedFilesByteForByteUnderTheirNames) {
  AddMemo("Memo 1.m4a", RandomBytes(3 * 1024 * 1024 + 17, 1));
  AddMemo("Memo 2.m4a", "short");
  AddMemo("Memo 3.m4a", "");
  AddMemo("Skipped.m4a", "not checked");
  EXPECT_EQ(Export(KindVoiceMemos, &memos.list, {0, 1, 2}), 0);
  EXPECT_EQ(OutputNames(), (std::vector<std::string>{"Memo 1.m4a", "Memo 2.m4a", "Memo 3.m4a"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ReadFile(Output() + memos.list[i]->name.utf8_string()), ReadFile(memos.list[i]->path.utf8_string()));
  }

  AddPhoto("IMG_0001.JPG", RandomBytes(1000, 2));
  AddPhoto("IMG_0002.PNG", RandomBytes(2000, 3));
  EXPECT_EQ(Export(KindCameraRoll, &photos.list, {0}), 0);
  EXPECT_EQ(Export(KindPhotos, &photos.list, {1}), 0);
  EXPECT_EQ(ReadFile(Output() + "IMG_0001.JPG"), ReadFile(photos.list[0]->path.utf8_string()));
  EXPECT_EQ(ReadFile(Output() + "IMG_0002.PNG"), ReadFile(photos.list[1]->path.utf8_string()));
}

// Names come from the backup: none may lead out of the chosen folder.
TEST_F(ExportMediaTest, CopiesStayInTheChosenFolder) {
  struct Case {
    const char* name;
    const char* copy;
  };
  const Case cases[] = {
      {"../../x.jpg", "x.jpg"}, {"/etc/quillbox-x", "quillbox-x"}, {"a/b.m4a", "b.m4a"},
      {"..\\..\\w.jpg", "w.jpg"}, {"..", "unnamed"},               {".", "unnamed (2)"},
      {"", "unnamed (3)"},        {"folder/", "unnamed (4)"},
  };
  for (const Case& c : cases) AddPhoto(c.name, c.name);
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(dir.path());

  EXPECT_EQ(Export(KindCameraRoll, &photos.list, All(photos.list.size())), 0);

  std::vector<std::string> expected;
  testsupport::FolderSnapshot after = testsupport::SnapshotFolder(dir.path());
  for (const Case& c : cases) {
    expected.push_back(c.copy);
    EXPECT_EQ(ReadFile(Output() + c.copy), c.name) << c.name;
    after.erase("out/" + std::string(c.copy));
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(OutputNames(), expected);
  // Nothing else changed anywhere under the test's folder.
  EXPECT_EQ(after, before);
  EXPECT_NE(access("/etc/quillbox-x", F_OK), 0);
}

TEST_F(ExportMediaTest, ACopyNeverReplacesAFile) {
  WriteFile(Output() + "IMG.JPG", "already there");
  WriteFile(Output() + "IMG (2).JPG", "also there");
  AddPhoto("IMG.JPG", "first");
  AddPhoto("IMG.JPG", "second");
  AddPhoto("NOEXT", "one");
  AddPhoto("NOEXT", "two");
  AddPhoto(".hidden", "three");
  AddPhoto(".hidden", "four");
  AddPhoto("archive.tar.gz", "five");
  AddPhoto("archive.tar.gz", "six");
  EXPECT_EQ(Export(KindCameraRoll, &photos.list, All(photos.list.size())), 0);

  const std::pair<const char*, const char*> files[] = {
      {"IMG.JPG", "already there"}, {"IMG (2).JPG", "also there"}, {"IMG (3).JPG", "first"},
      {"IMG (4).JPG", "second"},    {"NOEXT", "one"},              {"NOEXT (2)", "two"},
      {".hidden", "three"},         {".hidden (2)", "four"},       {"archive.tar.gz", "five"},
      {"archive.tar (2).gz", "six"},
  };
  for (const auto& [name, content] : files) EXPECT_EQ(ReadFile(Output() + name), content) << name;
  EXPECT_EQ(OutputNames().size(), std::size(files));
}

TEST_F(ExportMediaTest, ALinkInTheFolderIsNotWrittenThrough) {
  const std::string target = dir.path() + "outside.jpg";
  ASSERT_EQ(symlink(target.c_str(), (Output() + "IMG.JPG").c_str()), 0);
  AddPhoto("IMG.JPG", "photo");
  EXPECT_EQ(Export(KindCameraRoll, &photos.list, {0}), 0);
  EXPECT_NE(access(target.c_str(), F_OK), 0);
  EXPECT_EQ(ReadFile(Output() + "IMG (2).JPG"), "photo");
}

TEST_F(ExportMediaTest, EachCopyThatFailsIsCountedAndTheOthersAreMade) {
  AddMemo("gone.m4a", "x");
  memos.list.back()->path = wxString::FromUTF8(dir.path() + "no such file");
  AddMemo("kept.m4a", "kept");
  AddMemo("folder.m4a", "x");
  memos.list.back()->path = wxString::FromUTF8(dir.path());
  EXPECT_EQ(Export(KindVoiceMemos, &memos.list, {0, 1, 2, 3}), 3);
  EXPECT_EQ(OutputNames(), std::vector<std::string>{"kept.m4a"});

  // Into a folder that is not there, nothing can be copied.
  auto* args = NewArgs(KindVoiceMemos, &memos.list, {1});
  args->outputDir = wxString::FromUTF8(dir.path() + "missing");
  DomainExport::ExportThreadMain(args);
  recorder.DispatchQueued();
  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events.back().payload, 1);
}

TEST_F(ExportMediaTest, CopyMediaFileRefusesATakenNameAndLeavesNoPartialCopy) {
  WriteFile(dir.path() + "source", "new bytes");
  WriteFile(Output() + "taken", "old bytes");
  EXPECT_EQ(DomainExport::CopyMediaFile((dir.path() + "source").c_str(), (Output() + "taken").c_str()), -1);
  EXPECT_EQ(ReadFile(Output() + "taken"), "old bytes");

  EXPECT_EQ(DomainExport::CopyMediaFile((dir.path() + "missing").c_str(), (Output() + "copy").c_str()), -1);
  EXPECT_EQ(access((Output() + "copy").c_str(), F_OK), -1);

  // Opens, but fails on the first read.
  EXPECT_EQ(DomainExport::CopyMediaFile("/proc/self/mem", (Output() + "copy").c_str()), -1);
  EXPECT_EQ(access((Output() + "copy").c_str(), F_OK), -1);
}

// A file whose reported size is 0 still has its bytes copied.
TEST_F(ExportMediaTest, CopyMediaFileCopiesWhatTheKernelCannot) {
  EXPECT_EQ(DomainExport::CopyMediaFile("/proc/self/cmdline", (Output() + "cmdline").c_str()), 0);
  EXPECT_EQ(ReadFile(Output() + "cmdline"), ReadFile("/proc/self/cmdline"));
  EXPECT_FALSE(ReadFile(Output() + "cmdline").empty());
}

}  // namespace
