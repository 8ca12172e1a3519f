/*
 * Turns lists of persons and their values into one SQL script, and that script into the bytes of a
 * real SQLite address book. The script creates the tables and indexes, then inserts the persons,
 * the label texts and last the values, in a single transaction. A value points to its person by
 * the record id the caller gives and to its label by a number worked out here, so the labels are
 * numbered before the values are written. Texts go through SqlLiteral, which keeps quotes and NULL
 * right inside the script.
 */
#include "testsupport/address_book_db.h"

#include <map>

#include "testsupport/sqlite_file.h"

namespace testsupport {

namespace {

// ABMultiValueLabel declares no integer key, so its implicit rowid is the number that
// ABMultiValue.label refers to. The UNIQUE rules bind the inserts that follow: a repeated guid or
// label text would make the script fail. No foreign keys are declared, so a value may name a
// person that does not exist.
const char* const kSchema =
    "CREATE TABLE _SqliteDatabaseProperties (key TEXT, value TEXT, UNIQUE(key));"
    "CREATE TABLE ABStore (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, ExternalIdentifier TEXT,"
    " Type INTEGER, AccountID INTEGER DEFAULT -1, Enabled INTEGER DEFAULT 1);"
    "CREATE TABLE ABPerson (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, First TEXT, Last TEXT, Middle TEXT,"
    " FirstPhonetic TEXT, MiddlePhonetic TEXT, LastPhonetic TEXT, Organization TEXT, Department TEXT, Note TEXT,"
    " Kind INTEGER, Birthday TEXT, JobTitle TEXT, Nickname TEXT, Prefix TEXT, Suffix TEXT, FirstSort TEXT,"
    " LastSort TEXT, CreationDate INTEGER, ModificationDate INTEGER, CompositeNameFallback TEXT,"
    " ExternalIdentifier TEXT, ExternalModificationTag TEXT, ExternalUUID TEXT, StoreID INTEGER, DisplayName TEXT,"
    " ExternalRepresentation BLOB, FirstSortSection TEXT, LastSortSection TEXT,"
    " FirstSortLanguageIndex INTEGER DEFAULT 2147483647, LastSortLanguageIndex INTEGER DEFAULT 2147483647,"
    " PersonLink INTEGER DEFAULT -1, ImageURI TEXT, IsPreferredName INTEGER DEFAULT 1, guid TEXT,"
    " PhonemeData TEXT, UNIQUE(guid));"
    "CREATE TABLE ABGroup (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, ExternalIdentifier TEXT,"
    " StoreID INTEGER, ExternalModificationTag TEXT, ExternalRepresentation BLOB, ExternalUUID TEXT);"
    "CREATE TABLE ABGroupMembers (UID INTEGER PRIMARY KEY, group_id INTEGER, member_type INTEGER,"
    " member_id INTEGER, UNIQUE(group_id, member_type, member_id));"
    "CREATE TABLE ABMultiValue (UID INTEGER PRIMARY KEY, record_id INTEGER, property INTEGER,"
    " identifier INTEGER, label INTEGER, value TEXT, guid TEXT, UNIQUE(guid));"
    "CREATE TABLE ABMultiValueLabel (value TEXT, UNIQUE(value));"
    "CREATE TABLE ABMultiValueEntry (parent_id INTEGER, key INTEGER, value TEXT, UNIQUE(parent_id, key));"
    "CREATE TABLE ABMultiValueEntryKey (value TEXT, UNIQUE(value));"
    "CREATE TABLE ABPhoneLastFour (multivalue_id INTEGER PRIMARY KEY, value TEXT);"
    "CREATE INDEX ABFirstSortIndex on ABPerson(FirstSortLanguageIndex, FirstSortSection, FirstSort);"
    "CREATE INDEX ABLastSortIndex on ABPerson(LastSortLanguageIndex, LastSortSection, LastSort);"
    "CREATE INDEX ABPersonPersonLinkIndex on ABPerson(PersonLink);"
    "CREATE INDEX ABPersonExternalUUIDIndex on ABPerson(ExternalUUID);"
    "CREATE INDEX ABMultiValueRecordIDIndex on ABMultiValue(record_id);"
    "CREATE INDEX ABMultiValueLabelIndex ON ABMultiValue(label);"
    "CREATE INDEX ABMultiValuePropertyValueIndex ON ABMultiValue(property, value COLLATE NOCASE);"
    "CREATE INDEX ABMultiValueEntryKeyIndex ON ABMultiValueEntry(key);"
    "CREATE INDEX ABPhoneLastFourIndex ON ABPhoneLastFour(value);"
    "INSERT INTO ABStore (Name, Type) VALUES ('Local', 0);";

// Without a rowid, NULL lets SQLite pick the next number: after a single person with rowid 5 it is
// 6. First and last name double as sort keys, and the creation date as the modification date. The
// guid comes from the position in the list, 'person-0' for the first, which keeps it unique and
// the same on each run.
std::string PersonInsert(const AddressBookPerson& person, size_t position) {
  const std::string rowid = person.rowid ? std::to_string(*person.rowid) : "NULL";
  return "INSERT INTO ABPerson (ROWID, First, Middle, Last, Organization, Department, Note, Kind, Birthday,"
         " JobTitle, Nickname, FirstSort, LastSort, CreationDate, ModificationDate, StoreID, guid) VALUES (" +
         rowid + ", " + SqlLiteral(person.first) + ", " + SqlLiteral(person.middle) + ", " +
         SqlLiteral(person.last) + ", " + SqlLiteral(person.organization) + ", " +
         SqlLiteral(person.department) + ", " + SqlLiteral(person.note) + ", 0, " + SqlLiteral(person.birthday) +
         ", " + SqlLiteral(person.jobTitle) + ", " + SqlLiteral(person.nickname) + ", " +
         SqlLiteral(person.first) + ", " + SqlLiteral(person.last) + ", " + SqlLiteral(person.creationDate) +
         ", " + SqlLiteral(person.creationDate) + ", 0, 'person-" + std::to_string(position) + "');";
}

}  // namespace

std::string AddressBookScript(const std::vector<AddressBookPerson>& persons,
                              const std::vector<AddressBookValue>& values) {
  std::string script = std::string("BEGIN;") + kSchema;
  for (size_t i = 0; i < persons.size(); ++i) script += PersonInsert(persons[i], i);

  // Each label text is one ABMultiValueLabel row, numbered as first met.
  std::map<std::string, size_t> labelIds;
  for (const AddressBookValue& value : values) {
    // Numbers start at 1 and a text met before is skipped: the labels home, work, home give the
    // rows 1 home and 2 work. A value without a label adds no row.
    if (!value.label || labelIds.count(*value.label) != 0) continue;
    const size_t id = labelIds.size() + 1;
    labelIds[*value.label] = id;
    script += "INSERT INTO ABMultiValueLabel (rowid, value) VALUES (" + std::to_string(id) + ", " +
              SqlLiteral(value.label) + ");";
  }
  for (size_t i = 0; i < values.size(); ++i) {
    const AddressBookValue& value = values[i];
    // The loop above has numbered each label in use, so this lookup finds an entry and never adds
    // one.
    const std::string label = value.label ? std::to_string(labelIds[*value.label]) : "NULL";
    // UID counts from 1, identifier and guid from 0, over the whole list and not per person: the
    // third value gets UID 3, identifier 2 and guid 'value-2'.
    script += "INSERT INTO ABMultiValue (UID, record_id, property, identifier, label, value, guid) VALUES (" +
              std::to_string(i + 1) + ", " + SqlLiteral(value.recordId) + ", " + std::to_string(value.property) +
              ", " + std::to_string(i) + ", " + label + ", " + SqlLiteral(value.value) + ", 'value-" +
              std::to_string(i) + "');";
  }
  return script + "COMMIT;";
}

std::string AddressBookBytes(const std::vector<AddressBookPerson>& persons,
                             const std::vector<AddressBookValue>& values) {
  return SqliteBytes(AddressBookScript(persons, values));
}

}  // namespace testsupport
