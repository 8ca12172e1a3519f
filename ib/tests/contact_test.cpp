/*
 * Runs a Contact over small backups built in a temporary folder and compares its answers, as text,
 * with what the address book rows should give. The usual order is to add an address book, call
 * LoadManifest and then ask through Answer, Field or FindNameByNumber, since the manifest must
 * list the file before it is loaded. GetData and FindNameByNumber share the persons cached in the
 * Contact, so several tests delete or replace the stored file between calls to see where an answer
 * came from. Other tests feed damaged databases, odd bytes and ids wider than 32 bits, and check
 * which persons and values survive.
 */
#include "kind/contact/contact.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ib/answer_keys.h"
#include "leak_tracker.h"
#include "testsupport/address_book_db.h"
#include "testsupport/backup_writer.h"
#include "testsupport/damaged_db.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/plist_text.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::AddressBookBytes;
using testsupport::AddressBookPerson;
using testsupport::AddressBookValue;
using testsupport::PlistText;
using testsupport::SqlText;

// An SQL NULL, as opposed to an empty string. A column can hold either, and in names, labels and
// creation dates both must lead to the same answer.
const SqlText kNull = std::nullopt;

// A person with only a first name (none for null).
AddressBookPerson Named(long long rowid, const char* first) {
  AddressBookPerson person;
  person.rowid = rowid;
  if (first != nullptr) person.first = first;
  return person;
}

// Holds one backup, one manifest and one Contact per test. The member order matters: dir stands
// before writer because the constructor builds writer from dir.path(), and C++ initialises members
// in the order they are declared.
class ContactTest : public testing::Test {
 protected:
  ContactTest() : writer(dir.path() + "backup") {}

  void AddAddressBook(const std::string& bytes) {
    // The path is kept so that a test can delete the stored file and see whether the Contact still
    // answers.
    stored = writer.AddFile(testsupport::domains::kHome, testsupport::kAddressBookPath, bytes);
  }
  void AddAddressBook(const std::vector<AddressBookPerson>& persons, const std::vector<AddressBookValue>& values) {
    AddAddressBook(AddressBookBytes(persons, values));
  }

  // Call this after the last file was added, as the loaded manifest lists only what was written by
  // then. A failing ASSERT_TRUE leaves just this helper, not the test that called it.
  void LoadManifest() {
    writer.WriteManifest();
    ASSERT_TRUE(mbdb.Load(writer.folder()));
  }

  std::string Answer(int type = 0) {
    // The tree belongs to the caller, so its text is taken first and the tree freed before
    // returning.
    plist_t answer = contact.GetData(&mbdb, type);
    EXPECT_NE(answer, nullptr);
    const std::string text = PlistText(answer);
    plist_free(answer);
    return text;
  }

  // The text of one key of the index-th person of a fresh answer.
  std::string Field(size_t index, const char* key) {
    // The looked-up item is part of the answer, so its text must be taken before plist_free.
    // Persons come in id order: index 0 is the lowest id, not the first row added.
    plist_t answer = contact.GetData(&mbdb, 0);
    const std::string text = PlistText(plist_dict_get_item(plist_array_get_item(answer, index), key));
    plist_free(answer);
    return text;
  }

  // Fixes the zone, so that the date texts expected below do not depend on the machine running the
  // tests.
  testsupport::ScopedTimeZone utc{"UTC0"};
  testsupport::TempDir dir;
  testsupport::BackupWriter writer;
  Mbdb mbdb;
  Contact contact;
  std::string stored;
};

