#include "kind/recording/recording.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "leak_tracker.h"
#include "mbdb/mbdb.h"
#include "owned_handles.h"
#include "testsupport/backup_writer.h"
#include "testsupport/damaged_db.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/media_files.h"
#include "testsupport/plist_text.h"
#include "testsupport/recordings_db.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"
#include "testsupport/watchdog.h"

namespace {

using testsupport::BackupWriter;
using testsupport::kRecordingsDatabasePath;
using testsupport::M4aBytes;
using testsupport::ListText;
using testsupport::PlistText;
using testsupport::RecordingMediaPath;
using testsupport::RecordingNamed;
using testsupport::RecordingRow;
using testsupport::RecordingsDbBytes;
using testsupport::TempDir;
namespace domains = testsupport::domains;

// The answer's text for one memo, keys in their order, numbers bare.
std::string MemoText(const std::string& date, const std::string& duration, const std::string& name,
                     const std::string& path, size_t size) {
  return "{\"date\": \"" + date + "\", \"duration\": \"" + duration + "\", \"name\": \"" + name + "\", \"path\": \"" +
         path + "\", \"size\": " + std::to_string(size) + "}";
}

// The builder's default date and duration.
const char kDate[] = "2014-06-12 05:07:04";
const char kDuration[] = "00:00:12";

// A memo without a file keeps its place in the answer, with an empty path and size 0.
std::string UnmatchedText(const std::string& name) { return MemoText(kDate, kDuration, name, "", 0); }

class RecordingTest : public testing::Test {
 protected:
  void StoreDatabase(const std::vector<RecordingRow>& recordings) {
    writer.AddFile(domains::kMedia, kRecordingsDatabasePath, RecordingsDbBytes(recordings));
  }
  std::string DatabasePath() const { return writer.StoredPath(domains::kMedia, kRecordingsDatabasePath); }
  // Stores the recording `name` and returns its full path in the backup.
  std::string AddRecordingFile(const std::string& name, const std::string& bytes) {
    return writer.AddFile(domains::kMedia, RecordingMediaPath(name), bytes);
  }
  // Fits only rows that keep the builder's default date and duration.
  std::string MatchedText(const std::string& name, const std::string& file, size_t size) {
    return MemoText(kDate, kDuration, name, file, size);
  }

  // Writes and parses the manifest, once.
  void LoadManifest() {
    if (loaded) return;
    writer.WriteManifest();
    EXPECT_TRUE(mbdb.Load(writer.folder()));
    loaded = true;
  }

  // The manifest is written and parsed on the first read.
  std::string Read() { return ReadWith(recording); }
  std::string ReadWith(Recording& kind) {
    LoadManifest();
    const OwnedPlist answer(kind.GetData(&mbdb, 0));
    return PlistText(answer.get());
  }

