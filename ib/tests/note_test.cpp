/*
 * Checks Note::GetData from a backup folder to the plist it answers. A test describes notes and
 * bodies as rows, turns them into SQLite bytes, stores these under the notes path and loads the
 * manifest. The answer is then compared as text, in which each note is a dictionary of two dates,
 * title and body. Files have to be added before the manifest is written and loaded, since GetData
 * finds the database through it.
 */
#include "kind/note/note.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ib/answer_keys.h"
#include "testsupport/backup_writer.h"
#include "testsupport/damaged_db.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/notes_db.h"
#include "testsupport/plist_text.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::BackupWriter;
using testsupport::NoteBodyRow;
using testsupport::NoteRow;
using testsupport::NotesDatabase;
using testsupport::NotesDbBytes;
namespace domains = testsupport::domains;

// Adds the quotes only and escapes nothing inside the text.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The text PlistText gives for one note.
std::string NoteText(const std::string& created, const std::string& modified, const std::string& title,
                     const std::string& body) {
  return "{\"create_date\": " + Quoted(created) + ", \"modify_date\": " + Quoted(modified) +
         ", \"title\": " + Quoted(title) + ", \"body\": " + Quoted(body) + "}";
}

std::string Answer(const std::vector<std::string>& notes) { return testsupport::ListText(notes); }

std::string Text(plist_t answer) {
  // Frees the answer once its text is made, so a plist passed here must not be used or freed again
  // by the caller.
  const std::string text = testsupport::PlistText(answer);
  plist_free(answer);
  return text;
}

// Note i with body i.
NotesDatabase Notes(const std::vector<std::pair<testsupport::SqlText, testsupport::SqlText>>& titlesAndBodies) {
  NotesDatabase database;
  int64_t pk = 0;
  for (const auto& note : titlesAndBodies) {
    // Keys start at 1. Note and body get the same key and point at each other, so each pair joins;
    // both dates are "0".
    ++pk;
    database.notes.push_back({pk, std::to_string(pk), "0", "0", note.first});
    database.bodies.push_back({pk, std::to_string(pk), note.second});
  }
  return database;
}

class NoteTest : public testing::Test {
 protected:
  // Members are built in declaration order, so `dir` has to stay above `writer` for its path to
  // exist here.
  NoteTest() : writer(dir.path() + "backup") {}

  void AddNotes(const NotesDatabase& database) {
    writer.AddFile(domains::kHome, testsupport::kNotesPath, NotesDbBytes(database));
  }

  void Load() {
    // The manifest lists what was added so far, so AddNotes has to come first. On failure the
    // assertion leaves only this method, not the test that called it.
    writer.WriteManifest();
    ASSERT_TRUE(mbdb.Load(writer.folder()));
  }

  std::string Read() { return Text(note.GetData(&mbdb, 0)); }

  // The expected dates are written in UTC; fixing the zone keeps the machine's own setting from
  // shifting them.
  testsupport::ScopedTimeZone utc{"UTC"};
  testsupport::TempDir dir;
  BackupWriter writer;
  Mbdb mbdb;
  Note note;
};

// Rows come in the order of ZNOTE's primary key, whatever the order of the
// bodies; a note without a body row is not listed.
TEST_F(NoteTest, AnswersEveryNoteWithABody) {
  NotesDatabase database;
  // Keys are given as 3, 1, 2 and the answer must come as 1, 3. Note 2 names body 99, which does
  // not exist, and no body names note 2 as its owner. Fractions of a second are dropped, not
  // rounded: 412345999.9 ends in :19.
  database.notes = {{3, "10", "412345678.25", "412345999.9", "Shopping"},
                    {1, "12", "400000000", "400003600", "Ideas"},
                    {2, "99", "0", "0", "No body"}};
  database.bodies = {{12, "1", "<div>Ideas</div>"}, {10, "3", "<div>milk, eggs</div>"}};
  AddNotes(database);
  Load();

  EXPECT_EQ(Read(),
            Answer({NoteText("2013-09-04 15:06:40", "2013-09-04 16:06:40", "Ideas", "<div>Ideas</div>"),
                    NoteText("2014-01-25 12:27:58", "2014-01-25 12:33:19", "Shopping", "<div>milk, eggs</div>")}));
}

