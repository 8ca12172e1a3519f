// Backups whose files were made to hurt: a view in a table's place that
// never ends or builds a text of 900 MB, rows that a join multiplies, a
// history list whose entries share one long title. Each is read through
// the public table in bounded time and memory.
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "ib_info.h"
#include "testsupport/backup_writer.h"
#include "testsupport/hostile_db.h"
#include "testsupport/hostile_plists.h"
#include "testsupport/peak_memory.h"
#include "testsupport/plist_text.h"
#include "testsupport/safari_files.h"
#include "testsupport/sample_backup.h"
#include "testsupport/scoped_address_space_limit.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"
#include "testsupport/watchdog.h"

namespace {

namespace fs = std::filesystem;
using testsupport::HostileView;

constexpr double kPeakGrowthMiB = 256;
// Room for the reads, far below what the unbounded reads take.
constexpr uint64_t kAddressSpace = uint64_t{1} << 30;
constexpr int kKindCount = 10;

void ExpectWithinMemory(double peakGrowthMiB) {
  if (testsupport::kPeaksShowMemoryInUse) {
    EXPECT_LT(peakGrowthMiB, kPeakGrowthMiB);
  }
}

// A backup root under $APPDATA with one backup, written anew for each
// reading, so that two readings name the same paths.
class HostileBackupTest : public testing::Test {
 protected:
  // Writes the backup with `write`, then reads the kinds `codes` through
  // the table, each answer handed to `inspect`, under a cap on the address
  // space. Returns how far the resident memory rose meanwhile.
  double ReadKinds(const std::function<void(testsupport::BackupWriter&)>& write, const std::vector<unsigned>& codes,
                   const std::function<void(unsigned code, plist_t answer)>& inspect) {
    fs::remove_all(root);
    testsupport::BackupWriter backup(root + "hostile");
    write(backup);
    backup.WriteManifest();
    const double before = testsupport::MemoryMiB("VmRSS");
    testsupport::ResetPeakMemory();
    const bool returned = testsupport::ReturnsWithin(
        std::chrono::seconds(30),
        [&] {
          const testsupport::ScopedAddressSpaceLimit cap(kAddressSpace);
          DataRecoveryService* service = CreateDataRecoveryService();
          IBInfo* head = service->GetBackupInfoList();
          for (unsigned code : codes) {
            plist_t answer = head != nullptr ? service->GetKindData(head, code) : nullptr;
            inspect(code, answer);
            plist_free(answer);
          }
          service->FreeBackupInfoList(head);
          FreezEvarerUdudavService(service);
        },
        [] {});
    EXPECT_TRUE(returned) << "the reading did not end";
    return testsupport::MemoryMiB("VmHWM") - before;
  }

  // The texts of all ten answers of the backup `write` makes.
  std::vector<std::string> AnswerTexts(const std::function<void(testsupport::BackupWriter&)>& write,
                                       double* peakGrowthMiB) {
    std::vector<unsigned> codes;
    for (unsigned code = 0; code < kKindCount; ++code) codes.push_back(code);
    std::vector<std::string> texts;
    *peakGrowthMiB = ReadKinds(write, codes, [&texts](unsigned, plist_t answer) {
      texts.push_back(testsupport::PlistText(answer));
    });
    return texts;
  }