  // Dates are checked in a zone without daylight saving time.
  testsupport::ScopedTimeZone utc{"UTC0"};
  // dir comes before writer, which builds its folder path from it, and is destroyed after writer,
  // mbdb and recording.
  TempDir dir;
  BackupWriter writer{dir.path() + "backup"};
  Mbdb mbdb;
  bool loaded = false;
  Recording recording;
};

TEST_F(RecordingTest, AnswersEveryRecordingWithEveryKeyInOrder) {
  RecordingRow memo = RecordingNamed("20140615 093012.m4a");
  memo.date = "0";
  // 61.5 seconds come out as 00:01:01, with the fraction cut off and not rounded up to 62.
  memo.duration = "61.5";
  // The label does not reach the answer, where the name stays that of the file.
  memo.customLabel = "Lecture";
  RecordingRow unmatched = RecordingNamed("20140616 101500.m4a");
  // 424242424 seconds are 4910 whole days after 2001-01-01 and 18424 seconds, which is 5 h 7 min 4
  // s; the .75 is dropped.
  unmatched.date = "424242424.75";
  unmatched.duration = "3661";
  StoreDatabase({memo, unmatched});
  const std::string audio = M4aBytes(61);
  const std::string file = AddRecordingFile("20140615 093012.m4a", audio);
  // Writes the manifest before the snapshot is taken, so that it does not count as a change made
  // by reading.
  LoadManifest();
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(writer.folder());

  EXPECT_EQ(Read(), ListText({MemoText("2001-01-01 00:00:00", "00:01:01", "20140615 093012.m4a", file, audio.size()),
                              MemoText("2014-06-12 05:07:04", "01:01:01", "20140616 101500.m4a", "", 0)}));
  EXPECT_EQ(testsupport::SnapshotFolder(writer.folder()), before) << "reading changed the backup";
}

struct NameCase {
  const char* what;
  std::vector<std::string> names;
  // The order in which the files are listed in the manifest.
  std::vector<std::string> files;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.what; }

class RecordingNameTest : public RecordingTest, public testing::WithParamInterface<NameCase> {};

// Each memo ends with the file that carries its own name, however the
// names nest and whatever the order of the manifest.
TEST_P(RecordingNameTest, EachMemoGetsTheFileOfItsOwnName) {
  std::vector<RecordingRow> rows;
  for (const std::string& name : GetParam().names) rows.push_back(RecordingNamed(name));
  StoreDatabase(rows);
  std::map<std::string, std::string> fileOf;
  std::map<std::string, size_t> sizeOf;
  // Each file gets a different length, so that a swap can show in the size as well as in the path.
  unsigned seconds = 1;
  for (const std::string& name : GetParam().files) {
    const std::string audio = M4aBytes(seconds++);
    fileOf[name] = AddRecordingFile(name, audio);
    sizeOf[name] = audio.size();
  }
  std::vector<std::string> expected;
  // The answer follows the order of the memos, not that of the files. Each memo in the cases has a
  // file, so neither map lookup adds an empty entry.
  for (const std::string& name : GetParam().names) expected.push_back(MatchedText(name, fileOf[name], sizeOf[name]));
  EXPECT_EQ(Read(), ListText(expected));
}

// "BA.m4a" ends in "A.m4a" and "A.m4a.m4a" begins with it, so comparing by suffix or prefix alone
// could hand one memo the other's file. In "ShortNameFirst" the record of BA.m4a comes last, so a
// suffix match would leave A.m4a with the wrong file and nothing after it to put that right.
INSTANTIATE_TEST_SUITE_P(Names, RecordingNameTest,
                         testing::Values(NameCase{"ShortNameFirst", {"A.m4a", "BA.m4a"}, {"A.m4a", "BA.m4a"}},
                                         NameCase{"LongNameFirst", {"A.m4a", "BA.m4a"}, {"BA.m4a", "A.m4a"}},
                                         NameCase{"MemosInTheOtherOrder", {"BA.m4a", "A.m4a"}, {"BA.m4a", "A.m4a"}},
                                         NameCase{"NameIsAPrefix", {"A.m4a", "A.m4a.m4a"}, {"A.m4a.m4a", "A.m4a"}}),
                         [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.what); });

TEST_F(RecordingTest, MatchesOnlyTheLastComponentOfARecordsPath) {
  StoreDatabase({RecordingNamed("Memo.m4a")});
  // Paths that hold the name without ending in it as a whole component.
  writer.AddFile(domains::kMedia, "Media/Recordings/Memo.m4a/waveform", "x");
  // A longer name ending in the memo's, one going on after it, and one in another case: none
  // equals "Memo.m4a" byte for byte.
  writer.AddFile(domains::kMedia, "Media/Recordings/OldMemo.m4a", M4aBytes(1));
  writer.AddFile(domains::kMedia, "Media/Recordings/Memo.m4a.bak", M4aBytes(1));
  writer.AddFile(domains::kMedia, "Media/Recordings/memo.m4a", M4aBytes(1));
  EXPECT_EQ(Read(), ListText({UnmatchedText("Memo.m4a")}));
}