// NULL texts give "", NULL times count as 0; bytes come as stored up to an
// embedded NUL; times read as atoi reads them.
TEST_F(NoteTest, NullEmptyAndBadValues) {
  struct Case {
    testsupport::SqlText created, title, content;
    std::string expected;
  };
  // Stored times count seconds from this moment, so 60.999 gives 00:01:00 and -1 gives the last
  // second of 2000.
  const std::string zero = "2001-01-01 00:00:00";
  // Leading digits count and the rest is ignored: "12abc" is 12 and "abc" is 0. 2208988800 lies
  // above the 32-bit signed range and -3000000000 below it, yet both must give their true dates
  // without wrapping.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, std::nullopt, NoteText(zero, zero, "", "")},
      {"", "", "", NoteText(zero, zero, "", "")},
      {"60.999", std::string("caf\xC3\xA9 \xFF"), "x", NoteText("2001-01-01 00:01:00", zero, "caf\xC3\xA9 \xFF", "x")},
      {"12abc", "t", std::string("head\0tail", 9), NoteText("2001-01-01 00:00:12", zero, "t", "head")},
      {"abc", "t", "b", NoteText(zero, zero, "t", "b")},
      {"-1", "t", "b", NoteText("2000-12-31 23:59:59", zero, "t", "b")},
      {"2208988800.5", "t", "b", NoteText("2071-01-01 00:00:00", zero, "t", "b")},
      {"-3000000000", "t", "b", NoteText("1905-12-08 18:40:00", zero, "t", "b")},
  };
  NotesDatabase database;
  std::vector<std::string> expected;
  for (size_t i = 0; i < cases.size(); ++i) {
    // The cases share one database. Keys rise with the index, so the notes come back in the order
    // of `expected`.
    const int64_t pk = static_cast<int64_t>(i) + 1;
    database.notes.push_back({pk, std::to_string(pk), cases[i].created, std::nullopt, cases[i].title});
    database.bodies.push_back({pk, std::to_string(pk), cases[i].content});
    expected.push_back(cases[i].expected);
  }
  AddNotes(database);
  Load();

  EXPECT_EQ(Read(), Answer(expected));
}

TEST_F(NoteTest, ReadsTheDatabaseAfreshOnEveryCall) {
  AddNotes(Notes({{"first", "one"}}));
  Load();

  plist_t first = note.GetData(&mbdb, 0);
  plist_t second = note.GetData(&mbdb, 1);
  // Compared while both are still alive, because Text frees them. Each call hands over a plist of
  // its own, and the second argument, 0 or 1, makes no difference to the content.
  EXPECT_NE(first, second);
  EXPECT_EQ(Text(first), Text(second));

  // Overwrites the stored file in place. The loaded manifest stays usable, because the stored name
  // depends on domain and path, not on content. An answer kept from the earlier calls would still
  // show "first".
  testsupport::WriteFile(writer.StoredPath(domains::kHome, testsupport::kNotesPath),
                         NotesDbBytes(Notes({{"second", "two"}, {"third", "three"}})));
  const std::string zero = "2001-01-01 00:00:00";
  EXPECT_EQ(Read(), Answer({NoteText(zero, zero, "second", "two"), NoteText(zero, zero, "third", "three")}));
}

