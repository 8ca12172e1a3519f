#include "testsupport/sqlite_file.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

#include "testsupport/temp_dir.h"

namespace testsupport {

void WriteSqliteFile(const std::string& path, const std::string& script) {
  std::remove(path.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot create " + path);
  }
  char* error = nullptr;
  if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_close(db);
    throw std::runtime_error("SQL failed: " + message);
  }
  sqlite3_close(db);
}

std::string SqliteBytes(const std::string& script) {
  TempDir dir;
  const std::string path = dir.path() + "db.sqlite";
  WriteSqliteFile(path, script);
  return ReadFile(path);
}

DatabaseWithLog WithChangesOnlyInLog(const std::string& walModeDatabase, const std::string& script) {
  TempDir dir;
  const std::string path = dir.path() + "db.sqlite";
  WriteFile(path, walModeDatabase);
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + path);
  }
  // No checkpoint may move the changes into the database before both
  // files are read; closing the last connection would.
  char* error = nullptr;
  const std::string all = "PRAGMA wal_autocheckpoint=0;" + script;
  if (sqlite3_exec(db, all.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error != nullptr ? error : "unknown error";
    sqlite3_free(error);
    sqlite3_close(db);
    throw std::runtime_error("SQL failed: " + message);
  }
  DatabaseWithLog result{ReadFile(path), ReadFile(path + "-wal")};
  sqlite3_close(db);
  if (result.database != walModeDatabase || result.log.empty())
    throw std::runtime_error("the database is not in WAL mode");
  return result;
}

std::string SqlQuote(const char* text) { return text == nullptr ? "NULL" : SqlQuote(std::string(text)); }

std::string SqlQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  return quoted + "'";
}

}  // namespace testsupport