TEST_F(RecordingTest, ALaterRecordReplacesTheFileOfAMemoThatHasOne) {
  StoreDatabase({RecordingNamed("A.m4a"), RecordingNamed("B.m4a")});
  AddRecordingFile("A.m4a", M4aBytes(1));
  // The same name elsewhere in the manifest, before B's file.
  const std::string laterAudio = M4aBytes(2);
  const std::string later = writer.AddFile(domains::kMedia, "Media/Recordings/Imported/A.m4a", laterAudio);
  const std::string audioB = M4aBytes(3);
  const std::string fileB = AddRecordingFile("B.m4a", audioB);
  // When the second A.m4a comes up, B still has no file, so the walk is still going and A takes
  // the later path and size.
  EXPECT_EQ(Read(),
            ListText({MatchedText("A.m4a", later, laterAudio.size()), MatchedText("B.m4a", fileB, audioB.size())}));
}

TEST_F(RecordingTest, StopsOnceEveryNamedMemoHasAFile) {
  StoreDatabase({RecordingNamed("A.m4a"), RecordingNamed("B.m4a")});
  const std::string audioA = M4aBytes(1);
  const std::string fileA = AddRecordingFile("A.m4a", audioA);
  const std::string audioB = M4aBytes(2);
  const std::string fileB = AddRecordingFile("B.m4a", audioB);
  writer.AddFile(domains::kMedia, "Media/Recordings/Imported/A.m4a", M4aBytes(3));
  // After B's record both memos have files and the walk ends, so the third record, also named
  // A.m4a, is not looked at.
  EXPECT_EQ(Read(), ListText({MatchedText("A.m4a", fileA, audioA.size()), MatchedText("B.m4a", fileB, audioB.size())}));
}

TEST_F(RecordingTest, MemosOfOneNameShareItsFile) {
  StoreDatabase({RecordingNamed("Same.m4a"), RecordingNamed("Same.m4a")});
  const std::string audio = M4aBytes(4);
  const std::string file = AddRecordingFile("Same.m4a", audio);
  // One record serves every memo of its name; if it went to the first one only, the second would
  // show an empty path.
  EXPECT_EQ(Read(),
            ListText({MatchedText("Same.m4a", file, audio.size()), MatchedText("Same.m4a", file, audio.size())}));
}

// Many memos of one name, and many records of it while a memo that no
// record names keeps the walk going: each memo is set once, not once per
// record, so the read ends at once instead of after minutes.
TEST_F(RecordingTest, ManyMemosOfOneNameTakeTheLastOfManyRecordsOfIt) {
  const size_t kMemosOfTheName = 50000;
  const size_t kRecordsOfTheName = 200000;
  std::vector<RecordingRow> rows{RecordingNamed("Unlisted.m4a")};
  rows.insert(rows.end(), kMemosOfTheName, RecordingNamed("Same.m4a"));
  StoreDatabase(rows);
  std::string lastRecord;
  for (size_t index = 0; index < kRecordsOfTheName; ++index) {
    testsupport::ManifestRecord record;
    record.domain = domains::kMedia;
    record.path = "Media/Recordings/" + std::to_string(index) + "/Same.m4a";
    lastRecord = writer.StoredPath(domains::kMedia, *record.path);
    writer.AddRecord(record);
  }
  LoadManifest();

  OwnedPlist answer;
  ASSERT_TRUE(testsupport::ReturnsWithin(
      std::chrono::seconds(30), [&] { answer.reset(recording.GetData(&mbdb, 0)); }, [] {}))
      << "matching did not end";
  ASSERT_EQ(plist_array_get_size(answer.get()), rows.size());
  size_t takingTheLast = 0;
  for (uint32_t index = 1; index < rows.size(); ++index) {
    uint64_t length = 0;
    const char* path = plist_get_string_ptr(plist_dict_get_item(plist_array_get_item(answer.get(), index), "path"),
                                            &length);
    if (path != nullptr && std::string(path, length) == lastRecord) ++takingTheLast;
  }
  EXPECT_EQ(takingTheLast, kMemosOfTheName);
  const plist_t unlisted = plist_dict_get_item(plist_array_get_item(answer.get(), 0), "path");
  uint64_t unlistedLength = 1;
  plist_get_string_ptr(unlisted, &unlistedLength);
  EXPECT_EQ(unlistedLength, 0u);
}

