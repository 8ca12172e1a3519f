/*
 * Checks what Sms::GetData makes of the message database in a small backup built for each test.
 * Rows filled into an SmsDatabase become SQLite bytes, BackupWriter stores them under the phone's
 * domain and path, and Mbdb finds them again through the written manifest. The answer, a plist, is
 * turned into text and compared with text put together by the helpers at the top, so order and
 * missing keys count as well as values. Files have to be added before the manifest is written, and
 * the manifest loaded before the first read. Names come from the Contact that the fixture links to
 * its Sms.
 */
#include "kind/sms/sms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ib/answer_keys.h"
#include "kind/contact/contact.h"
#include "leak_tracker.h"
#include "testsupport/address_book_db.h"
#include "testsupport/backup_writer.h"
#include "testsupport/damaged_db.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/plist_text.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sms_db.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::AddressBookBytes;
using testsupport::AddressBookPerson;
using testsupport::AddressBookValue;
using testsupport::BackupWriter;
using testsupport::PlistText;
using testsupport::SmsDatabase;
using testsupport::SmsDbBytes;
using testsupport::SmsHandleRow;
using testsupport::SmsJoinRow;
using testsupport::SmsMessageRow;
namespace domains = testsupport::domains;

// Puts quotes around the text without escaping anything, so expected values must not hold quotes
// or backslashes themselves.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The text PlistText gives for one element of "message".
std::string Message(const std::string& country, const std::string& service, const std::string& text,
                    const std::string& date, const std::string& type) {
  // The type goes in without quotes because the answer holds it as a number, while the date is a
  // finished string.
  return "{\"country\": " + Quoted(country) + ", \"service\": " + Quoted(service) + ", \"text\": " + Quoted(text) +
         ", \"date\": " + Quoted(date) + ", \"type\": " + type + "}";
}

// The text of one conversation; "message" only when there are messages.
std::string Conversation(const std::string& id, const std::string& phone, const std::string& another,
                         const std::vector<std::string>& messages = {}) {
  // Like the type of a message, the id is a number and stays unquoted.
  std::string text = "{\"id\": " + id + ", \"phone\": " + Quoted(phone) + ", \"another\": " + Quoted(another);
  // A conversation without messages lacks the key altogether; an empty list here would make the
  // comparison fail.
  if (!messages.empty()) text += ", \"message\": " + testsupport::ListText(messages);
  return text + "}";
}

// With no conversations this gives the text of an empty list, which the failure cases below spell
// out as "[]".
std::string Answer(const std::vector<std::string>& conversations) { return testsupport::ListText(conversations); }

// Leaving out the last name stores NULL, not an empty string; such a person is expected to be
// named "Anna", with no blank after it.
AddressBookPerson Person(long long rowid, const char* first, testsupport::SqlText last = std::nullopt) {
  AddressBookPerson person;
  person.rowid = rowid;
  person.first = first;
  person.last = last;
  return person;
}

// Takes ownership: the plist is freed here, so a caller must neither use nor free it afterwards.
// Tests that look into the plist first do so before this call or free it themselves.
std::string Text(plist_t answer) {
  const std::string text = PlistText(answer);
  plist_free(answer);
  return text;
}

// One chat with one handle and the given messages of that handle.
SmsDatabase OneChat(const std::vector<SmsMessageRow>& messages) {
  // Row id 1 serves as chat and handle alike. The handle has the address twice, as "+15550001" and
  // as "5550001"; the second is the one expected as "phone".
  SmsDatabase database;
  database.chats = {{1, "5550001"}};
  database.handles = {{1, "+15550001", "us", "SMS", "5550001"}};
  database.chatHandles = {{"1", "1"}};
  // Taken by value because the handle is overwritten: whatever handleId the caller wrote, the
  // message ends up with handle 1 and gets a join row to chat 1.
  for (SmsMessageRow message : messages) {
    message.handleId = "1";
    database.messages.push_back(message);
    database.chatMessages.push_back({"1", std::to_string(message.rowid)});
  }
  return database;
}