// The rows go in as 7, 3, 5 and must come out as 3, 5, 7. Person 5 has no name and no values, yet
// still gets each key, with empty texts and an empty dictionary. The number 555-123-4567 loses its
// dashes, while +1 (555) 765-4321 contains other signs and stays whole.
TEST_F(ContactTest, AnswersEveryPersonInRecordIdOrderWithEveryKey) {
  AddressBookPerson john = Named(7, "John");
  john.middle = "Q";
  john.last = "Public";
  john.organization = "Acme";
  john.department = "Sales";
  john.note = "Likes tea";
  john.birthday = "1980-05-02T12:00:00Z";
  john.jobTitle = "Boss";
  john.nickname = "JJ";
  // Seconds since 2001-01-01: 420000000 is 4861 days and 9600 seconds, which gives 2014-04-24
  // 02:40:00.
  john.creationDate = "420000000";
  AddressBookPerson ann = Named(3, "Ann");
  ann.last = "Lee";
  AddAddressBook({john, ann, Named(5, nullptr)},
                 {{"7", "_$!<Mobile>!$_", "555-123-4567"},
                  {"3", "iPhone", "+1 (555) 765-4321"},
                  {"7", "_$!<Home>!$_", "john@example.com", 4}});
  LoadManifest();

  EXPECT_EQ(Answer(),
            "[{\"id\": 3, \"name\": \"Ann Lee\", \"organization\": \"\", \"department\": \"\", \"note\": \"\", "
            "\"birthday\": \"\", \"jobTitle\": \"\", \"nickName\": \"\", \"creationDate\": \"\", "
            "\"properties\": {\"iPhone\": \"+1 (555) 765-4321\"}}, "
            "{\"id\": 5, \"name\": \"\", \"organization\": \"\", \"department\": \"\", \"note\": \"\", "
            "\"birthday\": \"\", \"jobTitle\": \"\", \"nickName\": \"\", \"creationDate\": \"\", "
            "\"properties\": {}}, "
            "{\"id\": 7, \"name\": \"John Q Public\", \"organization\": \"Acme\", \"department\": \"Sales\", "
            "\"note\": \"Likes tea\", \"birthday\": \"1980-05-02T12:00:00Z\", \"jobTitle\": \"Boss\", "
            "\"nickName\": \"JJ\", \"creationDate\": \"2014-04-24 02:40:00\", "
            "\"properties\": {\"Mobile\": \"5551234567\", \"Home\": \"john@example.com\"}}]");
}

// Null, empty and blank parts add nothing, not even a separator: "Mary Ann", "" and "Lee" give
// "Mary Ann Lee" with the inner blank kept, and "  Anna " is trimmed to "Anna".
TEST_F(ContactTest, JoinsNameWordsWithSingleBlanks) {
  struct Case {
    SqlText first, middle, last;
    const char* name;
  };
  const Case cases[] = {
      {"John", kNull, "Smith", "\"John Smith\""},   {"Mary Ann", "", "Lee", "\"Mary Ann Lee\""},
      {"  Anna ", kNull, kNull, "\"Anna\""},       {kNull, kNull, "Solo", "\"Solo\""},
      {"A", "B", "C", "\"A B C\""},                {kNull, kNull, kNull, "\"\""},
      {"", " ", "", "\"\""},
  };
  std::vector<AddressBookPerson> persons;
  for (const Case& c : cases) {
    // No rowid is set, so the check by index below relies on the ids rising in the order of
    // insertion.
    AddressBookPerson person;
    person.first = c.first;
    person.middle = c.middle;
    person.last = c.last;
    persons.push_back(person);
  }
  AddAddressBook(persons, {});
  LoadManifest();
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Field(i, contact_keys::kName), cases[i].name) << i;
}

// A label is the text inside the first pair of markers, and what stands around it is dropped:
// "a_$!<b>!$_c_$!<d>!$_" gives "b". Without a closing marker the rest after the opening one
// counts. Dashes go only when the value has nothing but digits and dashes, so "1-23-4" becomes
// "1234" and "---" becomes empty, but one plus sign, blank or bracket keeps the value as it is.
TEST_F(ContactTest, UnwrapsLabelsAndDropsDashesOfNumbers) {
  struct Case {
    SqlText label, value;
    const char* properties;
  };
  const Case cases[] = {
      {"_$!<Home>!$_", "1", "{\"Home\": \"1\"}"},
      {"iPhone", "1", "{\"iPhone\": \"1\"}"},
      {"x_$!<Work>!$_y", "1", "{\"Work\": \"1\"}"},
      {"_$!<Other", "1", "{\"Other\": \"1\"}"},
      {"a_$!<b>!$_c_$!<d>!$_", "1", "{\"b\": \"1\"}"},
      {kNull, "1", "{\"Other\": \"1\"}"},
      {"", "1", "{\"Other\": \"1\"}"},
      {"_$!<>!$_", "1", "{\"Other\": \"1\"}"},
      {"Mobile", "1-23-4", "{\"Mobile\": \"1234\"}"},
      {"Mobile", "---", "{\"Mobile\": \"\"}"},
      {"Mobile", "+1-555-0100", "{\"Mobile\": \"+1-555-0100\"}"},
      {"Mobile", "555 01-00", "{\"Mobile\": \"555 01-00\"}"},
      {"Mobile", "(555)01-00", "{\"Mobile\": \"(555)01-00\"}"},
      {"Mobile", kNull, "{\"Mobile\": \"\"}"},
      {"Mobile", "", "{\"Mobile\": \"\"}"},
  };
  std::vector<AddressBookPerson> persons;
  std::vector<AddressBookValue> values;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Case i belongs to person i + 1, and ids start at 1, so the answer holds it at index i again.
    persons.push_back(Named(static_cast<long long>(i + 1), "P"));
    values.push_back({std::to_string(i + 1), cases[i].label, cases[i].value});
  }
  AddAddressBook(persons, values);
  LoadManifest();
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Field(i, contact_keys::kProperties), cases[i].properties) << i;
}