TEST_F(RecordingTest, AFileMissingOnDiskIsMatchedWithSizeZero) {
  StoreDatabase({RecordingNamed("Gone.m4a")});
  // Only the manifest knows this file. The match needs no more than the record, so the path is
  // filled in while the size is 0.
  testsupport::ManifestRecord record;
  record.domain = domains::kMedia;
  record.path = RecordingMediaPath("Gone.m4a");
  writer.AddRecord(record);
  EXPECT_EQ(Read(), ListText({MatchedText("Gone.m4a", writer.StoredPath(domains::kMedia, *record.path), 0)}));
}

struct ColumnCase {
  const char* what;
  RecordingRow row;
  std::string date;
  std::string duration;
  std::string name;
};

void PrintTo(const ColumnCase& c, std::ostream* out) { *out << c.what; }

RecordingRow Row(testsupport::SqlText date, testsupport::SqlText duration, testsupport::SqlText path) {
  RecordingRow row;
  row.date = std::move(date);
  row.duration = std::move(duration);
  row.path = std::move(path);
  return row;
}

// An array, because its size still counts what lies behind the NUL; sizeof includes the end byte
// as well, hence the -1 where it is used. A reader that went past the NUL would take "x" for the
// name.
const char kPathWithNul[] = "/var/mobile/Media/Recordings/Memo.m4a\0/x";

class RecordingColumnTest : public RecordingTest, public testing::WithParamInterface<ColumnCase> {};

// A path without a file name leaves the memo without a name, and a memo
// without a name matches no record, not even one whose path ends in "/",
// while the walk goes on for a memo that has one.
TEST_P(RecordingColumnTest, ReadsWhatTheColumnsHold) {
  const ColumnCase& c = GetParam();
  // The second memo's file is added last, so the walk has to pass the other records first,
  // whatever the case's own row holds.
  StoreDatabase({c.row, RecordingNamed("Other.m4a")});
  const std::string audio = M4aBytes(1);
  const std::string file = AddRecordingFile("Memo.m4a", audio);
  writer.AddFile(domains::kMedia, "Media/Recordings/", "");
  // A record whose path is just "Memo" would fit the row of "PathWithoutSlash" if a path without a
  // slash were taken as a name.
  writer.AddFile(domains::kMedia, "Memo", "");
  const std::string otherAudio = M4aBytes(2);
  const std::string otherFile = AddRecordingFile("Other.m4a", otherAudio);
  const bool named = c.name == "Memo.m4a";
  EXPECT_EQ(Read(), ListText({MemoText(c.date, c.duration, c.name, named ? file : "", named ? audio.size() : 0),
                              MatchedText("Other.m4a", otherFile, otherAudio.size())}));
}

