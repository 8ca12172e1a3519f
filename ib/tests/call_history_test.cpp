/*
 * Checks the call list that CallHistory::GetData builds from the call database of a backup, with
 * missing names filled in from the address book through a Contact. Tests add the databases they
 * need, then load the manifest, then ask for the answer as one text or one key at a time. Files
 * have to be added before the manifest is loaded. The tests also pin down what is kept after a
 * full, a partial and a failed read.
 */
#include "kind/call/call_history.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ib/answer_keys.h"
#include "leak_tracker.h"
#include "testsupport/address_book_db.h"
#include "testsupport/backup_writer.h"
#include "testsupport/call_history_db.h"
#include "testsupport/damaged_db.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/plist_text.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::CallHistoryBytes;
using testsupport::CallHistoryRow;
using testsupport::PlistText;
using testsupport::SqlText;

const SqlText kNull = std::nullopt;

// An incoming call of 65 seconds on 2014-05-13. The name is NULL unless given, which makes the
// call a candidate for the address book.
CallHistoryRow CallFrom(const SqlText& address, const SqlText& name = kNull) {
  CallHistoryRow call;
  call.address = address;
  call.name = name;
  call.date = "1400000000";
  call.duration = "65";
  call.flags = "4";
  return call;
}

testsupport::AddressBookPerson Named(long long rowid, const char* first) {
  testsupport::AddressBookPerson person;
  person.rowid = rowid;
  // A null first name leaves the column at its default, for a person who has a number but no name.
  if (first != nullptr) person.first = first;
  return person;
}

class CallHistoryTest : public testing::Test {
 protected:
  // Contact is handed over as a pointer. It is declared before callHistory, so it is destroyed
  // after it and the pointer stays valid.
  CallHistoryTest() : writer(dir.path() + "backup") { callHistory.SetContact(&contact); }

  void AddCalls(const std::string& bytes) {
    // The path is kept so that a test can delete the database after the first answer.
    stored = writer.AddFile(testsupport::domains::kWireless, testsupport::kCallHistoryPath, bytes);
  }
  void AddCalls(const std::vector<CallHistoryRow>& calls) { AddCalls(CallHistoryBytes(calls)); }

  // Alice (id 1) and Bob (id 2) share 5551234; Bob also has 5559999; the
  // nameless person 3 has 5550000.
  void AddAddressBook() {
    // Bob comes first both among the persons and among the numbers, though his id is higher. Calls
    // from 5551234 are still expected to show Alice, so insertion order must not decide.
    addressBook = writer.AddFile(testsupport::domains::kHome, testsupport::kAddressBookPath,
                                 testsupport::AddressBookBytes({Named(2, "Bob"), Named(1, "Alice"), Named(3, nullptr)},
                                                               {{"2", "_$!<Mobile>!$_", "555-1234"},
                                                                {"2", "_$!<Home>!$_", "5559999"},
                                                                {"1", "_$!<Mobile>!$_", "5551234"},
                                                                {"3", "_$!<Mobile>!$_", "5550000"}}));
  }

  void LoadManifest() {
    writer.WriteManifest();
    // A failed ASSERT leaves only this helper; the test itself goes on.
    ASSERT_TRUE(mbdb.Load(writer.folder()));
  }

  std::string Answer(int type = 0) {
    plist_t answer = callHistory.GetData(&mbdb, type);
    // A null answer becomes the text "null", which tests compare against.
    const std::string text = PlistText(answer);
    plist_free(answer);
    return text;
  }

  // The text of one key of every call of a fresh answer, in order.
  std::vector<std::string> Column(const char* key) {
    plist_t answer = callHistory.GetData(&mbdb, 0);
    // The texts come from PlistText, so strings keep their quotes: a name reads "\"Alice\"", an
    // empty one "\"\"".
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < plist_array_get_size(answer); ++i)
      texts.push_back(PlistText(plist_dict_get_item(plist_array_get_item(answer, i), key)));
    // The items belong to the answer, so it may be freed only after their texts are copied.
    plist_free(answer);
    return texts;
  }

  testsupport::ScopedTimeZone utc{"UTC0"};
  testsupport::TempDir dir;
  testsupport::BackupWriter writer;
  Mbdb mbdb;
  Contact contact;
  CallHistory callHistory;
  std::string stored;
  std::string addressBook;
};

