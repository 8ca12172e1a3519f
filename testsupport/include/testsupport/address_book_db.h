// Builds "AddressBook.sqlitedb" files with the tables and indexes of a real
// phone, from plain rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testsupport/sql_text.h"

namespace testsupport {

// Stored under domains::kHome.
inline const char* const kAddressBookPath = "Library/AddressBook/AddressBook.sqlitedb";

struct AddressBookPerson {
  // nullopt: the next ROWID SQLite gives.
  std::optional<long long> rowid = std::nullopt;
  SqlText first = std::nullopt;
  SqlText middle = std::nullopt;
  SqlText last = std::nullopt;
  SqlText organization = std::nullopt;
  SqlText department = std::nullopt;
  SqlText note = std::nullopt;
  SqlText birthday = std::nullopt;
  SqlText jobTitle = std::nullopt;
  SqlText nickname = std::nullopt;
  // Seconds since 2001-01-01, as the phone stores it.
  SqlText creationDate = std::nullopt;
};

// One ABMultiValue row, in the order given (its UID is its position + 1).
struct AddressBookValue {
  SqlText recordId = std::nullopt;
  // The ABMultiValueLabel text ("_$!<Mobile>!$_", "iPhone", ...); nullopt
  // leaves the row without a label.
  SqlText label = std::nullopt;
  SqlText value = std::nullopt;
  // 3 telephone, 4 e-mail.
  int property = 3;
};

// The SQL that creates the database and inserts the rows.
std::string AddressBookScript(const std::vector<AddressBookPerson>& persons,
                              const std::vector<AddressBookValue>& values);

// The database file's bytes, for BackupWriter::AddFile.
std::string AddressBookBytes(const std::vector<AddressBookPerson>& persons,
                             const std::vector<AddressBookValue>& values);

}  // namespace testsupport