// Gives each test its own temporary folder, backup and reader. Members are built in the order they
// are declared and destroyed in reverse, so `dir` must stay ahead of `writer`, which takes its
// path, and `contact` ahead of `sms`, which is handed its address.
class SmsTest : public testing::Test {
 protected:
  // The backup sits in a subfolder, which leaves room beside it for the further backups that some
  // tests write.
  SmsTest() : writer(dir.path() + "backup") { sms.SetContact(&contact); }

  // Has to run before Load(), which writes the manifest that lists the file.
  void AddMessages(const SmsDatabase& database) {
    writer.AddFile(domains::kHome, testsupport::kSmsPath, SmsDbBytes(database));
  }

  // The values refer to their person by row id, given as text: {"4", ...} belongs to Person(4,
  // ...).
  void AddAddressBook(const std::vector<AddressBookPerson>& persons, const std::vector<AddressBookValue>& values) {
    writer.AddFile(domains::kHome, testsupport::kAddressBookPath, AddressBookBytes(persons, values));
  }

  // Call it once the files are added. It returns void because ASSERT_TRUE can only be used in such
  // a function.
  void Load() {
    writer.WriteManifest();
    ASSERT_TRUE(mbdb.Load(writer.folder()));
  }

  // Reads anew on each call and frees the answer, so a test may call it again after changing the
  // stored database.
  std::string Read() { return Text(sms.GetData(&mbdb, 0)); }

  // Pins the time zone, so that date 0 reads as 2001-01-01 00:00:00 on whatever machine the tests
  // run.
  testsupport::ScopedTimeZone utc{"UTC"};
  testsupport::TempDir dir;
  BackupWriter writer;
  Mbdb mbdb;
  Contact contact;
  Sms sms;
};

// Chat 3 has no handle, so it is answered with an empty phone and no "message" key, although its
// own row holds a number: the phone comes from the handle, not from the chat.
TEST_F(SmsTest, AnswersEveryConversationWithItsMessages) {
  SmsDatabase database;
  database.chats = {{1, "+15550001"}, {2, "bob@example.com"}, {3, "+15550003"}};
  database.handles = {{1, "+15550001", "us", "SMS", "5550001"},
                      {2, "bob@example.com", "us", "iMessage", "bob@example.com"}};
  // Chat 9 has no chat row: its messages are not answered.
  database.chatHandles = {{"1", "1"}, {"2", "2"}, {"9", "2"}};
  // Dates count seconds from 2001-01-01 UTC: 400000000 is 2013-09-04 15:06:40, and 400000060 is
  // one minute later. "Ping" belongs to handle 2, which chats 2 and 9 share, and must show up
  // under chat 2 alone.
  database.messages = {
      {1, "Hi Anna", "1", "400000000", "1"}, {2, "Hi back", "1", "400000060", "0"}, {3, "Ping", "2", "400000120", "0"}};
  database.chatMessages = {{"1", "1"}, {"1", "2"}, {"2", "3"}};
  AddMessages(database);
  // Stored with a dash, yet found for the handle's "5550001", since the address book drops the
  // dashes of such numbers.
  AddAddressBook({Person(4, "Anna", "Smith")}, {{"4", "_$!<Mobile>!$_", "555-0001"}});
  Load();

  EXPECT_EQ(
      Read(),
      Answer({Conversation("1", "5550001", "Anna Smith",
                           {Message("us", "SMS", "Hi Anna", "2013-09-04 15:06:40", "1"),
                            Message("us", "SMS", "Hi back", "2013-09-04 15:07:40", "0")}),
              Conversation("2", "bob@example.com", "", {Message("us", "iMessage", "Ping", "2013-09-04 15:08:40", "0")}),
              Conversation("3", "", "")}));
}

