// The query pattern of every extractor: open a backed-up database, run one
// or two statements with their row callbacks, close it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

#include "kind/backup_database.h"

// The callback sqlite3_exec calls per row: (context, column count, column
// texts, column names); a NULL column arrives as a null text.
using RowCallback = int (*)(void* context, int columnCount, char** values, char** columnNames);

struct QueryStatement {
  const char* sql;
  RowCallback onRow;
  // The values a row becomes in the answer, when it becomes more than its
  // columns: each is charged to the answer's budget.
  size_t answerValues = 0;
};

// Opens the database read-only and immutable, so nothing is ever written
// into the backup; a missing file, or anything but a regular file, is an
// open failure. With a listed log, database and log are read together
// from a private copy (the database alone when the log cannot be copied).
// Runs the statements in order, each only when the one before succeeded,
// over real tables only and within the bounds of QueryBounds: a statement
// that passes them stops with the rows it delivered.
// True when the database opened and every statement ran without error.
bool RunQuery(const BackupDatabase& database, std::initializer_list<QueryStatement> statements, void* context);
// The database at a path, without a log.
bool RunQuery(const std::string& databasePath, std::initializer_list<QueryStatement> statements, void* context);
