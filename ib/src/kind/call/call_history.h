// The call-log kind: every call of the backup's call history, with the
// names the log lacks taken from the address book.
#pragma once

#include <string>
#include <vector>

#include "kind/backup_database.h"
#include "kind/contact/contact.h"
#include "kind/kind.h"
#include "wb_new.h"

// One call; each field is named after the answer key it feeds.
class Call : public WbBase, public LeakTracked {
 public:
  std::string name;
  std::string address;
  std::string date;
  std::string type;
  std::string duration;
  std::string country_code;
  std::string network_code;
};

class CallHistory : public Kind {
 public:
  CallHistory() = default;
  ~CallHistory() override;

  // The address book that fills in missing names; not owned.
  void SetContact(Contact* contact);

  // One dictionary per call in the log's order, or null when there is none.
  plist_t GetData(Mbdb* mbdb, int type) override;

 private:
  void LoadCalls(const BackupDatabase& database);
  plist_t BuildCallPlist();

  static int OnCallRow(void* context, int columnCount, char** values, char** columnNames);

  std::vector<Call*> calls;
  Mbdb* mbdb = nullptr;
  Contact* contact = nullptr;
};