// Numbers are read as far as they go: "60 seconds" is 60 and gives 00:01:00, "12abc" is 12, while
// "yesterday", an empty text and NULL count as 0. 2208988800 seconds are 25567 days, or 70 years,
// after 2001-01-01; that exceeds a signed 32-bit integer, so the date has to be worked out in a
// wider type.
INSTANTIATE_TEST_SUITE_P(
    Columns, RecordingColumnTest,
    testing::Values(
        ColumnCase{"WellFormed", Row("86400", "7200.9", "/var/mobile/Media/Recordings/Memo.m4a"), "2001-01-02 00:00:00",
                   "02:00:00", "Memo.m4a"},
        ColumnCase{"NullColumns", Row(std::nullopt, std::nullopt, std::nullopt), "2001-01-01 00:00:00", "00:00:00", ""},
        ColumnCase{"EmptyColumns", Row("", "", ""), "2001-01-01 00:00:00", "00:00:00", ""},
        ColumnCase{"PathWithoutSlash", Row("0", "0", "Memo"), "2001-01-01 00:00:00", "00:00:00", ""},
        ColumnCase{"PathEndingInSlash", Row("0", "0", "/var/mobile/Media/Recordings/"), "2001-01-01 00:00:00",
                   "00:00:00", ""},
        ColumnCase{"NumbersThatAreNotNumbers", Row("yesterday", "long", "/Memo.m4a"), "2001-01-01 00:00:00", "00:00:00",
                   "Memo.m4a"},
        ColumnCase{"NumbersWithTrailingText", Row("60 seconds", "12abc", "/Memo.m4a"), "2001-01-01 00:01:00",
                   "00:00:12", "Memo.m4a"},
        ColumnCase{"DatePastTheYear2069", Row("2208988800", "0", "/Memo.m4a"), "2071-01-01 00:00:00", "00:00:00",
                   "Memo.m4a"},
        ColumnCase{"EmbeddedNulEndsThePath", Row("0", "0", std::string(kPathWithNul, sizeof kPathWithNul - 1)),
                   "2001-01-01 00:00:00", "00:00:00", "Memo.m4a"}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.what); });

TEST_F(RecordingTest, KeepsInvalidUtf8AsItsBytes) {
  const std::string name = "Memo \xFF\xC3.m4a";
  StoreDatabase({RecordingNamed(name)});
  const std::string audio = M4aBytes(1);
  const std::string file = AddRecordingFile(name, audio);
  EXPECT_EQ(Read(), ListText({MatchedText(name, file, audio.size())}));
}

TEST_F(RecordingTest, ReadsOnceAndAnswersFromWhatItRead) {
  StoreDatabase({RecordingNamed("A.m4a")});
  const std::string audio = M4aBytes(1);
  const std::string file = AddRecordingFile("A.m4a", audio);
  const std::string first = Read();
  ASSERT_EQ(first, ListText({MatchedText("A.m4a", file, audio.size())}));

  // A new look would give two memos, neither with a file, since the manifest lists no B.m4a or
  // C.m4a.
  testsupport::WriteFile(DatabasePath(), RecordingsDbBytes({RecordingNamed("B.m4a"), RecordingNamed("C.m4a")}));
  testsupport::WriteFile(file, M4aBytes(30));
  EXPECT_EQ(Read(), first);
}

TEST_F(RecordingTest, LooksAgainWhileNoRecordingWasRead) {
  StoreDatabase({});
  const std::string audio = M4aBytes(1);
  const std::string file = AddRecordingFile("A.m4a", audio);
  EXPECT_EQ(Read(), "null");

  // The null answer left nothing behind, so the next read opens the database again. The manifest
  // already lists A.m4a, and only the row was missing.
  testsupport::WriteFile(DatabasePath(), RecordingsDbBytes({RecordingNamed("A.m4a")}));
  EXPECT_EQ(Read(), ListText({MatchedText("A.m4a", file, audio.size())}));
}

struct DatabaseFailure {
  const char* what;
  // Lists (or leaves out) the database in the backup.
  std::function<void(BackupWriter&)> store;
};

void PrintTo(const DatabaseFailure& c, std::ostream* out) { *out << c.what; }

class RecordingFailureTest : public RecordingTest, public testing::WithParamInterface<DatabaseFailure> {};

TEST_P(RecordingFailureTest, AnswersNull) {
  GetParam().store(writer);
  AddRecordingFile("A.m4a", M4aBytes(1));
  EXPECT_EQ(Read(), "null");
}

