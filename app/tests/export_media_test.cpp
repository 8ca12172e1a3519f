#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "domain/kind_obj.h"
#include "export_test_support.h"
#include "owned_records.h"
#include "testsupport/backup_writer.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/scoped_file_size_limit.h"
#include "testsupport/sparse_files.h"
#include "testsupport/special_files.h"
#include "testsupport/watchdog.h"
#include "util/path_bytes.h"
#include "util/task_thread.h"
#include "wb_tool.h"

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

// A later page export replaces its page file: a copy under that name
// would be lost, so copies never take one, in any case.
TEST_F(ExportMediaTest, ACopyNeverTakesTheNameOfAPage) {
  AddPhoto("Call History.html", "photo one");
  AddPhoto("notes.HTML", "photo two");
  AddMemo("Safari.html", "memo");
  EXPECT_EQ(Export(KindCameraRoll, &photos.list, All(photos.list.size())), 0);
  EXPECT_EQ(Export(KindVoiceMemos, &memos.list, All(memos.list.size())), 0);
  OwnedRecords<CallHistory> calls;
  calls.Add()->name = "caller";
  OwnedRecords<Note> notes;
  notes.Add()->title = "note";
  OwnedRecords<SafariHistory> visits;
  visits.Add()->title = "visit";
  EXPECT_EQ(Export(KindCallHistory, &calls.list, {0}), 0);
  EXPECT_EQ(Export(KindNotes, &notes.list, {0}), 0);
  EXPECT_EQ(Export(KindSafari, &visits.list, {0}), 0);

  EXPECT_EQ(ReadFile(Output() + "Call History (2).html"), "photo one");
  EXPECT_EQ(ReadFile(Output() + "notes (2).HTML"), "photo two");
  EXPECT_EQ(ReadFile(Output() + "Safari (2).html"), "memo");
  const std::vector<std::string> expected = {"Call History (2).html", "Call History.html", "Notes.html",
                                             "Safari (2).html", "Safari.html", "notes (2).HTML"};
  EXPECT_EQ(OutputNames(), expected);
}

TEST_F(ExportMediaTest, ALinkInTheFolderIsNotWrittenThrough) {
  const std::string target = dir.path() + "outside.jpg";
  ASSERT_EQ(symlink(target.c_str(), (Output() + "IMG.JPG").c_str()), 0);
  AddPhoto("IMG.JPG", "photo");
  EXPECT_EQ(Export(KindCameraRoll, &photos.list, {0}), 0);
  EXPECT_NE(access(target.c_str(), F_OK), 0);
  EXPECT_EQ(ReadFile(Output() + "IMG (2).JPG"), "photo");
}

// An item whose file the backup lacks (its manifest did not list it, or
// something else than a regular file lies in its place) is not the
// folder's fault, and is counted apart from the copies that failed.
TEST_F(ExportMediaTest, EachItemNotCopiedIsCountedAsMissingFromTheBackupOrAsNotWritten) {
  testsupport::SpecialFileMaker maker;
  AddMemo("gone.m4a", "x");
  memos.list.back()->path = wxString::FromUTF8(dir.path() + "no such file");
  AddMemo("kept.m4a", "kept");
  AddMemo("folder.m4a", "x");
  memos.list.back()->path = wxString::FromUTF8(dir.path());
  AddMemo("unlisted.m4a", "x");
  memos.list.back()->path.clear();
  AddMemo("fifo.m4a", "x");
  maker.Make(testsupport::SpecialFile::kFifo, memos.list.back()->path.utf8_string());
  struct Case {
    const char* name;
    std::string folder;
    std::vector<int> checked;
    int notWritten;
    long missing;
  };
  const Case cases[] = {
      {"missing files", Output(), {0, 2, 3, 4}, 0, 4},
      {"a position outside the list", Output(), {1, 5}, 1, 0},
      {"into a folder that is not there", dir.path() + "missing", {0, 1, 2}, 1, 2},
  };
  for (const Case& c : cases) {
    auto* args = NewArgs(KindVoiceMemos, &memos.list, c.checked);
    args->outputDir = wxString::FromUTF8(c.folder);
    DomainExport::ExportThreadMain(args);
    recorder.DispatchQueued();
    ASSERT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back().payload, c.notWritten) << c.name;
    EXPECT_EQ(recorder.events.back().extraLong, c.missing) << c.name;
    EXPECT_EQ(recorder.events.back().text, wxString::FromUTF8(c.folder)) << c.name;
  }
  EXPECT_EQ(OutputNames(), std::vector<std::string>{"kept.m4a"});
}