TEST_F(CallHistoryTest, AnswersEveryCallInRowOrderWithEveryKey) {
  // Row 1 has the later date and is still expected first, so the order is that of the rows and not
  // of the dates.
  CallHistoryRow late;
  late.rowid = 1;
  late.address = "+15551230000";
  late.date = "1400000000";
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Flags 5 make the call outgoing.
  late.duration = "3725";
  late.flags = "5";
  late.name = "Dentist";
  late.countryCode = "310";
  late.networkCode = "410";
  // Flags, duration and name are left out here and have to show up as Unknown, 00:00:00 and an
  // empty text, with the keys still present.
  CallHistoryRow early;
  early.rowid = 2;
  early.address = "5557777";
  early.date = "1300000000";
  AddCalls({late, early});
  LoadManifest();

  EXPECT_EQ(Answer(),
            "[{\"name\": \"Dentist\", \"address\": \"+15551230000\", \"date\": \"2014-05-13 16:53:20\", "
            "\"type\": \"Outgoing\", \"duration\": \"01:02:05\", \"country_code\": \"310\", "
            "\"network_code\": \"410\"}, "
            "{\"name\": \"\", \"address\": \"5557777\", \"date\": \"2011-03-13 07:06:40\", \"type\": \"Unknown\", "
            "\"duration\": \"00:00:00\", \"country_code\": \"\", \"network_code\": \"\"}]");
}

TEST_F(CallHistoryTest, FlagsGiveTheCallType) {
  // Text is read up to its first non-digit, so "4abc" counts as 4. The whole value is compared,
  // not single bits: 6 and 20 both contain the bit of 4 and are still Unknown.
  const SqlText flags[] = {"4", "5", "0", "1", "6", kNull, "", "4abc", "abc", "20"};
  const char* const types[] = {"Incoming", "Outgoing", "Unknown",  "Unknown", "Unknown",
                               "Unknown",  "Unknown",  "Incoming", "Unknown", "Unknown"};
  std::vector<CallHistoryRow> calls;
  for (const SqlText& value : flags) {
    CallHistoryRow call = CallFrom("1");
    call.flags = value;
    calls.push_back(call);
  }
  AddCalls(calls);
  LoadManifest();
  const std::vector<std::string> answer = Column(call_keys::kType);
  ASSERT_EQ(answer.size(), std::size(types));
  for (size_t i = 0; i < answer.size(); ++i) EXPECT_EQ(answer[i], "\"" + std::string(types[i]) + "\"") << i;
}

TEST_F(CallHistoryTest, DurationsAndDatesReadAsNumbers) {
  struct Case {
    SqlText duration, date;
    const char* durationText;
    const char* dateText;
  };
  // Dates count from 1970, and values without a leading number read as 0. Hours do not roll over
  // into days: 360000 seconds give 100:00:00. Fractions are cut off, so 59.9 stays 59. The date
  // 2208988800 lies above 2147483647, the limit of a signed 32-bit number.
  const Case cases[] = {
      {"3725", "0", "\"01:02:05\"", "\"1970-01-01 00:00:00\""},
      {"360000", "1400000000", "\"100:00:00\"", "\"2014-05-13 16:53:20\""},
      {kNull, kNull, "\"00:00:00\"", "\"1970-01-01 00:00:00\""},
      {"59.9", "1400000000.7", "\"00:00:59\"", "\"2014-05-13 16:53:20\""},
      {"abc", "abc", "\"00:00:00\"", "\"1970-01-01 00:00:00\""},
      {"90s", "2208988800", "\"00:01:30\"", "\"2040-01-01 00:00:00\""},
  };
  std::vector<CallHistoryRow> calls;
  for (const Case& c : cases) {
    CallHistoryRow call = CallFrom("1");
    call.duration = c.duration;
    call.date = c.date;
    calls.push_back(call);
  }
  AddCalls(calls);
  LoadManifest();
  const std::vector<std::string> durations = Column(call_keys::kDuration);
  const std::vector<std::string> dates = Column(call_keys::kDate);
  ASSERT_EQ(durations.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(durations[i], cases[i].durationText) << i;
    EXPECT_EQ(dates[i], cases[i].dateText) << i;
  }
}