// The dictionary keeps one value per key: repeated and empty labels are
// numbered so that no value is lost, while the person keeps its pairs.
TEST_F(ContactTest, RepeatedAndEmptyLabelsKeepEveryValue) {
  AddAddressBook({Named(1, "A"), Named(2, "B")},
                 {{"1", "_$!<Mobile>!$_", "a"},
                  {"1", "_$!<Mobile>!$_", "b"},
                  {"1", "Mobile 2", "c"},
                  {"2", "_$!<Mobile>!$_", "h"},
                  {"1", "_$!<Mobile>!$_", "d"},
                  {"1", kNull, "e"},
                  {"1", "", "f"},
                  {"1", "_$!<Other>!$_", "g"}});
  LoadManifest();
  // The second "Mobile" takes "Mobile 2", so the label that is really "Mobile 2" finds its key
  // used and becomes "Mobile 2 2". The next "Mobile" skips the used number and gets "Mobile 3".
  // Null and empty labels share the name "Other", and the real "Other" that follows them is
  // numbered third.
  const std::string expected =
      "{\"Mobile\": \"a\", \"Mobile 2\": \"b\", \"Mobile 2 2\": \"c\", \"Mobile 3\": \"d\", \"Other\": \"e\", "
      "\"Other 2\": \"f\", \"Other 3\": \"g\"}";
  EXPECT_EQ(Field(0, contact_keys::kProperties), expected);
  EXPECT_EQ(Field(0, contact_keys::kProperties), expected) << "a second answer numbers the same way";
  EXPECT_EQ(Field(1, contact_keys::kProperties), "{\"Mobile\": \"h\"}");

  std::vector<Person::Property> pairs;
  // The persons are keyed by id, so at(1) is A. Its pairs show that markers are already removed
  // when a person is read, while "Other" for an empty label and the numbering appear only in the
  // answer.
  for (const Person::Property* property : contact.GetPersons().at(1)->properties) pairs.push_back(*property);
  const std::vector<Person::Property> raw = {{"Mobile", "a"}, {"Mobile", "b"}, {"Mobile 2", "c"}, {"Mobile", "d"},
                                             {"", "e"},       {"", "f"},       {"Other", "g"}};
  EXPECT_EQ(pairs, raw);
}

// Null and empty dates stay empty, but "0" is a real date, the start of 2001. A text is read as
// far as it is a number: "12.9" counts 12 seconds, "7abc" counts 7 and "abc" counts 0. The value
// 2208988800 no longer fits a signed 32-bit integer, and negative values reach back before 2001.
TEST_F(ContactTest, CreationDateIsSecondsSince2001AndBirthdayStaysAsStored) {
  struct Case {
    SqlText creationDate;
    const char* text;
  };
  const Case cases[] = {
      {kNull, "\"\""},
      {"", "\"\""},
      {"0", "\"2001-01-01 00:00:00\""},
      {"420000000", "\"2014-04-24 02:40:00\""},
      {"12.9", "\"2001-01-01 00:00:12\""},
      {"7abc", "\"2001-01-01 00:00:07\""},
      {"abc", "\"2001-01-01 00:00:00\""},
      {"2208988800", "\"2071-01-01 00:00:00\""},
      {"-3000000000", "\"1905-12-08 18:40:00\""},
  };
  std::vector<AddressBookPerson> persons;
  for (const Case& c : cases) {
    AddressBookPerson person;
    person.creationDate = c.creationDate;
    // Looks like a count of seconds, but a birthday must pass through without conversion.
    person.birthday = "-599616000";
    persons.push_back(person);
  }
  AddAddressBook(persons, {});
  LoadManifest();
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Field(i, contact_keys::kCreationDate), cases[i].text) << i;
    EXPECT_EQ(Field(i, contact_keys::kBirthday), "\"-599616000\"") << i;
  }
}

