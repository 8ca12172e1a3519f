// A database stored in a backup, with the write-ahead log the manifest
// lists beside it: a database in WAL mode may keep its newest rows only in
// its "-wal" file.
#pragma once

#include <optional>
#include <string>

#include "mbdb/mbdb.h"

struct BackupDatabase {
  // Full path of the stored database file.
  std::string path;
  // Full path of the stored "-wal" file; empty when the manifest lists none.
  std::string logPath;
};

// The stored database whose record's path equals `relativePath`, with the
// stored file of relativePath + "-wal" when the manifest lists one.
std::optional<BackupDatabase> FindBackupDatabase(Mbdb* mbdb, const std::string& relativePath);

// The stored database file at `storedPath`, listed as `relativePath`, with
// its log when the manifest lists one.
BackupDatabase BackupDatabaseAt(Mbdb* mbdb, const std::string& relativePath, const std::string& storedPath);
