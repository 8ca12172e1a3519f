// Builds real SQLite database files from SQL scripts, and bytes for a
// backup's stored files.
#pragma once

#include <string>

namespace testsupport {

// Creates (or replaces) the database at `path` and runs `script` on it.
// Throws std::runtime_error with SQLite's message when a statement fails.
void WriteSqliteFile(const std::string& path, const std::string& script);

// The bytes of a database built from `script` (through a temporary file).
std::string SqliteBytes(const std::string& script);

// A text quoted as an SQL literal ('it''s'), or NULL for a null pointer.
std::string SqlQuote(const char* text);
std::string SqlQuote(const std::string& text);

}  // namespace testsupport