// Neither the value for the unknown id 9 nor the one with a null id may create a person or be
// found by a lookup. Only "3" has its owner.
TEST_F(ContactTest, ValuesWithoutTheirPersonAreIgnored) {
  AddAddressBook({Named(1, "A")}, {{"9", "Mobile", "1"}, {kNull, "Mobile", "2"}, {"1", "Home", "3"}});
  LoadManifest();
  EXPECT_EQ(Field(0, contact_keys::kProperties), "{\"Home\": \"3\"}");
  EXPECT_EQ(contact.GetPersons().size(), 1u);
  EXPECT_EQ(contact.FindNameByNumber(&mbdb, "1"), nullptr);
}

// Alice and Bob both hold 5551234 once the dashes are gone, and Alice wins with id 1 although
// Bob's row was added first. The searched text itself is compared as given: "555-1234", a trailing
// blank or other letter case finds nothing. For 777 the nameless person 3 comes before Carol, so
// the result is an empty text and not null. An empty number matches nobody, even though Dave's two
// values are empty.
TEST_F(ContactTest, FindsTheNameOfTheLowestIdHoldingTheValue) {
  AddAddressBook({Named(2, "Bob"), Named(1, "Alice"), Named(3, nullptr), Named(4, "Carol"), Named(5, "Dave"),
                  Named(6, "Eve")},
                 {{"2", "Mobile", "5551234"},
                  {"2", "Work", "+1 (555) 999-0000"},
                  {"2", "Home", "0049-30-1"},
                  {"1", "Mobile", "555-1234"},
                  {"1", "Home", "alice@example.com", 4},
                  {"4", "Mobile", "777"},
                  {"3", "Mobile", "777"},
                  {"5", "Mobile", ""},
                  {"5", "Home", "---"},
                  {"6", "Mobile", "12 34"}});
  LoadManifest();
  struct Case {
    const char* number;
    const char* name;  // null: no match
  };
  const Case cases[] = {
      {"5551234", "Alice"},           {"555-1234", nullptr},       {"alice@example.com", "Alice"},
      {"ALICE@example.com", nullptr}, {"+1 (555) 999-0000", "Bob"}, {"0049301", "Bob"},
      {"777", ""},                    {"", nullptr},               {nullptr, nullptr},
      {"12 34", "Eve"},               {"1234", nullptr},           {"5551234 ", nullptr},
  };
  for (const Case& c : cases) {
    const char* name = contact.FindNameByNumber(&mbdb, c.number);
    if (c.name == nullptr) {
      EXPECT_EQ(name, nullptr) << (c.number != nullptr ? c.number : "(null)");
    } else {
      ASSERT_NE(name, nullptr) << c.number;
      EXPECT_STREQ(name, c.name) << c.number;
    }
  }
}

TEST_F(ContactTest, SecondAnswerComesFromTheCache) {
  AddAddressBook({Named(1, "Alice")}, {{"1", "Mobile", "5551234"}});
  LoadManifest();
  const std::string first = Answer();
  // With the file gone, an equal second answer can only come from memory. Passing type 5 also
  // shows that the type does not change the answer.
  ASSERT_EQ(std::remove(stored.c_str()), 0);
  EXPECT_EQ(Answer(5), first);
  EXPECT_STREQ(contact.FindNameByNumber(&mbdb, "5551234"), "Alice");
}

TEST_F(ContactTest, LookupLoadsTheCacheThatGetDataAnswersFrom) {
  AddAddressBook({Named(1, "Alice")}, {{"1", "Mobile", "5551234"}});
  LoadManifest();
  const char* name = contact.FindNameByNumber(&mbdb, "5551234");
  ASSERT_STREQ(name, "Alice");
  ASSERT_EQ(std::remove(stored.c_str()), 0);
  EXPECT_NE(Answer(), "[]");
  // The pointers are compared here, not the texts. The name returned by the first lookup must
  // still be the person's own text after GetData has run in between.
  EXPECT_EQ(contact.FindNameByNumber(&mbdb, "5551234"), name) << "the text stays with the person";
}

// The manifest lists another file but no address book. The calls alternate to show that neither an
// empty answer nor a failed lookup changes what comes next.
TEST_F(ContactTest, MissingAddressBookGivesAnEmptyAnswer) {
  writer.AddFile(testsupport::domains::kHome, "Library/SMS/sms.db", "x");
  LoadManifest();
  EXPECT_EQ(Answer(), "[]");
  EXPECT_EQ(contact.FindNameByNumber(&mbdb, "5551234"), nullptr);
  EXPECT_EQ(Answer(), "[]");
}

