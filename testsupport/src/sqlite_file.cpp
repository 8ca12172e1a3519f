/*
 * Builds SQLite databases from SQL scripts and hands them out as files or as bytes. Each function
 * opens its own connection, runs the script through Execute and closes the connection again;
 * errors from SQLite become std::runtime_error. WithChangesOnlyInLog differs in that it reads the
 * files while its connection is still open.
 */
#include "testsupport/sqlite_file.h"

#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

#include "owned_database.h"
#include "testsupport/temp_dir.h"

namespace testsupport {

namespace {

// A connection to the database file at `path`, made when it is missing
// and `flags` say so.
OwnedDatabase OpenDatabase(const std::string& path, const char* failure,
                           int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
  // Owned before the status is checked, because SQLite usually hands out a connection even when
  // opening fails, and that one must be closed too.
  OwnedDatabase db(opened);
  if (status != SQLITE_OK) throw std::runtime_error(failure + path);
  return db;
}

void Execute(sqlite3* db, const std::string& script) {
  char* error = nullptr;
  if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error) == SQLITE_OK) return;
  const std::string message = error != nullptr ? error : "unknown error";
  // SQLite allocated the message, so it is freed here, after the copy for the exception is made.
  sqlite3_free(error);
  throw std::runtime_error("SQL failed: " + message);
}

}  // namespace

void WriteSqliteFile(const std::string& path, const std::string& script) {
  std::remove(path.c_str());
  // The temporary connection lives to the end of this statement, so the script has run before it
  // closes.
  Execute(OpenDatabase(path, "cannot create ").get(), script);
}

void ChangeSqliteFile(const std::string& path, const std::string& script) {
  // Without the create flag a missing file is an error, not a new empty database.
  Execute(OpenDatabase(path, "cannot open ", SQLITE_OPEN_READWRITE).get(), script);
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
  DatabaseWithLog result;
  {
    const OwnedDatabase db = OpenDatabase(path, "cannot open ");
    // No checkpoint may move the changes into the database before both
    // files are read; closing the last connection would.
    Execute(db.get(), "PRAGMA wal_autocheckpoint=0;" + script);
    result = {ReadFile(path), ReadFile(path + "-wal")};
  }
  // Outside WAL mode the script changes the database file itself or leaves no log to read; either
  // one is caught here.
  if (result.database != walModeDatabase || result.log.empty())
    throw std::runtime_error("the database is not in WAL mode");
  return result;
}

std::string SqlQuote(const char* text) { return text == nullptr ? "NULL" : SqlQuote(std::string(text)); }

std::string SqlQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    // A quote inside the text is doubled: it's becomes 'it''s'.
    if (c == '\'') quoted += '\'';
    quoted += c;
  }
  return quoted + "'";
}

}  // namespace testsupport