// Three handles, three outcomes: "555-0001" finds nobody although person 7 has that very number,
// "5550002" finds a person, and the mail address has no entry to match.
TEST_F(SmsTest, NamesComeFromTheAddressBook) {
  SmsDatabase database;
  // These chat texts appear nowhere in the expected answer, which shows that they serve neither as
  // phone nor as name.
  database.chats = {{1, "a"}, {2, "b"}, {3, "c"}};
  database.handles = {{1, "+15550001", "us", "SMS", "555-0001"},
                      {2, "+15550002", "us", "SMS", "5550002"},
                      {3, "carl@example.com", "us", "iMessage", "carl@example.com"}};
  database.chatHandles = {{"1", "1"}, {"2", "2"}, {"3", "3"}};
  database.messages = {{1, "one", "1", "0", "0"}, {2, "two", "2", "0", "0"}, {3, "three", "3", "0", "1"}};
  AddMessages(database);
  // The address book keeps numbers of digits and dashes without the dashes,
  // so a phone written with dashes finds nobody; of two persons with one
  // number the lower id names it.
  AddAddressBook({Person(7, "Zed", "Late"), Person(3, "Amy", "Early")},
                 {{"7", "_$!<Mobile>!$_", "555-0002"}, {"3", "iPhone", "555-0002"}, {"7", "_$!<Home>!$_", "555-0001"}});
  Load();

  const std::string date = "2001-01-01 00:00:00";
  EXPECT_EQ(Read(),
            Answer({Conversation("1", "555-0001", "", {Message("us", "SMS", "one", date, "0")}),
                    Conversation("2", "5550002", "Amy Early", {Message("us", "SMS", "two", date, "0")}),
                    Conversation("3", "carl@example.com", "", {Message("us", "iMessage", "three", date, "1")})}));
}

// Covers both ways to have no names: an Sms that was never given a Contact, and a linked one whose
// backup holds no address book. Both must give the same answer, with the messages intact.
TEST_F(SmsTest, WithoutAnAddressBookNobodyIsNamed) {
  AddMessages(OneChat({{1, "hello", "1", "0", "0"}}));
  // This person matches the handle's number, so a name would appear if the unlinked reader looked
  // for one.
  AddAddressBook({Person(1, "Anna")}, {{"1", "iPhone", "5550001"}});
  Load();
  const std::string expected =
      Answer({Conversation("1", "5550001", "", {Message("us", "SMS", "hello", "2001-01-01 00:00:00", "0")})});

  Sms unlinked;
  EXPECT_EQ(Text(unlinked.GetData(&mbdb, 0)), expected);

  // A second backup is needed because the fixture's manifest already lists an address book.
  Mbdb withoutAddressBook;
  BackupWriter other(dir.path() + "other");
  other.AddFile(domains::kHome, testsupport::kSmsPath, SmsDbBytes(OneChat({{1, "hello", "1", "0", "0"}})));
  other.WriteManifest();
  ASSERT_TRUE(withoutAddressBook.Load(other.folder()));
  Contact emptyContact;
  Sms linked;
  linked.SetContact(&emptyContact);
  EXPECT_EQ(Text(linked.GetData(&withoutAddressBook, 0)), expected);
}

// The statement has no ordering: the rows come as the real indexes lead the
// engine, by chat and handle (chat_handle_join's unique index), then by date
// (message_idx_handle), whatever the order of the row ids.
TEST_F(SmsTest, MessagesComeInTheOrderOfTheRealIndexes) {
  // The letters give the expected order. By chat and handle the join rows run (5,3), (5,4), (6,3),
  // so handle 3 brings a and b (dates 100 and 200) before handle 4 brings c and d (100 and 300).
  // Sorting by date alone would put c before b, and sorting by row id would start with d.
  SmsDatabase database;
  database.chats = {{5, "group"}, {6, "+15550003"}};
  database.handles = {{3, "+15550003", "us", "SMS", "5550003"}, {4, "+15550004", "us", "SMS", "5550004"}};
  database.chatHandles = {{"5", "4"}, {"6", "3"}, {"5", "3"}};
  database.messages = {
      {10, "d", "4", "300", "0"}, {11, "b", "3", "200", "0"}, {12, "c", "4", "100", "0"}, {13, "a", "3", "100", "0"}};
  // Each message is joined to chat 5 here, yet chat 6 is expected to list a and b too: messages
  // reach a chat through its handles, not through these rows.
  database.chatMessages = {{"5", "10"}, {"5", "11"}, {"5", "12"}, {"5", "13"}};
  AddMessages(database);
  Load();

  const auto message = [](const char* text, const char* date) { return Message("us", "SMS", text, date, "0"); };
  // A handle that is in two chats brings its messages into both.
  EXPECT_EQ(Read(), Answer({Conversation("5", "5550003", "",
                                         {message("a", "2001-01-01 00:01:40"), message("b", "2001-01-01 00:03:20"),
                                          message("c", "2001-01-01 00:01:40"), message("d", "2001-01-01 00:05:00")}),
                            Conversation("6", "5550003", "",
                                         {message("a", "2001-01-01 00:01:40"), message("b", "2001-01-01 00:03:20")})}));
}