// Each address book that yields no person gives an empty answer; GetData
// reads it again, so a good file found later is read.
TEST_F(ContactTest, AddressBookThatYieldsNobodyIsReadAgain) {
  struct Case {
    const char* what;
    std::string bytes;  // empty: the file is missing on disk
  };
  // The third book has a value but no owner for it. The last one has a person, but the missing
  // column makes the query for persons fail, so that person is not read.
  const Case cases[] = {
      {"missing on disk", ""},
      {"not SQLite", "This is not a database, only text that fills more than the header."},
      {"no person", AddressBookBytes({}, {{"1", "Mobile", "5551234"}})},
      {"ABPerson without Nickname",
       testsupport::SqliteBytes("CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT, "
                                "Middle TEXT, Organization TEXT, Department TEXT, Note TEXT, Birthday TEXT, "
                                "JobTitle TEXT, CreationDate INTEGER); INSERT INTO ABPerson (First) VALUES ('A');")},
  };
  const std::string good = AddressBookBytes({Named(1, "Alice")}, {{"1", "Mobile", "5551234"}});
  for (const Case& c : cases) {
    testsupport::TempDir backupDir;
    testsupport::BackupWriter backup(backupDir.path());
    const std::string path = backup.AddFile(testsupport::domains::kHome, testsupport::kAddressBookPath, c.bytes);
    // The file is added first and then deleted, so that the manifest still lists it.
    if (c.bytes.empty()) std::remove(path.c_str());
    backup.WriteManifest();
    Mbdb manifest;
    ASSERT_TRUE(manifest.Load(backup.folder()));
    Contact fresh;
    plist_t answer = fresh.GetData(&manifest, 0);
    EXPECT_EQ(PlistText(answer), "[]") << c.what;
    plist_free(answer);
    EXPECT_EQ(fresh.FindNameByNumber(&manifest, "5551234"), nullptr) << c.what;

    // Only the file changes. The same Contact and the same loaded manifest are used again, so one
    // person now means that GetData opened the file a second time.
    testsupport::WriteFile(path, good);
    answer = fresh.GetData(&manifest, 0);
    EXPECT_EQ(plist_array_get_size(answer), 1u) << c.what;
    plist_free(answer);
    EXPECT_STREQ(fresh.FindNameByNumber(&manifest, "5551234"), "Alice") << c.what;
  }
}

// The first manifest is empty, so the Contact holds no persons after that lookup. This must not
// stop it from searching a different manifest on the next call.
TEST_F(ContactTest, LookupWithAnotherManifestLooksThere) {
  LoadManifest();
  EXPECT_EQ(contact.FindNameByNumber(&mbdb, "5551234"), nullptr);

  testsupport::TempDir otherDir;
  testsupport::BackupWriter other(otherDir.path());
  other.AddFile(testsupport::domains::kHome, testsupport::kAddressBookPath,
                AddressBookBytes({Named(1, "Alice")}, {{"1", "Mobile", "5551234"}}));
  other.WriteManifest();
  Mbdb otherManifest;
  ASSERT_TRUE(otherManifest.Load(other.folder()));
  EXPECT_STREQ(contact.FindNameByNumber(&otherManifest, "5551234"), "Alice");
}

TEST_F(ContactTest, FailingValueQueryLeavesPersonsWithoutProperties) {
  // ABMultiValue has no value column, so the query for values fails while the one for persons
  // works. Alice must stay, with an empty dictionary.
  const std::string noValueColumn = testsupport::SqliteBytes(
      "CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY, First TEXT, Last TEXT, Middle TEXT, Organization TEXT, "
      "Department TEXT, Note TEXT, Birthday TEXT, JobTitle TEXT, Nickname TEXT, CreationDate INTEGER);"
      "CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER, label INTEGER);"
      "CREATE TABLE ABMultiValueLabel (value TEXT, UNIQUE(value));"
      "INSERT INTO ABPerson (ROWID, First) VALUES (1, 'Alice');"
      "INSERT INTO ABMultiValue (record_id, property, label) VALUES (1, 3, NULL);");
  AddAddressBook(noValueColumn);
  LoadManifest();
  EXPECT_EQ(Field(0, contact_keys::kName), "\"Alice\"");
  EXPECT_EQ(Field(0, contact_keys::kProperties), "{}");
}