TEST_F(CallHistoryTest, MissingNamesComeFromTheAddressBook) {
  AddAddressBook();
  // A logged name wins, while an empty one counts as missing. The address "555-1234" finds nobody,
  // although Bob's entry is written just like that and Alice has the same digits: the address is
  // not stripped of its dash, and the entry is not compared as written.
  AddCalls({CallFrom("5551234"), CallFrom("5551234", ""), CallFrom("5551234", "Kept"), CallFrom("5559999"),
            CallFrom("555-1234"), CallFrom("5550000"), CallFrom("0000"), CallFrom(kNull)});
  LoadManifest();
  const std::vector<std::string> expected = {"\"Alice\"", "\"Alice\"", "\"Kept\"", "\"Bob\"",
                                             "\"\"",      "\"\"",      "\"\"",     "\"\""};
  EXPECT_EQ(Column(call_keys::kName), expected);
}

TEST_F(CallHistoryTest, WithoutAnAddressBookNamesStayAsLogged) {
  // SetContact is never called on this one, so it has to manage without a Contact.
  CallHistory alone;
  AddCalls({CallFrom("5551234"), CallFrom("5551234", "Kept")});
  LoadManifest();
  plist_t answer = alone.GetData(&mbdb, 0);
  EXPECT_EQ(PlistText(plist_dict_get_item(plist_array_get_item(answer, 0), call_keys::kName)), "\"\"");
  EXPECT_EQ(PlistText(plist_dict_get_item(plist_array_get_item(answer, 1), call_keys::kName)), "\"Kept\"");
  plist_free(answer);
}

TEST_F(CallHistoryTest, SecondAnswerComesFromTheCache) {
  AddAddressBook();
  AddCalls({CallFrom("5551234"), CallFrom("0000", "Kept")});
  LoadManifest();
  const std::string first = Answer();
  // Two null answers would also be equal, so the first one must hold calls.
  ASSERT_NE(first, "null");
  ASSERT_EQ(std::remove(stored.c_str()), 0);
  ASSERT_EQ(std::remove(addressBook.c_str()), 0);
  // Neither database exists any more, so the calls and their names come from memory. The type 6
  // shows that the argument does not change the answer.
  EXPECT_EQ(Answer(6), first);
}

TEST_F(CallHistoryTest, NoCallsGiveNullAndAreLookedForAgain) {
  struct Case {
    const char* what;
    std::string bytes;  // empty: the file is missing on disk
  };
  const Case cases[] = {
      {"missing on disk", ""},
      {"no call", CallHistoryBytes({})},
      {"not SQLite", "This is not a database, only text that fills more than the header."},
      {"no call table", testsupport::SqliteBytes("CREATE TABLE calls (address TEXT);")},
      {"call without network_code",
       testsupport::SqliteBytes("CREATE TABLE call (ROWID INTEGER PRIMARY KEY, address TEXT, date INTEGER, "
                                "duration INTEGER, flags INTEGER, name TEXT, country_code TEXT);"
                                "INSERT INTO call (address) VALUES ('1');")},
  };
  for (const Case& c : cases) {
    // Every case gets its own backup and its own CallHistory, so nothing kept from one can help
    // the next.
    testsupport::TempDir backupDir;
    testsupport::BackupWriter backup(backupDir.path());
    const std::string path = backup.AddFile(testsupport::domains::kWireless, testsupport::kCallHistoryPath, c.bytes);
    // AddFile has put the entry into the backup; deleting the file leaves a manifest that names a
    // missing file.
    if (c.bytes.empty()) std::remove(path.c_str());
    backup.WriteManifest();
    Mbdb manifest;
    ASSERT_TRUE(manifest.Load(backup.folder()));
    CallHistory fresh;
    EXPECT_EQ(fresh.GetData(&manifest, 0), nullptr) << c.what;

    // A good database takes the same place and the same object is asked again. One call in the
    // answer proves that the null before was not kept.
    testsupport::WriteFile(path, CallHistoryBytes({CallFrom("1")}));
    plist_t answer = fresh.GetData(&manifest, 0);
    EXPECT_EQ(plist_array_get_size(answer), 1u) << c.what;
    plist_free(answer);
  }
}