// NULL and the empty string must read alike: as empty text, an empty country, date 0 and type 0.
// Messages 1 and 2 therefore come out identical, and the expected list holds the same entry twice.
TEST_F(SmsTest, NullAndEmptyColumns) {
  SmsDatabase database;
  database.chats = {{1, std::nullopt}};
  // The first handles give no address, so the phone comes from the third;
  // the fourth's comes too late.
  database.handles = {{1, "a", std::nullopt, "SMS", std::nullopt},
                      {2, "b", "", "SMS", ""},
                      {3, "c", "de", "SMS", "0171"},
                      {4, "d", "de", "SMS", "0999"}};
  database.chatHandles = {{"1", "1"}, {"1", "2"}, {"1", "3"}, {"1", "4"}};
  database.messages = {{1, std::nullopt, "1", std::nullopt, std::nullopt},
                       {2, "", "2", "", ""},
                       {3, "x", "3", "1", "1"},
                       {4, "y", "4", "2", "0"}};
  AddMessages(database);
  Load();

  const std::string zero = "2001-01-01 00:00:00";
  EXPECT_EQ(Read(), Answer({Conversation("1", "0171", "",
                                         {Message("", "SMS", "", zero, "0"), Message("", "SMS", "", zero, "0"),
                                          Message("de", "SMS", "x", "2001-01-01 00:00:01", "1"),
                                          Message("de", "SMS", "y", "2001-01-01 00:00:02", "0")})}));
}

// Texts come as far as SQLite hands them over, bytes as stored; numbers
// read as atoi reads them (leading digits, else 0), dates 64 bits wide.
TEST_F(SmsTest, ReadsWhatItCanOfBadValues) {
  // The first three fields are what the database stores, the last three what the answer must show
  // for them.
  struct Case {
    testsupport::SqlText text, date, isFromMe;
    std::string expectedText, expectedDate, expectedType;
  };
  // The explicit length 12 keeps the bytes after the NUL in the stored text; without it the string
  // would end at "before" and test nothing. Type -1 widens to an unsigned 64-bit number,
  // 18446744073709551615. The dates 2208988800 and -3000000000 do not fit in 32 signed bits, and
  // 2147483647 no longer does once the seconds from 1970 to 2001 are added. Fractions are cut off:
  // 1500.75 is 1500 seconds, or 00:25:00.
  const std::vector<Case> cases = {
      {std::string("bad \xFF\xFE utf-8"), "0", "0", "bad \xFF\xFE utf-8", "2001-01-01 00:00:00", "0"},
      {std::string("before\0after", 12), "0", "0", "before", "2001-01-01 00:00:00", "0"},
      {"t", "12abc", "yes", "t", "2001-01-01 00:00:12", "0"},
      {"t", "abc", "7", "t", "2001-01-01 00:00:00", "7"},
      {"t", "-86400", "-1", "t", "2000-12-31 00:00:00", "18446744073709551615"},
      {"t", "1500.75", "1.9", "t", "2001-01-01 00:25:00", "1"},
      {"t", "2147483647", "0", "t", "2069-01-19 03:14:07", "0"},
      {"t", "2208988800", "0", "t", "2071-01-01 00:00:00", "0"},
      {"t", "-3000000000.5", "0", "t", "1905-12-08 18:40:00", "0"},
  };
  SmsDatabase database;
  std::vector<std::string> expected;
  // Each case gets a chat, handle and message of its own under one id, so a wrong value shows in
  // its own conversation. Ids start at 1, which leaves 0 free for the bad join row below.
  for (size_t i = 0; i < cases.size(); ++i) {
    const int64_t id = static_cast<int64_t>(i) + 1;
    const std::string key = std::to_string(id);
    database.chats.push_back({id, key});
    database.handles.push_back({id, key, "us", "SMS", key});
    database.chatHandles.push_back({key, key});
    database.messages.push_back({id, cases[i].text, key, cases[i].date, cases[i].isFromMe});
    expected.push_back(Conversation(
        key, key, "", {Message("us", "SMS", cases[i].expectedText, cases[i].expectedDate, cases[i].expectedType)}));
  }
  // A join row whose chat id is not a number reads as chat 0, which is not there.
  database.chatHandles.push_back({"x", "1"});
  AddMessages(database);
  Load();

  EXPECT_EQ(Read(), Answer(expected));
}

