#include "kind/run_query.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/folder_snapshot.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/sparse_files.h"
#include "testsupport/special_files.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"
#include "testsupport/watchdog.h"
#include "wb_tool.h"

namespace {

namespace fs = std::filesystem;

using testsupport::SnapshotFolder;
using testsupport::TempDir;
using testsupport::WriteSqliteFile;

using Rows = std::vector<std::string>;

// Collects column 0 of every row ("(null)" for NULL) into a Rows context.
int CollectFirstColumn(void* context, int columnCount, char** values, char**) {
  if (columnCount > 0) static_cast<Rows*>(context)->push_back(values[0] != nullptr ? values[0] : "(null)");
  return 0;
}

// Marks the context as reached; for statements that must not run.
int MarkRun(void* context, int, char**, char**) {
  static_cast<Rows*>(context)->push_back("second statement ran");
  return 0;
}

const char* const kNamesScript =
    "CREATE TABLE names (name TEXT);"
    "INSERT INTO names VALUES ('ann'), (NULL), ('bob');";

class RunQueryTest : public testing::Test {
 protected:
  std::string MakeNamesDatabase(const std::string& name) {
    const std::string path = dir.path() + name;
    fs::create_directories(fs::path(path).parent_path());
    WriteSqliteFile(path, kNamesScript);
    return path;
  }