void StoreDatabaseBytes(BackupWriter& writer, const std::string& bytes) {
  writer.AddFile(domains::kMedia, kRecordingsDatabasePath, bytes);
}

// Zero bytes are a valid, empty database to SQLite, so "EmptyFile" lacks the table just as
// "NoRecordingTable" does. In "TableLacksThePath" the row exists, but a statement that names a
// missing column cannot be prepared.
INSTANTIATE_TEST_SUITE_P(
    Failures, RecordingFailureTest,
    testing::Values(DatabaseFailure{"NotInTheManifest", [](BackupWriter&) {}},
                    DatabaseFailure{"MissingOnDisk",
                                    [](BackupWriter& writer) {
                                      testsupport::ManifestRecord record;
                                      record.domain = domains::kMedia;
                                      record.path = kRecordingsDatabasePath;
                                      writer.AddRecord(record);
                                    }},
                    DatabaseFailure{"EmptyFile", [](BackupWriter& writer) { StoreDatabaseBytes(writer, ""); }},
                    DatabaseFailure{"NotSqlite", [](BackupWriter& writer) { StoreDatabaseBytes(writer, M4aBytes(3)); }},
                    DatabaseFailure{"TableLacksThePath",
                                    [](BackupWriter& writer) {
                                      StoreDatabaseBytes(
                                          writer,
                                          testsupport::SqliteBytes("CREATE TABLE ZRECORDING (Z_PK INTEGER PRIMARY KEY,"
                                                                   " ZDATE TIMESTAMP, ZDURATION FLOAT);"
                                                                   "INSERT INTO ZRECORDING VALUES (1, 0, 1.5);"));
                                    }},
                    DatabaseFailure{"NoRecordingTable",
                                    [](BackupWriter& writer) {
                                      StoreDatabaseBytes(
                                          writer, testsupport::SqliteBytes("CREATE TABLE Z_METADATA (Z_VERSION INTEGER "
                                                                           "PRIMARY KEY, Z_UUID VARCHAR(255));"));
                                    }}),
    [](const testing::TestParamInfo<DatabaseFailure>& info) { return std::string(info.param.what); });

TEST_F(RecordingTest, KeepsTheRecordingsReadBeforeADamagedPage) {
  std::vector<RecordingRow> rows;
  std::vector<std::string> names;
  for (int i = 0; i < 300; ++i) {
    char name[80];
    // A name takes 53 characters and the end byte, which fits in 80. Zero-padding makes the last
    // one start with "Recording 0299", the text that picks the page to damage.
    snprintf(name, sizeof name, "Recording %04d with a long name to fill the pages.m4a", i);
    names.push_back(name);
    rows.push_back(RecordingNamed(name));
  }
  StoreDatabaseBytes(writer, testsupport::DamagePageHolding(RecordingsDbBytes(rows), "Recording 0299"));
  const std::string audio = M4aBytes(1);
  const std::string file = AddRecordingFile(names.front(), audio);

  const std::string text = Read();
  // The list is left open: memos without a file are answered too, and how many rows come before
  // the damaged page depends on the page layout. Only the start and the absence of the last name
  // are fixed.
  const std::string first = "[" + MatchedText(names.front(), file, audio.size());
  EXPECT_EQ(text.substr(0, first.size()), first);
  EXPECT_EQ(text.find(names.back()), std::string::npos) << "a row of the damaged page was read";
}

TEST_F(RecordingTest, ReleasesEveryMemoItTracked) {
  StoreDatabase({RecordingNamed("A.m4a"), RecordingNamed("B.m4a")});
  const int32_t before = g_leakObjectCount;
  auto kind = std::make_unique<Recording>();
  ReadWith(*kind);
  // Two more for the two rows, although neither has a file; the count follows the memos read, not
  // the matches.
  EXPECT_EQ(g_leakObjectCount, before + 2);
  kind.reset();
  EXPECT_EQ(g_leakObjectCount, before);
}

}  // namespace
