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