  TempDir dir;
  Rows rows;
};

TEST_F(RunQueryTest, RunsEveryStatementInOrderOnOneConnection) {
  const std::string path = MakeNamesDatabase("names.db");
  EXPECT_TRUE(RunQuery(path,
                       {{"select name from names", CollectFirstColumn},
                        {"select count(*) from names", CollectFirstColumn}},
                       &rows));
  EXPECT_EQ(rows, (Rows{"ann", "(null)", "bob", "3"}));
}

TEST_F(RunQueryTest, MissingFileFailsAndIsNotCreated) {
  const std::string path = dir.path() + "missing.db";
  EXPECT_FALSE(RunQuery(path, {{"select 1", CollectFirstColumn}}, &rows));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(SnapshotFolder(dir.path()).empty());
  EXPECT_TRUE(rows.empty());
}

TEST_F(RunQueryTest, EmptyPathIsNotATemporaryDatabase) {
  EXPECT_FALSE(RunQuery("", {{"select 1", CollectFirstColumn}}, &rows));
  EXPECT_TRUE(rows.empty());
}

TEST_F(RunQueryTest, FilesThatAreNotDatabasesFail) {
  const std::string notSqlite = dir.path() + "text.db";
  testsupport::WriteFile(notSqlite, "this is not an SQLite database, only some text that is long enough");
  testsupport::WriteFile(dir.path() + "empty.db", "");
  testsupport::MakeDirs(dir.path() + "folder.db");
  const auto before = SnapshotFolder(dir.path());
  for (const char* name : {"text.db", "folder.db"})
    EXPECT_FALSE(RunQuery(dir.path() + name, {{"select name from sqlite_master", CollectFirstColumn}}, &rows))
        << name;
  // An empty file is an empty database: it opens, but holds no table.
  EXPECT_FALSE(RunQuery(dir.path() + "empty.db", {{"select name from names", CollectFirstColumn}}, &rows));
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(SnapshotFolder(dir.path()), before);
}

TEST_F(RunQueryTest, AFailedStatementKeepsItsEarlierRowsAndStopsTheRest) {
  const std::string path = MakeNamesDatabase("names.db");
  // The second row overflows at run time, after the first was delivered.
  EXPECT_FALSE(RunQuery(path,
                        {{"select 'first' union all select abs(-9223372036854775807 - 1)", CollectFirstColumn},
                         {"select name from names", MarkRun}},
                        &rows));
  EXPECT_EQ(rows, (Rows{"first"}));

  rows.clear();
  EXPECT_FALSE(RunQuery(path, {{"select missing_column from names", CollectFirstColumn}, {"select 1", MarkRun}},
                        &rows));
  EXPECT_TRUE(rows.empty());
}

TEST_F(RunQueryTest, NeverWritesIntoTheDatabase) {
  const std::string path = MakeNamesDatabase("names.db");
  const auto before = SnapshotFolder(dir.path());
  EXPECT_FALSE(RunQuery(path, {{"insert into names values ('eve')", nullptr}}, &rows));
  EXPECT_FALSE(RunQuery(path, {{"create table other (x)", nullptr}}, &rows));
  EXPECT_EQ(SnapshotFolder(dir.path()), before);
}

TEST_F(RunQueryTest, OpensPathsWithCharactersThatMeanSomethingInAUri) {
  const std::string names[] = {
      "with blanks/a b.db", "percent/100%25 %41.db", "question?mark=1.db", "hash#fragment.db",
      "\xC3\xA9t\xC3\xA9/\xE5\x90\x8D\xE5\x89\x8D.db",  // "été/名前.db"
  };
  for (const std::string& name : names) {
    rows.clear();
    EXPECT_TRUE(RunQuery(MakeNamesDatabase(name), {{"select name from names", CollectFirstColumn}}, &rows)) << name;
    EXPECT_EQ(rows.size(), 3u) << name;
  }
  // A path that starts with two slashes names the same file, not a host.
  rows.clear();
  EXPECT_TRUE(RunQuery("/" + MakeNamesDatabase("names.db"), {{"select name from names", CollectFirstColumn}}, &rows));
  EXPECT_EQ(rows.size(), 3u);
}

// A database that holds something else than real tables under the name a
// statement reads.
struct NotARealTable {
  const char* name;
  const char* script;
};

void PrintTo(const NotARealTable& table, std::ostream* out) { *out << table.name; }

const NotARealTable kNotRealTables[] = {
    {"View", "CREATE TABLE stored (name TEXT); INSERT INTO stored VALUES ('ann');"
             "CREATE VIEW names AS SELECT name FROM stored;"},
    {"VirtualTable", "CREATE VIRTUAL TABLE names USING fts4(name); INSERT INTO names VALUES ('ann');"},
    {"ViewOfAVirtualTable", "CREATE VIRTUAL TABLE stored USING fts4(name); INSERT INTO stored VALUES ('ann');"
                            "CREATE VIEW names AS SELECT name FROM stored;"},
    // Its expression could spend seconds on every row inside one call.
    {"GeneratedColumn", "CREATE TABLE names (seed TEXT, name TEXT AS (seed || 'nn'));"
                        "INSERT INTO names (seed) VALUES ('a');"},
    {"StoredGeneratedColumn", "CREATE TABLE names (seed TEXT, name TEXT AS (upper(seed)) STORED);"
                              "INSERT INTO names (seed) VALUES ('ann');"},
};

class NotARealTableTest : public RunQueryTest, public testing::WithParamInterface<NotARealTable> {};

// Only tables as the phone keeps them are read: what stands in a table's
// place can run any query, for ever.
TEST_P(NotARealTableTest, FailsWithoutARow) {
  const std::string path = dir.path() + "names.db";
  WriteSqliteFile(path, GetParam().script);
  EXPECT_FALSE(RunQuery(path, {{"select name from names", CollectFirstColumn}}, &rows));
  EXPECT_TRUE(rows.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARealTableTest, testing::ValuesIn(kNotRealTables),
                         [](const testing::TestParamInfo<NotARealTable>& info) { return info.param.name; });

// A statement that would run for most of a minute without a row stops at
// its budget of steps and fails; each statement gets a budget of its own.
TEST_F(RunQueryTest, AStatementThatRunsLongWithoutARowStopsAtItsBudget) {
  const std::string path = MakeNamesDatabase("names.db");
  // Three rows joined with themselves twenty times over: 3^20 rows.
  std::string counting = "select count(*) from names";
  for (int join = 1; join < 20; ++join) counting += ", names n" + std::to_string(join);
  bool succeeded = true;
  EXPECT_TRUE(testsupport::ReturnsWithin(
      std::chrono::seconds(10), [&] { succeeded = RunQuery(path, {{counting.c_str(), CollectFirstColumn}}, &rows); },
      [] {}));
  EXPECT_FALSE(succeeded);
  EXPECT_TRUE(rows.empty());

  // Each of two statements takes more than half of one budget.
  const std::string overHalf = "select count(*) from names a, names b, names c, names d, names e, names f, names g,"
                               " names h, names i, names j, names k, names l, names m, names n, names o";
  EXPECT_TRUE(RunQuery(path, {{overHalf.c_str(), CollectFirstColumn}, {overHalf.c_str(), CollectFirstColumn}},
                       &rows));
  EXPECT_EQ(rows, (Rows{"14348907", "14348907"}));
}

// A database of 8 MiB whose statement takes some twenty steps per byte, as
// statistics that mislead the planner into loops within loops can make it:
// the statement stops at its budget instead of running on for seconds.
TEST_F(RunQueryTest, AStatementOfManyStepsPerByteOfALargerDatabaseStops) {
  const std::string path = dir.path() + "padded.db";
  WriteSqliteFile(path, std::string(kNamesScript) + "CREATE TABLE padding (bytes BLOB);"
                                                    "INSERT INTO padding VALUES (randomblob(8388608));");
  // Three rows joined with themselves seventeen times over: 3^17 rows.
  std::string counting = "select count(*) from names";
  for (int join = 1; join < 17; ++join) counting += ", names n" + std::to_string(join);
  EXPECT_FALSE(RunQuery(path, {{counting.c_str(), CollectFirstColumn}}, &rows));
  EXPECT_TRUE(rows.empty());
}

// Swaps a FIFO into a file's place and back, over and over, on a thread of
// its own, until it is stopped, which leaves the file in its place.
class FifoSwapper {
 public:
  FifoSwapper(const std::string& path, const std::string& fifo) : path(path), fifo(fifo) {
    swapping = std::thread([this] {
      const std::string aside = this->path + ".aside";
      while (!stopped) {
        std::rename(this->path.c_str(), aside.c_str());
        std::rename(this->fifo.c_str(), this->path.c_str());
        std::rename(this->path.c_str(), this->fifo.c_str());
        std::rename(aside.c_str(), this->path.c_str());
      }
    });
  }
  ~FifoSwapper() { Stop(); }

  void Stop() {
    stopped = true;
    if (swapping.joinable()) swapping.join();
  }

 private:
  const std::string path;
  const std::string fifo;
  std::atomic<bool> stopped{false};
  std::thread swapping;
};

// The file is checked and read as one: a FIFO that takes its name in
// between is never opened, so no read waits, and a read either gives the
// rows or fails.
TEST_F(RunQueryTest, ADatabaseSwappedForAFifoWhileItIsOpenedIsNeverWaitedFor) {
  constexpr int kReads = 1000;
  const std::string path = MakeNamesDatabase("names.db");
  testsupport::SpecialFileMaker special;
  special.Make(testsupport::SpecialFile::kFifo, dir.path() + "fifo");
  FifoSwapper swapper(path, dir.path() + "fifo");
  int waited = 0;
  for (int read = 0; read < kReads; ++read) {
    Rows found;
    bool succeeded = false;
    const bool returned = testsupport::ReturnsWithin(
        std::chrono::seconds(2),
        [&] { succeeded = RunQuery(path, {{"select name from names", CollectFirstColumn}}, &found); },
        [&] {
          swapper.Stop();
          special.ReleaseWaitingOpens();
        });
    if (!returned) ++waited;
    if (returned && succeeded) {
      EXPECT_EQ(found, (Rows{"ann", "(null)", "bob"}));
    }
  }
  EXPECT_EQ(waited, 0) << "of " << kReads << " reads";
}

// A database whose "-journal" a writer left behind: the pair a crash in the
// middle of a transaction leaves, which an ordinary open rolls back.
class LeftoverJournalTest : public RunQueryTest {
 protected:
  // Copies the database and its journal into `folder` while a transaction
  // whose changes have spilled to disk is still open.
  void CopyMidTransaction(const std::vector<std::string>& folders) {
    const std::string path = dir.path() + "live/names.db";
    fs::create_directories(dir.path() + "live");
    WriteSqliteFile(path,
                    std::string(kNamesScript) + "PRAGMA journal_mode=DELETE; CREATE TABLE filler (data BLOB);");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA cache_size=2; BEGIN;"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                           " INSERT INTO filler SELECT randomblob(2000) FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (const std::string& folder : folders) {
      fs::create_directories(folder);
      fs::copy_file(path, folder + "names.db");
      fs::copy_file(path + "-journal", folder + "names.db-journal");
    }
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
};

TEST_F(LeftoverJournalTest, IsReadWithoutRollingTheJournalBack) {
  const std::string backup = dir.path() + "backup/";
  const std::string control = dir.path() + "control/";
  CopyMidTransaction({backup, control});
  ASSERT_TRUE(fs::exists(backup + "names.db-journal"));

  const auto before = SnapshotFolder(backup);
  EXPECT_TRUE(RunQuery(backup + "names.db", {{"select name from names", CollectFirstColumn}}, &rows));
  EXPECT_EQ(rows, (Rows{"ann", "(null)", "bob"}));
  EXPECT_EQ(SnapshotFolder(backup), before);

  // The control copy shows what an ordinary open would have done to it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((control + "names.db").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "select count(*) from names", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_FALSE(fs::exists(control + "names.db-journal"));
}

// A database in WAL mode whose newest row the phone had not yet moved out
// of its log, stored under hashed names as in a backup.
class WriteAheadLogTest : public RunQueryTest {
 protected:
  WriteAheadLogTest() {
    const testsupport::DatabaseWithLog stored = testsupport::WithChangesOnlyInLog(
        testsupport::SqliteBytes(std::string("PRAGMA journal_mode=WAL;") + kNamesScript),
        "INSERT INTO names VALUES ('newest');");
    testsupport::WriteFile(backup + "1c9f", stored.database);
    testsupport::WriteFile(backup + "7a2e", stored.log);
  }

  static std::string MadeFolder(const std::string& path) {
    testsupport::MakeDirs(path);
    return path;
  }

  // Runs the query under a watchdog that lets go of a FIFO's waiting
  // readers; the rows, or nothing when it failed or had to be let go.
  std::optional<Rows> Query(const BackupDatabase& database) {
    Rows found;
    bool succeeded = false;
    const bool returned = testsupport::ReturnsWithin(
        std::chrono::seconds(10),
        [&] { succeeded = RunQuery(database, {{"select name from names", CollectFirstColumn}}, &found); },
        [&] { special.ReleaseWaitingOpens(); });
    EXPECT_TRUE(returned) << "the query waited";
    if (!returned || !succeeded) return std::nullopt;
    return found;
  }

  const std::string backup = dir.path() + "backup/";
  // The library's temporary files go here, so that one left behind shows.
  const std::string temporary = MadeFolder(dir.path() + "tmp/");
  testsupport::ScopedEnvironment temporaryFolder{"TMPDIR", temporary.c_str()};
  testsupport::SpecialFileMaker special;
};

TEST_F(WriteAheadLogTest, AListedLogIsReadWithItsDatabaseAndTheBackupStaysUntouched) {
  special.Make(testsupport::SpecialFile::kFifo, backup + "fifo");
  special.Make(testsupport::SpecialFile::kLinkToDevZero, backup + "zero");
  special.Make(testsupport::SpecialFile::kFolder, backup + "folder");
  const Rows checkpointed = {"ann", "(null)", "bob"};
  const Rows all = {"ann", "(null)", "bob", "newest"};
  struct Case {
    const char* log;
    Rows rows;
  };
  // A log that cannot be read leaves the database as it is.
  const Case cases[] = {
      {"", checkpointed}, {"7a2e", all},           {"missing", checkpointed},
      {"fifo", checkpointed}, {"zero", checkpointed}, {"folder", checkpointed},
  };
  const auto before = SnapshotFolder(backup);
  for (const Case& c : cases) {
    const std::string logPath = *c.log != '\0' ? backup + c.log : std::string();
    EXPECT_EQ(Query({backup + "1c9f", logPath}), c.rows) << c.log;
    EXPECT_EQ(SnapshotFolder(backup), before) << c.log;
    EXPECT_TRUE(SnapshotFolder(temporary).empty()) << c.log << ": the private copy is left behind";
  }
}

// Collects column 0 like CollectFirstColumn and, at the first row, what the
// library's temporary files take on disk by then.
struct RowsAndTemporarySpace {
  Rows rows;
  std::string folder;
  int64_t allocated = -1;

  static int OnRow(void* context, int columnCount, char** values, char** names) {
    auto* self = static_cast<RowsAndTemporarySpace*>(context);
    if (self->allocated < 0) {
      self->allocated = 0;
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(self->folder))
        self->allocated += testsupport::AllocatedBytes(entry.path().string());
    }
    return CollectFirstColumn(&self->rows, columnCount, values, names);
  }
};

// A database file far larger to look at than it is (its end a hole), with
// its log: the private copy keeps the hole, so it fits in a temporary
// folder with less free space than the file's size, and the log's rows are
// read.
TEST_F(WriteAheadLogTest, ASparseDatabaseLargerThanTheTemporaryFolderIsReadWithItsLog) {
  const std::string database = backup + "1c9f";
  const int64_t pageSize = 4096;
  const int64_t size = (testsupport::FreeBytes(temporary) + (int64_t{1} << 30)) / pageSize * pageSize;
  ASSERT_EQ(truncate(database.c_str(), size), 0);
  // Not read whole: the file is larger than the disk's free space.
  const auto storedData = testsupport::DataRanges(database);
  const std::string storedLog = testsupport::ReadFile(backup + "7a2e");

  RowsAndTemporarySpace found;
  found.folder = temporary;
  EXPECT_TRUE(RunQuery({database, backup + "7a2e"}, {{"select name from names", RowsAndTemporarySpace::OnRow}}, &found));
  EXPECT_EQ(found.rows, (Rows{"ann", "(null)", "bob", "newest"}));
  EXPECT_LE(found.allocated, int64_t{16} << 20) << "the copy wrote out the hole";
  EXPECT_EQ(testsupport::DataRanges(database), storedData);
  EXPECT_EQ(WBGetFileSize(database.c_str()), size);
  EXPECT_EQ(testsupport::ReadFile(backup + "7a2e"), storedLog);
  EXPECT_EQ(std::distance(fs::directory_iterator(backup), fs::directory_iterator()), 2);
  EXPECT_TRUE(SnapshotFolder(temporary).empty());
}

// Nothing but a regular file is a database, with or without a log; none
// of the others is waited for.
TEST_F(WriteAheadLogTest, ADatabaseThatIsNoRegularFileFails) {
  for (const testsupport::SpecialFile kind : testsupport::kSpecialFiles) {
    const std::string path = backup + testsupport::NameOf(kind);
    special.Make(kind, path);
    for (const std::string& logPath : {std::string(), backup + "7a2e"}) {
      EXPECT_EQ(Query({path, logPath}), std::nullopt) << testsupport::NameOf(kind) << " log " << logPath;
      EXPECT_TRUE(SnapshotFolder(temporary).empty());
    }
  }
}

}  // namespace