// Also shows that the second argument, 0 or 1, makes no difference to this answer.
TEST_F(SmsTest, ReadsTheDatabaseAfreshOnEveryCall) {
  AddMessages(OneChat({{1, "first", "1", "0", "1"}}));
  Load();

  plist_t first = sms.GetData(&mbdb, 0);
  plist_t second = sms.GetData(&mbdb, 1);
  // The pointers are compared while both plists are alive; the next line frees them.
  EXPECT_NE(first, second);
  EXPECT_EQ(Text(first), Text(second));

  // The phone's next backup: chat 1 is gone, chat 2 is new.
  SmsDatabase renewed;
  renewed.chats = {{2, "+15550002"}};
  renewed.handles = {{1, "+15550002", "us", "SMS", "5550002"}};
  renewed.chatHandles = {{"2", "1"}};
  renewed.messages = {{1, "second", "1", "60", "0"}};
  // Overwrites the stored file in place. The manifest is neither rewritten nor loaded again, so
  // the same Mbdb now leads to the new contents, and chat 1 would reappear if anything of the
  // earlier reads were kept.
  testsupport::WriteFile(writer.StoredPath(domains::kHome, testsupport::kSmsPath), SmsDbBytes(renewed));

  EXPECT_EQ(Read(),
            Answer({Conversation("2", "5550002", "", {Message("us", "SMS", "second", "2001-01-01 00:01:00", "0")})}));
}

TEST_F(SmsTest, ReleasesTheChatsOfEveryRead) {
  SmsDatabase database = OneChat({{1, "m", "1", "0", "0"}});
  // A row id past 32 bits reads as an id another chat may hold already.
  database.chats.push_back({4294967297, "wide"});
  database.chats.push_back({2, "two"});
  AddMessages(database);
  Load();

  // Taken after loading, so that just the objects made by the reads below are counted.
  const int32_t before = g_leakObjectCount;
  {
    Sms reader;
    for (int read = 0; read < 3; ++read) {
      plist_t answer = reader.GetData(&mbdb, 0);
      // After each read there must be one tracked object per conversation answered. A second or
      // third read that kept the chats of the one before would exceed that.
      EXPECT_EQ(g_leakObjectCount - before, static_cast<int32_t>(plist_array_get_size(answer)));
      plist_free(answer);
    }
  }
  // The chats of the last read live as long as the reader, so the count is back only after the
  // inner block ends.
  EXPECT_EQ(g_leakObjectCount, before);
}