TEST_F(CallHistoryTest, NoDatabaseInTheManifestGivesNull) {
  AddAddressBook();
  LoadManifest();
  // The backup holds an address book but no call database, so there are no calls to put names on.
  // Asking twice shows that the result stays null.
  EXPECT_EQ(callHistory.GetData(&mbdb, 0), nullptr);
  EXPECT_EQ(callHistory.GetData(&mbdb, 0), nullptr);
}

TEST_F(CallHistoryTest, QueryFailingMidwayKeepsTheCallsWithoutNames) {
  AddAddressBook();
  std::vector<CallHistoryRow> calls;
  const size_t kCount = 300;
  // 299 calls without a name and the marked one make 300. The marker lets DamagePageHolding find
  // the page to spoil.
  for (size_t i = 1; i < kCount; ++i) calls.push_back(CallFrom("5551234"));
  calls.push_back(CallFrom("5551234", "LAST-CALL-NAME"));
  const std::string bytes = testsupport::SqliteBytes("PRAGMA page_size=512;" + testsupport::CallHistoryScript(calls));
  AddCalls(testsupport::DamagePageHolding(bytes, "LAST-CALL-NAME"));
  LoadManifest();

  const std::vector<std::string> names = Column(call_keys::kName);
  EXPECT_GT(names.size(), 0u);
  EXPECT_LT(names.size(), kCount);
  // Alice has this number, yet the names stay empty: after a query that breaks off, no names are
  // looked up.
  for (const std::string& name : names) EXPECT_EQ(name, "\"\"");
  EXPECT_EQ(Column(call_keys::kName), names) << "the calls read so far are the cache";
}

TEST_F(CallHistoryTest, BadTextsReadWhatTheyCan) {
  AddAddressBook();
  // The literal is split because a hex escape takes in the hex digits that follow, and 5551234
  // would be read as part of \xFE. The name ends at its zero byte, and "Al" is enough to count as
  // a logged name.
  CallHistoryRow call = CallFrom("\xFF\xFE" "5551234", std::string("Al\0ice", 6));
  call.countryCode = "\xC3(";
  // Cut at the zero byte, the address is 5551234, which finds Alice.
  AddCalls({call, CallFrom(std::string("5551234\0" "99", 10))});
  LoadManifest();
  EXPECT_EQ(Column(call_keys::kName), (std::vector<std::string>{"\"Al\"", "\"Alice\""}));
  EXPECT_EQ(Column(call_keys::kAddress), (std::vector<std::string>{"\"\xFF\xFE" "5551234\"", "\"5551234\""}));
  EXPECT_EQ(Column(call_keys::kCountryCode)[0], "\"\xC3(\"");
}

TEST_F(CallHistoryTest, CallsAreTrackedUntilTheKindGoes) {
  AddCalls({CallFrom("1"), CallFrom("2"), CallFrom("3")});
  LoadManifest();
  const int32_t before = g_leakObjectCount;
  {
    CallHistory local;
    // The answer is freed at once, yet the count stays up by three: the call objects belong to the
    // CallHistory, not to the plist, and go when it is destroyed.
    plist_free(local.GetData(&mbdb, 0));
    EXPECT_EQ(g_leakObjectCount, before + 3);
  }
  EXPECT_EQ(g_leakObjectCount, before);
}

TEST_F(CallHistoryTest, ReadingLeavesTheBackupUnchanged) {
  AddAddressBook();
  AddCalls({CallFrom("5551234")});
  LoadManifest();
  // Taken after the manifest is written, so that only changes made by reading can show up.
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(writer.folder());
  EXPECT_NE(Answer(), "null");
  EXPECT_EQ(testsupport::SnapshotFolder(writer.folder()), before);
}

}  // namespace
