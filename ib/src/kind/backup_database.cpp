#include "kind/backup_database.h"

#include "kind/known_files.h"

std::optional<BackupDatabase> FindBackupDatabase(Mbdb* mbdb, const std::string& relativePath) {
  const std::optional<std::string> path = FindBackupFile(mbdb, relativePath);
  if (!path) return std::nullopt;
  return BackupDatabaseAt(mbdb, relativePath, *path);
}

BackupDatabase BackupDatabaseAt(Mbdb* mbdb, const std::string& relativePath, const std::string& storedPath) {
  return {storedPath, FindBackupFile(mbdb, relativePath + known_files::kLogSuffix).value_or(std::string())};
}