// A failure never shows as a null answer: the result is an empty list, or the conversations as far
// as they were read.
TEST_F(SmsTest, FailuresAnswerWhatCouldBeRead) {
  // Stored under another file name in the first case: a readable database is of no use when the
  // manifest does not list it under the expected path.
  const std::string good = SmsDbBytes(OneChat({{1, "m", "1", "0", "0"}}));
  // Chats, handles and joins are there, but message lacks is_from_me.
  const std::string lackingColumn = testsupport::SqliteBytes(
      "CREATE TABLE chat (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT NULL);"
      "CREATE TABLE handle (ROWID INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, id TEXT NOT NULL, country TEXT,"
      " service TEXT NOT NULL, uncanonicalized_id TEXT);"
      "CREATE TABLE chat_handle_join (chat_id INTEGER, handle_id INTEGER, UNIQUE(chat_id, handle_id));"
      "CREATE TABLE message (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT NULL, text TEXT,"
      " handle_id INTEGER DEFAULT 0, date INTEGER);"
      "INSERT INTO chat VALUES (1, 'c1'), (2, 'c2');"
      "INSERT INTO handle VALUES (1, '+15550001', 'us', 'SMS', '5550001');"
      "INSERT INTO chat_handle_join VALUES (1, 1);"
      "INSERT INTO message VALUES (1, 'm1', 'lost', 1, 0);");
  // The message database of iOS 5 and before, without chats or handles.
  const std::string beforeChats = testsupport::SqliteBytes(
      "CREATE TABLE message (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, address TEXT, date INTEGER, text TEXT,"
      " flags INTEGER);"
      "INSERT INTO message VALUES (1, '5550001', 0, 'old', 2);");

  struct Case {
    const char* name;
    // Fills the backup before its manifest is written; the loop below does the rest alike for each
    // case.
    std::function<void(BackupWriter&)> setUp;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"not in the manifest", [&](BackupWriter& w) { w.AddFile(domains::kHome, "Library/SMS/sms2.db", good); }, "[]"},
      {"missing on disk",
       [](BackupWriter& w) {
         // Adds an entry to the manifest without storing a file for it.
         testsupport::ManifestRecord record;
         record.domain = domains::kHome;
         record.path = testsupport::kSmsPath;
         w.AddRecord(record);
       },
       "[]"},
      {"not a database",
       [](BackupWriter& w) { w.AddFile(domains::kHome, testsupport::kSmsPath, std::string(4096, 'x')); }, "[]"},
      {"an empty file", [](BackupWriter& w) { w.AddFile(domains::kHome, testsupport::kSmsPath, ""); }, "[]"},
      {"no chat table", [&](BackupWriter& w) { w.AddFile(domains::kHome, testsupport::kSmsPath, beforeChats); },
       "[]"},
      {"a message table lacking a column",
       [&](BackupWriter& w) { w.AddFile(domains::kHome, testsupport::kSmsPath, lackingColumn); },
       Answer({Conversation("1", "", ""), Conversation("2", "", "")})},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The case name doubles as folder name, so the names must differ from each other.
    BackupWriter backup(dir.path() + testCase.name);
    testCase.setUp(backup);
    backup.WriteManifest();
    Mbdb manifest;
    ASSERT_TRUE(manifest.Load(backup.folder()));
    // A new reader per case, so that no chats of an earlier case can slip into the answer.
    Sms reader;
    plist_t answer = reader.GetData(&manifest, 0);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Text(answer), testCase.expected);
  }
}

