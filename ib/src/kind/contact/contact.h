// The address-book kind: every person with their labelled values, and the
// number-to-name lookup that the call history and the messages share.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kind/backup_database.h"
#include "kind/kind.h"
#include "wb_new.h"

// One address-book person. The pairs in `properties` are released by the
// Contact that owns the person.
class Person : public WbBase, public LeakTracked {
 public:
  // (label, value), in the order the rows came.
  using Property = std::pair<std::string, std::string>;

  int32_t id = 0;
  std::string name;
  std::string organization;
  std::string department;
  std::string note;
  std::string birthday;
  std::string jobTitle;
  std::string nickName;
  std::string creationDate;
  std::vector<Property*> properties;
};

class Contact : public Kind {
 public:
  using PersonMap = std::map<int32_t, Person*>;

  Contact() = default;
  ~Contact() override;

  // One dictionary per person in ascending record id; never null.
  plist_t GetData(Mbdb* mbdb, int type) override;

  // The name of the lowest-id person holding a labelled value equal to
  // `number`, or null. The text belongs to that person and lives as long as
  // this Contact.
  const char* FindNameByNumber(Mbdb* mbdb, const char* number);

  // Helpers that nothing in the system calls.
  const PersonMap& GetPersons() const { return persons; }

 private:
  void LoadContacts(Mbdb* mbdb);
  void ReadAddressBook(const BackupDatabase& database);
  void IndexValues();
  plist_t BuildContactPlist();

  static int OnPersonRow(void* context, int columnCount, char** values, char** columnNames);
  static int OnMultiValueRow(void* context, int columnCount, char** values, char** columnNames);

  PersonMap persons;
  Mbdb* mbdb = nullptr;
  // Non-empty value -> name of the lowest-id person holding it; the keys
  // point into the persons' own pairs, which never change once loaded.
  std::unordered_map<std::string_view, const char*> nameByValue;
  // The last load from `mbdb` yielded no person; lookups then skip the
  // manifest search and the database, which would only yield nothing again.
  bool addressBookEmpty = false;
};
