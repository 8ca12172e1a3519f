#include "mbdb/path_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kind/known_files.h"
#include "kind/safari/history.h"
#include "mbdb/mbdb.h"
#include "testsupport/backup_writer.h"
#include "testsupport/calendar_db.h"
#include "testsupport/notes_db.h"
#include "testsupport/safari_files.h"
#include "testsupport/sms_db.h"
#include "testsupport/temp_dir.h"

namespace {

namespace domains = testsupport::domains;

// The lookup as a plain walk of the records: the first exact path wins.
std::optional<std::string> LinearFind(Mbdb& mbdb, const std::string& path) {
  for (const Mbdb::MBFileRecord* record : *mbdb.GetRecords())
    if (record->path == path) return mbdb.GetBackupPath() + record->fileName;
  return std::nullopt;
}

// Safari's files as a plain walk reads them: each where it stands, up to
// the first other record once two Safari records were met, a stored file
// listed again not read again; one text per file.
std::vector<std::string> LinearSafariWalk(Mbdb& mbdb) {
  std::vector<std::string> files;
  std::set<std::string> read;
  size_t found = 0;
  for (const Mbdb::MBFileRecord* record : *mbdb.GetRecords()) {
    const bool history = record->path == testsupport::kHistoryPlistPath;
    if (!history && record->path != testsupport::kBookmarksPath) {
      if (found >= 2) break;
      continue;
    }
    ++found;
    const std::string stored = mbdb.GetBackupPath() + record->fileName;
    if (!read.insert(stored).second) continue;
    files.push_back(history ? "history " + stored
                            : "bookmarks " + stored + " log " +
                                  LinearFind(mbdb, record->path + "-wal").value_or(std::string()));
  }
  return files;
}

std::vector<std::string> SafariFiles(Mbdb& mbdb) {
  std::vector<std::string> files;
  for (const History::StoredFile& file : History::FilesToRead(&mbdb))
    files.push_back(file.isBookmarks ? "bookmarks " + file.stored.path + " log " + file.stored.logPath
                                     : "history " + file.stored.path);
  return files;
}

// Every indexed path, and some the index does not keep.
std::vector<std::string> QueriedPaths() {
  std::vector<std::string> paths = known_files::IndexedPaths();
  for (const char* other : {"", "library/sms/sms.db", "Library/SMS/sms.db-shm", "Library/Preferences/x.plist",
                            "Library/Safari/History.plist-wal"})
    paths.emplace_back(other);
  return paths;
}

struct Listed {
  const char* domain;
  std::string path;
};

// Writes a manifest listing `listed` (no files stored) into `dir` and
// loads it.
void LoadManifest(Mbdb& mbdb, const testsupport::TempDir& dir, const std::vector<Listed>& listed) {
  testsupport::BackupWriter backup(dir.path());
  for (const Listed& entry : listed) {
    testsupport::ManifestRecord record;
    record.domain = entry.domain;
    record.path = entry.path;
    backup.AddRecord(record);
  }
  backup.WriteManifest();
  ASSERT_TRUE(mbdb.Load(backup.folder()));
}

TEST(PathIndexTest, AnswersAsAPlainWalkOfTheRecords) {
  const std::string sms = testsupport::kSmsPath;
  const std::string bookmarks = testsupport::kBookmarksPath;
  const std::string history = testsupport::kHistoryPlistPath;
  const Listed other = {domains::kHome, "Library/Preferences/x.plist"};
  const char* const kSafariApp = "AppDomain-com.apple.mobilesafari";
  struct Case {
    const char* name;
    std::vector<Listed> listed;
    size_t safariFilesRead;
  };
  const Case cases[] = {
      {"empty manifest", {}, 0},
      {"a path listed three times: the first wins",
       {other, {domains::kWireless, testsupport::kCalendarPath}, {domains::kHome, testsupport::kCalendarPath},
        {domains::kWireless, testsupport::kCalendarPath}},
       0},
      {"the same path in two domains", {{domains::kWireless, sms}, {domains::kHome, sms}}, 0},
      {"the log listed before its database", {{domains::kHome, sms + "-wal"}, other, {domains::kHome, sms}}, 0},
      {"a database without its log", {other, {domains::kHome, testsupport::kNotesPath}}, 0},
      {"paths that differ in case only",
       {{domains::kHome, "library/sms/sms.db"}, {domains::kHome, "Library/SMS/SMS.db"}, {domains::kWireless, sms}},
       0},
      {"unindexed paths", {other, {domains::kWireless, "Library/Preferences/x.plist"}, {domains::kHome, sms + "-shm"}},
       0},
      {"the history listed twice", {{domains::kHome, history}, {kSafariApp, history}, other}, 2},
      {"bookmarks before history, with the bookmarks' log between",
       {other, {domains::kHome, bookmarks}, {domains::kHome, bookmarks + "-wal"}, {domains::kHome, history}}, 2},
      {"a third Safari file right after the second",
       {{domains::kHome, history}, {domains::kHome, bookmarks}, {kSafariApp, bookmarks}, other}, 3},
      {"a third Safari file after a gap",
       {{domains::kHome, history}, {domains::kHome, bookmarks}, other, {kSafariApp, bookmarks}}, 2},
      {"a stored file listed again and again is read once",
       {{domains::kHome, history}, {domains::kHome, history}, {domains::kHome, bookmarks}, {domains::kHome, history},
        {domains::kHome, bookmarks}, other, {kSafariApp, history}},
       2},
      {"a stored file listed again counts towards the two before the walk stops",
       {{domains::kHome, history}, {domains::kHome, history}, other, {domains::kHome, bookmarks}},
       1},
      {"a gap before the second does not stop the walk",
       {{domains::kHome, history}, other, other, {domains::kHome, bookmarks}, {kSafariApp, history}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::TempDir dir;
    Mbdb mbdb;
    LoadManifest(mbdb, dir, c.listed);
    for (const std::string& path : QueriedPaths())
      EXPECT_EQ(FindBackupFile(&mbdb, path), LinearFind(mbdb, path)) << path;
    const std::vector<std::string> read = SafariFiles(mbdb);
    EXPECT_EQ(read, LinearSafariWalk(mbdb));
    EXPECT_EQ(read.size(), c.safariFilesRead);
  }
}

// Kinds may be read from several threads; the first lookups may meet.
TEST(PathIndexTest, FirstLookupsFromSeveralThreadsAgree) {
  const testsupport::TempDir dir;
  Mbdb mbdb;
  LoadManifest(mbdb, dir,
               {{domains::kWireless, testsupport::kSmsPath},
                {domains::kHome, testsupport::kCalendarPath},
                {domains::kHome, std::string(testsupport::kCalendarPath) + "-wal"},
                {domains::kHome, testsupport::kSmsPath}});
  const std::vector<std::string> paths = QueriedPaths();
  std::vector<std::vector<std::optional<std::string>>> answers(8);
  std::vector<std::thread> threads;
  for (auto& answer : answers)
    threads.emplace_back([&mbdb, &paths, &answer] {
      for (const std::string& path : paths) answer.push_back(FindBackupFile(&mbdb, path));
    });
  for (std::thread& thread : threads) thread.join();
  std::vector<std::optional<std::string>> expected;
  for (const std::string& path : paths) expected.push_back(LinearFind(mbdb, path));
  for (const auto& answer : answers) EXPECT_EQ(answer, expected);
}

}  // namespace