  const testsupport::ScopedTimeZone zone{"Europe/Berlin"};
  const testsupport::TempDir appData;
  const testsupport::ScopedEnvironment appDataVariable{"APPDATA", appData.path().c_str()};
  const std::string root = appData.path() + "Apple Computer/MobileSync/Backup/";
};

// A table that a kind reads, and a text column of it.
struct ReadTable {
  const char* domain;
  const char* database;
  const char* table;
  const char* textColumn;
};

const ReadTable kReadTables[] = {
    {testsupport::domains::kWireless, "Library/CallHistory/call_history.db", "call", "name"},
    {testsupport::domains::kHome, "Library/AddressBook/AddressBook.sqlitedb", "ABPerson", "Note"},
    {testsupport::domains::kHome, "Library/AddressBook/AddressBook.sqlitedb", "ABMultiValue", "value"},
    {testsupport::domains::kHome, "Library/AddressBook/AddressBook.sqlitedb", "ABMultiValueLabel", "value"},
    {testsupport::domains::kHome, "Library/SMS/sms.db", "chat", "chat_identifier"},
    {testsupport::domains::kHome, "Library/SMS/sms.db", "message", "text"},
    {testsupport::domains::kHome, "Library/SMS/sms.db", "handle", "uncanonicalized_id"},
    {testsupport::domains::kHome, "Library/SMS/sms.db", "chat_handle_join", "chat_id"},
    {testsupport::domains::kHome, "Library/Notes/notes.sqlite", "ZNOTE", "ZTITLE"},
    {testsupport::domains::kHome, "Library/Notes/notes.sqlite", "ZNOTEBODY", "ZCONTENT"},
    {testsupport::domains::kHome, "Library/Safari/Bookmarks.db", "bookmarks", "title"},
    {testsupport::domains::kHome, "Library/Calendar/Calendar.sqlitedb", "CalendarItem", "summary"},
    {testsupport::domains::kHome, "Library/Calendar/Calendar.sqlitedb", "Location", "title"},
    {testsupport::domains::kHome, "Library/Calendar/Calendar.sqlitedb", "Calendar", "title"},
    {testsupport::domains::kMedia, "Media/Recordings/Recordings.db", "ZRECORDING", "ZPATH"},
    {testsupport::domains::kCameraRoll, "Media/PhotoData/Photos.sqlite", "ZGENERICASSET", "ZFILENAME"},
};

void PrintTo(const ReadTable& read, std::ostream* out) { *out << read.database << " " << read.table; }

class TableAsViewTest : public HostileBackupTest,
                        public testing::WithParamInterface<std::tuple<ReadTable, HostileView>> {};

// A view is not what the phone keeps: the kind reads as if the table were
// missing, and every other kind as it would.
TEST_P(TableAsViewTest, ReadsAsIfTheTableWereMissing) {
  const ReadTable& read = std::get<0>(GetParam());
  const HostileView view = std::get<1>(GetParam());
  double hostilePeak = 0;
  const std::vector<std::string> hostile = AnswerTexts(
      [&](testsupport::BackupWriter& backup) {
        testsupport::WriteSampleBackup(backup, testsupport::SampleBackupSize(), "Phone");
        testsupport::ReplaceTableWithView(backup.StoredPath(read.domain, read.database), read.table, view,
                                          read.textColumn);
      },
      &hostilePeak);
  double controlPeak = 0;
  const std::vector<std::string> control = AnswerTexts(
      [&](testsupport::BackupWriter& backup) {
        testsupport::WriteSampleBackup(backup, testsupport::SampleBackupSize(), "Phone");
        testsupport::ChangeSqliteFile(backup.StoredPath(read.domain, read.database),
                                      "DROP TABLE \"" + std::string(read.table) + "\";");
      },
      &controlPeak);
  ASSERT_EQ(hostile.size(), control.size());
  for (size_t code = 0; code < hostile.size(); ++code) EXPECT_EQ(hostile[code], control[code]) << "kind " << code;
  ExpectWithinMemory(hostilePeak);
}

INSTANTIATE_TEST_SUITE_P(
    EveryReadTable, TableAsViewTest,
    testing::Combine(testing::ValuesIn(kReadTables), testing::Values(HostileView::kEndless, HostileView::kHugeText)),
    [](const testing::TestParamInfo<std::tuple<ReadTable, HostileView>>& info) {
      return std::string(std::get<0>(info.param).table) + "_" + testsupport::NameOf(std::get<1>(info.param));
    });

// Whether the database file ends in a hole that makes it look large, or
// holds random data that makes it large.
enum class Padding { kNone, kSparseGigabyte, kRandomData };

const char* NameOf(Padding padding) {
  switch (padding) {
    case Padding::kNone: return "";
    case Padding::kSparseGigabyte: return "_SparseGigabyte";
    case Padding::kRandomData: return "_RandomData";
  }
  return "";
}

void PrintTo(Padding padding, std::ostream* out) {
  *out << (padding == Padding::kNone             ? "no padding"
           : padding == Padding::kSparseGigabyte ? "a sparse gigabyte of padding"
                                                 : "random data of padding");
}

// Random data that brings the file of the sms case to 4 MB: its rows held
// 300 MB when each of their values was charged 32 bytes.
constexpr size_t kRandomPaddingBytes = 3500000;

// A small database whose query a join multiplies, and how many of the
// joined items an answer holds.
struct MultipliedCase {
  const char* name;
  unsigned code;
  const char* path;
  std::string (*bytes)();
  size_t joinedItems;
  // The items of the answer that are whole; items of any other shape count
  // for nothing.
  size_t (*countWhole)(plist_t answer);
};

constexpr size_t kSharedBodyBytes = 1000000;
constexpr size_t kNotesSharingTheBody = 2000;
constexpr size_t kChatsSharingTheHandle = 3000;
constexpr size_t kMessagesOfTheHandle = 3000;

size_t ArraySize(plist_t node) {
  return node != nullptr && plist_get_node_type(node) == PLIST_ARRAY ? plist_array_get_size(node) : 0;
}

// The items of the answer whose text under `key` has all `bytes`.
size_t ItemsWithTheWholeText(plist_t answer, const char* key, uint64_t bytes) {
  size_t whole = 0;
  for (size_t index = 0; index < ArraySize(answer); ++index) {
    uint64_t length = 0;
    const plist_t text = plist_dict_get_item(plist_array_get_item(answer, index), key);
    if (text != nullptr && plist_get_string_ptr(text, &length) != nullptr && length == bytes) ++whole;
  }
  return whole;
}

size_t NotesWithTheWholeBody(plist_t answer) { return ItemsWithTheWholeText(answer, "body", kSharedBodyBytes); }

size_t MessagesOfAllChats(plist_t answer) {
  size_t messages = 0;
  for (size_t index = 0; index < ArraySize(answer); ++index)
    messages += ArraySize(plist_dict_get_item(plist_array_get_item(answer, index), "message"));
  return messages;
}

const MultipliedCase kMultipliedCases[] = {
    {"NotesSharingOneBody", KindNotes, testsupport::kNotesPath,
     [] { return testsupport::NotesDbBytes(testsupport::NotesSharingOneBody(kNotesSharingTheBody, kSharedBodyBytes)); },
     kNotesSharingTheBody, NotesWithTheWholeBody},
    {"ChatsSharingOneHandle", KindMessages, testsupport::kSmsPath,
     [] {
       return testsupport::SmsDbBytes(
           testsupport::ChatsSharingOneHandle(kChatsSharingTheHandle, kMessagesOfTheHandle));
     },
     kChatsSharingTheHandle * kMessagesOfTheHandle, MessagesOfAllChats},
};

void PrintTo(const MultipliedCase& multiplied, std::ostream* out) { *out << multiplied.name; }

class MultipliedRowsTest : public HostileBackupTest,
                           public testing::WithParamInterface<std::tuple<MultipliedCase, Padding>> {};

// The answer stops with whole items, far fewer than the join makes, also
// when a hole makes the file look a gigabyte large, and within memory when
// random data makes it a few megabytes large.
TEST_P(MultipliedRowsTest, StopWithWholeItemsWithinMemory) {
  const MultipliedCase& multiplied = std::get<0>(GetParam());
  size_t whole = 0;
  const double peak = ReadKinds(
      [&](testsupport::BackupWriter& backup) {
        const std::string stored = backup.AddFile(testsupport::domains::kHome, multiplied.path, multiplied.bytes());
        if (std::get<1>(GetParam()) == Padding::kSparseGigabyte) testsupport::AppendHole(stored, uint64_t{1} << 30);
        if (std::get<1>(GetParam()) == Padding::kRandomData) testsupport::AppendRandomData(stored, kRandomPaddingBytes);
      },
      {multiplied.code}, [&](unsigned, plist_t answer) { whole = multiplied.countWhole(answer); });
  EXPECT_GT(whole, 0u);
  EXPECT_LT(whole, multiplied.joinedItems / 10);
  ExpectWithinMemory(peak);
}

INSTANTIATE_TEST_SUITE_P(
    Databases, MultipliedRowsTest,
    testing::Values(std::make_tuple(kMultipliedCases[0], Padding::kNone),
                    std::make_tuple(kMultipliedCases[0], Padding::kSparseGigabyte),
                    std::make_tuple(kMultipliedCases[1], Padding::kNone),
                    std::make_tuple(kMultipliedCases[1], Padding::kSparseGigabyte),
                    std::make_tuple(kMultipliedCases[1], Padding::kRandomData)),
    [](const testing::TestParamInfo<std::tuple<MultipliedCase, Padding>>& info) {
      return std::string(std::get<0>(info.param).name) + NameOf(std::get<1>(info.param));
    });

constexpr size_t kBareChatRows = 350000;

// Conversations of nothing but their row ids take a few bytes of the file
// each and a dictionary of three values in the answer, which stops within
// memory before the last of them.
TEST_F(HostileBackupTest, BareChatRowsStopWithinMemory) {
  size_t chats = 0;
  const double peak = ReadKinds(
      [](testsupport::BackupWriter& backup) {
        backup.AddFile(testsupport::domains::kHome, testsupport::kSmsPath,
                       testsupport::BareChatRowsSmsDbBytes(kBareChatRows));
      },
      {KindMessages}, [&](unsigned, plist_t answer) { chats = ArraySize(answer); });
  EXPECT_GT(chats, 0u);
  EXPECT_LT(chats, kBareChatRows);
  ExpectWithinMemory(peak);
}

constexpr size_t kHistoryEntries = 1000;
constexpr size_t kSharedTitleBytes = 64 << 10;

// A history list of 95 kB whose entries share one title of 64 kB parses to
// a tree of 63 MB, within what a list may take; its answer stops with
// whole entries, far fewer than the list holds.
TEST_F(HostileBackupTest, AHistorySharingOneTitleStopsWithWholeEntriesWithinMemory) {
  size_t whole = 0;
  const double peak = ReadKinds(
      [](testsupport::BackupWriter& backup) {
        backup.AddFile(testsupport::domains::kHome, testsupport::kHistoryPlistPath,
                       testsupport::SharedTitleHistoryPlist(kHistoryEntries, kSharedTitleBytes));
      },
      {KindSafari}, [&](unsigned, plist_t answer) { whole = ItemsWithTheWholeText(answer, "title", kSharedTitleBytes); });
  EXPECT_GT(whole, 0u);
  EXPECT_LT(whole, kHistoryEntries / 4);
  ExpectWithinMemory(peak);
}

}  // namespace