// Only the page with the last person's note is damaged, so reading breaks off after some persons.
// Those stay in the answer, but without properties, and a lookup of person 1's number, 5550001,
// finds nothing.
TEST_F(ContactTest, PersonQueryFailingMidwayKeepsThePersonsReadSoFar) {
  std::vector<AddressBookPerson> persons;
  std::vector<AddressBookValue> values;
  const size_t kCount = 300;
  for (size_t i = 1; i <= kCount; ++i) {
    AddressBookPerson person = Named(static_cast<long long>(i), "Person");
    person.note = i == kCount ? "LAST-PERSON-NOTE" : "an ordinary note about this person";
    persons.push_back(person);
    values.push_back({std::to_string(i), "Mobile", std::to_string(5550000 + i)});
  }
  const std::string bytes = testsupport::SqliteBytes("PRAGMA page_size=512;" +
                                                     testsupport::AddressBookScript(persons, values));
  AddAddressBook(testsupport::DamagePageHolding(bytes, "LAST-PERSON-NOTE"));
  LoadManifest();

  plist_t answer = contact.GetData(&mbdb, 0);
  const uint32_t count = plist_array_get_size(answer);
  EXPECT_GT(count, 0u);
  EXPECT_LT(count, kCount);
  for (uint32_t i = 0; i < count; ++i)
    EXPECT_EQ(PlistText(plist_dict_get_item(plist_array_get_item(answer, i), contact_keys::kProperties)), "{}") << i;
  plist_free(answer);
  EXPECT_EQ(contact.FindNameByNumber(&mbdb, "5550001"), nullptr);
}

// Bytes that are not UTF-8 pass through unchanged, and texts end at their first zero. The id
// 4294967297 is 2^32 + 1 and becomes 1 in 32 bits, where the person already read keeps the place.
// The record id "1abc" reads as 1, while "abc" yields no id of a person, so its value is dropped.
TEST_F(ContactTest, BadTextsAndNumbersReadWhatTheyCan) {
  AddressBookPerson person = Named(1, "Jo\xFFhn");
  person.note = std::string("seen\0hidden", 11);
  AddAddressBook({person, Named(4294967297LL, "Wider than 32 bits")},
                 {{"1abc", "Mobile", std::string("555\0999", 7)}, {"abc", "Home", "lost"}, {"1", "\xC3(", "x"}});
  LoadManifest();
  EXPECT_EQ(Answer(),
            "[{\"id\": 1, \"name\": \"Jo\xFFhn\", \"organization\": \"\", \"department\": \"\", "
            "\"note\": \"seen\", \"birthday\": \"\", \"jobTitle\": \"\", \"nickName\": \"\", \"creationDate\": \"\", "
            "\"properties\": {\"Mobile\": \"555\", \"\xC3(\": \"x\"}}]");
  EXPECT_STREQ(contact.FindNameByNumber(&mbdb, "555"), "Jo\xFFhn");
}

TEST_F(ContactTest, PersonsAreTrackedUntilTheContactGoes) {
  AddAddressBook({Named(1, "A"), Named(2, "B"), Named(4294967297LL, "Same id as A")}, {{"1", "Mobile", "1"}});
  LoadManifest();
  // Taken after the manifest is loaded, so that only what the Contact creates is counted.
  const int32_t before = g_leakObjectCount;
  {
    Contact local;
    plist_free(local.GetData(&mbdb, 0));
    // Three rows but two objects, because 4294967297 shrinks to the id 1 that A already has.
    // Freeing the answer does not release the persons, as they belong to the Contact.
    EXPECT_EQ(g_leakObjectCount, before + 2);
  }
  EXPECT_EQ(g_leakObjectCount, before);
}

TEST_F(ContactTest, ReadingLeavesTheBackupUnchanged) {
  AddAddressBook({Named(1, "Alice")}, {{"1", "Mobile", "5551234"}});
  LoadManifest();
  // SQLite can leave files such as a log beside a database it opens, so the whole folder is
  // compared, after LoadManifest has written its own part.
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(writer.folder());
  EXPECT_STREQ(contact.FindNameByNumber(&mbdb, "5551234"), "Alice");
  EXPECT_NE(Answer(), "[]");
  EXPECT_EQ(testsupport::SnapshotFolder(writer.folder()), before);
}

}  // namespace
