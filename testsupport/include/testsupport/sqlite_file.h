// Builds real SQLite database files from SQL scripts, and bytes for a
// backup's stored files.
#pragma once

#include <string>

namespace testsupport {

// Creates (or replaces) the database at `path` and runs `script` on it.
// Throws std::runtime_error with SQLite's message when a statement fails.
void WriteSqliteFile(const std::string& path, const std::string& script);

// Runs `script` on the existing database file at `path`.
void ChangeSqliteFile(const std::string& path, const std::string& script);

// The bytes of a database built from `script` (through a temporary file).
std::string SqliteBytes(const std::string& script);

// A database in WAL mode as a backup holds it when the phone had not yet
// moved its newest changes out of the write-ahead log.
struct DatabaseWithLog {
  std::string database;  // the bytes of the database file
  std::string log;       // the bytes of its "-wal" file
};

// `walModeDatabase` (the bytes of a database in WAL mode) with `script` run
// on it so that every change of the script lives only in the log: the
// database bytes stay those given.
DatabaseWithLog WithChangesOnlyInLog(const std::string& walModeDatabase, const std::string& script);

// A text quoted as an SQL literal ('it''s'), or NULL for a null pointer.
std::string SqlQuote(const char* text);
std::string SqlQuote(const std::string& text);

}  // namespace testsupport