TEST_F(ExportMediaTest, CopyMediaFileRefusesATakenNameAndLeavesNoPartialCopy) {
  WriteFile(dir.path() + "source", "new bytes");
  WriteFile(Output() + "taken", "old bytes");
  EXPECT_EQ(DomainExport::CopyMediaFile((dir.path() + "source").c_str(), (Output() + "taken").c_str()), -1);
  EXPECT_EQ(ReadFile(Output() + "taken"), "old bytes");

  EXPECT_EQ(DomainExport::CopyMediaFile((dir.path() + "missing").c_str(), (Output() + "copy").c_str()), -1);
  EXPECT_EQ(access((Output() + "copy").c_str(), F_OK), -1);

  // Opens, but fails on a write.
  WriteFile(dir.path() + "large", std::string(1 << 20, 'x'));
  {
    const testsupport::ScopedFileSizeLimit limit(4096);
    EXPECT_EQ(DomainExport::CopyMediaFile((dir.path() + "large").c_str(), (Output() + "copy").c_str()), -1);
  }
  EXPECT_EQ(access((Output() + "copy").c_str(), F_OK), -1);
}

// A file the kernel reports 0 bytes long although it reads some: no more
// than the size at open is copied, so that a file that grows without end
// cannot fill the disk.
TEST_F(ExportMediaTest, CopyMediaFileCopiesNoMoreThanTheSizeAtOpen) {
  ASSERT_FALSE(ReadFile("/proc/self/cmdline").empty());
  EXPECT_EQ(DomainExport::CopyMediaFile("/proc/self/cmdline", (Output() + "cmdline").c_str()), 0);
  EXPECT_EQ(ReadFile(Output() + "cmdline"), "");
}

// What lies in a media file's place may be no file at all: it is skipped
// at once, without waiting on a FIFO or copying /dev/zero until the disk is
// full, and the other files are copied.
TEST_F(ExportMediaTest, OnlyRegularFilesAreCopied) {
  testsupport::SpecialFileMaker maker;
  for (const testsupport::SpecialFile kind : testsupport::kSpecialFiles) {
    AddMemo(testsupport::NameOf(kind), "");
    maker.Make(kind, memos.list.back()->path.utf8_string());
  }
  AddMemo("kept.m4a", "kept");
  // Should a copy of /dev/zero start, it ends here instead.
  const testsupport::ScopedFileSizeLimit limit(64 << 20);
  int notWritten = -1;
  EXPECT_TRUE(testsupport::ReturnsWithin(
      std::chrono::seconds(10), [&] { notWritten = Export(KindVoiceMemos, &memos.list, All(memos.list.size())); },
      [&] { maker.ReleaseWaitingOpens(); }));
  EXPECT_EQ(notWritten, 0);
  EXPECT_EQ(recorder.events.back().extraLong, static_cast<long>(std::size(testsupport::kSpecialFiles)));
  EXPECT_EQ(OutputNames(), std::vector<std::string>{"kept.m4a"});
}

// A name longer than the file system allows is cut before its extension,
// at the start of a character, also with the number of a second copy.
TEST_F(ExportMediaTest, ANameTooLongIsShortenedKeepingItsExtension) {
  const std::string e = "\xC3\xA9";  // é, two bytes
  const std::string ideograph = "\xE5\x90\x8D";  // 名, three bytes
  struct Case {
    std::string name;
    std::vector<std::string> copies;  // of two files of that name
  };
  const Case cases[] = {
      {std::string(300, 'a') + ".JPG", {std::string(251, 'a') + ".JPG", std::string(247, 'a') + " (2).JPG"}},
      {std::string(251, 'b') + ".JPG", {std::string(251, 'b') + ".JPG", std::string(247, 'b') + " (2).JPG"}},
      // 255 bytes leave 251 for the stem: 125 whole characters.
      {[&] { std::string n; for (int i = 0; i < 200; ++i) n += e; return n + ".m4a"; }(),
       {[&] { std::string n; for (int i = 0; i < 125; ++i) n += e; return n + ".m4a"; }(),
        [&] { std::string n; for (int i = 0; i < 123; ++i) n += e; return n + " (2).m4a"; }()}},
      {[&] { std::string n; for (int i = 0; i < 100; ++i) n += ideograph; return n + ".heic"; }(),
       {[&] { std::string n; for (int i = 0; i < 83; ++i) n += ideograph; return n + ".heic"; }(),
        [&] { std::string n; for (int i = 0; i < 82; ++i) n += ideograph; return n + " (2).heic"; }()}},
      {std::string(300, 'c'), {std::string(255, 'c'), std::string(251, 'c') + " (2)"}},
      // A tail too long to be an extension is cut like the rest.
      {"d." + std::string(298, 'x'), {"d." + std::string(253, 'x'), "d." + std::string(249, 'x') + " (2)"}},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    for (int copy = 0; copy < 2; ++copy) AddPhoto(c.name.c_str(), c.name + std::to_string(copy));
    expected.insert(expected.end(), c.copies.begin(), c.copies.end());
  }
  EXPECT_EQ(Export(KindCameraRoll, &photos.list, All(photos.list.size())), 0);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(OutputNames(), expected);
  for (const Case& c : cases) {
    for (int copy = 0; copy < 2; ++copy) {
      EXPECT_LE(c.copies[copy].size(), static_cast<size_t>(NAME_MAX));
      EXPECT_EQ(ReadFile(Output() + c.copies[copy]), c.name + std::to_string(copy)) << c.copies[copy];
    }
  }
}