TEST_F(NoteTest, FailuresAnswerAnEmptyArray) {
  const std::string good = NotesDbBytes(Notes({{"t", "b"}}));
  // ZTITLE is the column left out. The rows would otherwise join, so the empty answer comes from
  // the missing column and not from missing data.
  const std::string lackingColumn = testsupport::SqliteBytes(
      "CREATE TABLE ZNOTE (Z_PK INTEGER PRIMARY KEY, ZBODY INTEGER, ZCREATIONDATE TIMESTAMP,"
      " ZMODIFICATIONDATE TIMESTAMP);"
      "CREATE TABLE ZNOTEBODY (Z_PK INTEGER PRIMARY KEY, ZOWNER INTEGER, ZCONTENT VARCHAR);"
      "INSERT INTO ZNOTE VALUES (1, 1, 0, 0); INSERT INTO ZNOTEBODY VALUES (1, 1, 'b');");
  const std::string withoutBodies = testsupport::SqliteBytes(
      "CREATE TABLE ZNOTE (Z_PK INTEGER PRIMARY KEY, ZBODY INTEGER, ZCREATIONDATE TIMESTAMP,"
      " ZMODIFICATIONDATE TIMESTAMP, ZTITLE VARCHAR);"
      "INSERT INTO ZNOTE VALUES (1, 1, 0, 0, 't');");

  struct Case {
    const char* name;
    std::function<void(BackupWriter&)> setUp;
  };
  const auto store = [](const std::string& bytes) {
    // `bytes` is captured by copy because the returned function runs after store's parameter may
    // be gone.
    return [bytes](BackupWriter& w) { w.AddFile(domains::kHome, testsupport::kNotesPath, bytes); };
  };
  const std::vector<Case> cases = {
      {"not in the manifest", [&](BackupWriter& w) { w.AddFile(domains::kHome, "Library/Notes/notes.idx", good); }},
      {"missing on disk",
       [](BackupWriter& w) {
         // Only the manifest entry is added, with no file behind it, so the lookup succeeds and
         // opening the database is what fails.
         testsupport::ManifestRecord record;
         record.domain = domains::kHome;
         record.path = testsupport::kNotesPath;
         w.AddRecord(record);
       }},
      {"not a database", store(std::string(4096, 'x'))},
      {"an empty file", store("")},
      {"no body table", store(withoutBodies)},
      {"a note table lacking a column", store(lackingColumn)},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Each case has its own folder, so a file stored for one cannot satisfy the next.
    BackupWriter backup(dir.path() + testCase.name);
    testCase.setUp(backup);
    backup.WriteManifest();
    Mbdb manifest;
    ASSERT_TRUE(manifest.Load(backup.folder()));
    plist_t answer = note.GetData(&manifest, 0);
    // Failure is an empty array, never null, in these cases. The check is fatal because Text goes
    // on to use the pointer.
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Text(answer), "[]");
  }
}

// A damaged page ends the statement; the notes read before it stay, and
// nothing is written into the backup.
TEST_F(NoteTest, KeepsTheNotesReadBeforeADamagedPage) {
  std::vector<std::pair<testsupport::SqlText, testsupport::SqlText>> notes;
  for (int i = 1; i <= 300; ++i) {
    char title[32];
    // The padded number makes each start exactly 10 characters long and unique, which serves both
    // to find the page to damage and to check the order below. The 200 dots spread the notes over
    // many pages, so that whole pages come before the damaged one.
    snprintf(title, sizeof title, "note %04d ", i);
    notes.push_back({title + std::string(200, '.'), "b"});
  }
  writer.AddFile(domains::kHome, testsupport::kNotesPath,
                 testsupport::DamagePageHolding(NotesDbBytes(Notes(notes)), "note 0200 "));
  Load();
  // Taken after Load, which itself writes the manifest into this folder.
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(writer.folder());

  plist_t answer = note.GetData(&mbdb, 0);
  const uint32_t count = plist_array_get_size(answer);
  // The damaged page holds note 200 and may hold some before it, so the exact count depends on the
  // page layout. It has to lie between 1 and 199.
  EXPECT_GT(count, 0u);
  EXPECT_LT(count, 200u);
  for (uint32_t i = 0; i < count; ++i) {
    char* title = nullptr;
    // The string is a copy to be freed here, while the array item and the dictionary value still
    // belong to `answer`.
    plist_get_string_val(plist_dict_get_item(plist_array_get_item(answer, i), note_keys::kTitle), &title);
    char prefix[32];
    // Index 0 must be note 0001, so the notes kept are an unbroken run from the start.
    snprintf(prefix, sizeof prefix, "note %04u ", i + 1);
    EXPECT_EQ(std::string(title).substr(0, 10), prefix);
    free(title);
  }
  plist_free(answer);
  // The comparison would also show a journal or similar file that SQLite had left beside the
  // database.
  EXPECT_EQ(testsupport::SnapshotFolder(writer.folder()), before);
}

}  // namespace