// A damaged page ends the message statement; the messages read before it
// stay in the answer.
TEST_F(SmsTest, KeepsTheMessagesReadBeforeADamagedPage) {
  // With more than 200 characters each, the messages take up far more than one database page, so
  // whole pages of them lie before the damaged one.
  const int kCount = 400;
  std::vector<SmsMessageRow> messages;
  for (int i = 1; i <= kCount; ++i) {
    char text[32];
    snprintf(text, sizeof text, "message %04d ", i);
    // The date equals the row id, so the order by date is also the order of the numbers in the
    // texts, which the loop at the end relies on.
    messages.push_back({i, text + std::string(200, '.'), "1", std::to_string(i), "0"});
  }
  writer.AddFile(domains::kHome, testsupport::kSmsPath,
                 testsupport::DamagePageHolding(SmsDbBytes(OneChat(messages)), "message 0300 "));
  Load();
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(writer.folder());

  plist_t answer = sms.GetData(&mbdb, 0);
  ASSERT_EQ(plist_array_get_size(answer), 1u);
  plist_t kept = plist_dict_get_item(plist_array_get_item(answer, 0), chat_keys::kMessage);
  ASSERT_NE(kept, nullptr);
  // The exact count depends on how the rows fall into pages. At least one message must survive,
  // and fewer than 300, since number 300 is on the damaged page.
  const uint32_t count = plist_array_get_size(kept);
  EXPECT_GT(count, 0u);
  EXPECT_LT(count, 300u);
  for (uint32_t i = 0; i < count; ++i) {
    char* text = nullptr;
    // Hands out a copy that has to be freed here, while the items it is read from still belong to
    // `answer`.
    plist_get_string_val(plist_dict_get_item(plist_array_get_item(kept, i), message_keys::kText), &text);
    char prefix[32];
    // Message numbers start at 1 and the index at 0. The compared prefix has 13 characters:
    // "message ", four digits and a blank.
    snprintf(prefix, sizeof prefix, "message %04u ", i + 1);
    EXPECT_EQ(std::string(text).substr(0, 13), prefix);
    free(text);
  }
  plist_free(answer);
  EXPECT_EQ(testsupport::SnapshotFolder(writer.folder()), before);
}

// The database is in WAL mode, as on the phone: an ordinary open would
// leave "-wal" and "-shm" files beside it. Once the manifest lists the
// database's log, the newest message, which lives only there, is read as
// well, from a private copy that goes away afterwards.
TEST_F(SmsTest, ReadingLeavesTheBackupUntouched) {
  testsupport::TempDir temporary;
  // Sends temporary files to a folder of the test's own, where a copy left behind would show.
  // Declared after `temporary`, so the variable is restored before the folder goes.
  const testsupport::ScopedEnvironment temporaryFolder("TMPDIR", temporary.path().c_str());
  const testsupport::DatabaseWithLog stored = testsupport::WithChangesOnlyInLog(
      SmsDbBytes(OneChat({{1, "m", "1", "0", "0"}})),
      "INSERT INTO message (ROWID, guid, text, handle_id, service, date, is_from_me)"
      " VALUES (2, 'message-2', 'newest', 1, 'SMS', 60, 0);"
      "INSERT INTO chat_message_join (chat_id, message_id) VALUES (1, 2);");
  writer.AddFile(domains::kHome, testsupport::kSmsPath, stored.database);
  const std::string logPath = std::string(testsupport::kSmsPath) + "-wal";
  // The log is on disk from the start in both cases; what changes between them is whether the
  // manifest lists it.
  testsupport::WriteFile(writer.StoredPath(domains::kHome, logPath), stored.log);
  AddAddressBook({Person(1, "Anna")}, {{"1", "iPhone", "5550001"}});

  const std::string first = Message("us", "SMS", "m", "2001-01-01 00:00:00", "0");
  const std::string newest = Message("us", "SMS", "newest", "2001-01-01 00:01:00", "0");
  struct Case {
    bool logListed;
    std::string answer;
  };
  // The order matters: the record for the log is added to the shared writer and stays there, so
  // the case without it has to come first.
  const Case cases[] = {
      {false, Answer({Conversation("1", "5550001", "Anna", {first})})},
      {true, Answer({Conversation("1", "5550001", "Anna", {first, newest})})},
  };
  for (const Case& c : cases) {
    if (c.logListed) {
      testsupport::ManifestRecord log;
      log.domain = domains::kHome;
      log.path = logPath;
      writer.AddRecord(log);
    }
    writer.WriteManifest();
    Mbdb manifest;
    ASSERT_TRUE(manifest.Load(writer.folder()));
    // Taken after the manifest is written, since that changes the folder too; from here on nothing
    // but the read could.
    const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(writer.folder());

    EXPECT_EQ(Text(sms.GetData(&manifest, 0)), c.answer) << "log listed: " << c.logListed;
    EXPECT_EQ(testsupport::SnapshotFolder(writer.folder()), before) << "log listed: " << c.logListed;
    EXPECT_TRUE(testsupport::SnapshotFolder(temporary.path()).empty()) << "log listed: " << c.logListed;
  }
}

}  // namespace