// A photo whose file is mostly a hole, larger to look at than all the
// folder's free space: its copy keeps the hole and fits.
TEST_F(ExportMediaTest, ASparsePhotoLargerThanTheFreeSpaceIsCopiedWithItsHoles) {
  const int64_t size = (testsupport::FreeBytes(Output()) + (int64_t{1} << 40)) / 4096 * 4096;
  const std::vector<testsupport::DataPiece> pieces = {{0, 64 * 1024}, {size - 4096, 4096}};
  Photo* photo = AddPhoto("HUGE.JPG", "");
  const std::string source = photo->path.utf8_string();
  testsupport::WriteSparseFile(source, size, pieces);

  EXPECT_EQ(Export(KindCameraRoll, &photos.list, {0}), 0);
  EXPECT_EQ(recorder.events.back().extraLong, 0);
  const std::string copy = Output() + "HUGE.JPG";
  EXPECT_EQ(WBGetFileSize(copy.c_str()), size);
  EXPECT_EQ(testsupport::DataRanges(copy), testsupport::DataRanges(source));
  for (const testsupport::DataPiece& piece : pieces)
    EXPECT_EQ(testsupport::ReadRange(copy, piece.offset, piece.length), testsupport::PieceBytes(piece));
  EXPECT_LE(testsupport::AllocatedBytes(copy), testsupport::AllocatedBytes(source) + (1 << 20));
}

// Folder names need not be UTF-8, neither the backup's nor the chosen one.
TEST_F(ExportMediaTest, CopiesBetweenFoldersWhoseNamesAreNotUtf8) {
  const std::string source = dir.path() + "backup \xFF\xC3/Recording";
  const std::string output = dir.path() + "out \xE9t\xE9";
  WriteFile(source, "bytes");
  testsupport::MakeDirs(output);
  VoiceMemos* memo = memos.Add();
  memo->name = "Memo.m4a";
  memo->path = PathFromBytes(source);
  ASSERT_FALSE(memo->path.empty());
  auto* args = NewArgs(KindVoiceMemos, &memos.list, {0});
  args->outputDir = PathFromBytes(output);
  DomainExport::ExportThreadMain(args);
  recorder.DispatchQueued();
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].payload, 0);
  EXPECT_EQ(ReadFile(output + "/Memo.m4a"), "bytes");
}

// Two exports into one folder at once both find the same names free; a
// name the other took in between goes to the next number, and no copy is
// lost.
TEST_F(ExportMediaTest, TwoExportsIntoOneFolderAtOnceLoseNothing) {
  const int kPerExport = 300;
  OwnedRecords<VoiceMemos> other;
  std::vector<std::string> contents;
  for (int i = 0; i < 2 * kPerExport; ++i) {
    contents.push_back("recording " + std::to_string(i));
    VoiceMemos* memo = i < kPerExport ? memos.Add() : other.Add();
    memo->name = "Memo.m4a";
    memo->path = wxString::FromUTF8(backup.AddFile(domains::kMedia, "Media/Recordings/" + std::to_string(i) + ".m4a",
                                                   contents.back()));
  }
  for (OwnedRecords<VoiceMemos>* list : {&memos, &other}) {
    ASSERT_EQ(StartTaskThread(new TaskThread(NewArgs(KindVoiceMemos, &list->list, All(kPerExport)),
                                             DomainExport::ExportThreadMain, nullptr, nullptr)),
              wxTHREAD_NO_ERROR);
  }
  ASSERT_TRUE(recorder.WaitForEvents(2));
  TaskThread::WaitForAll();
  EXPECT_EQ(recorder.events[0].payload, 0);
  EXPECT_EQ(recorder.events[1].payload, 0);

  std::vector<std::string> copied;
  for (const std::string& name : OutputNames()) copied.push_back(ReadFile(Output() + name));
  std::sort(copied.begin(), copied.end());
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(copied, contents);
}

}  // namespace
