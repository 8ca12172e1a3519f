// A backed-up database read together with its write-ahead log: SQLite
// reads a log only beside its database and would write beside it, so both
// are copied into a private temporary folder, which goes with the object.
#pragma once

#include <string>

#include "kind/backup_database.h"

class PrivateDatabaseCopy {
 public:
  explicit PrivateDatabaseCopy(const BackupDatabase& database);
  ~PrivateDatabaseCopy();
  PrivateDatabaseCopy(const PrivateDatabaseCopy&) = delete;
  PrivateDatabaseCopy& operator=(const PrivateDatabaseCopy&) = delete;

  // Full path of the copied database, its log beside it under the name
  // SQLite expects; empty when either file could not be copied.
  const std::string& path() const { return databasePath; }

 private:
  std::string folder;
  std::string databasePath;
};
