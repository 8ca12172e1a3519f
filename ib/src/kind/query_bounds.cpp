#include "kind/query_bounds.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// A phone's statements take well under one step per byte of its database
// (a tenth in a heavy phone's sms.db); eight leave room enough, where a
// file made to hurt would hold SQLite for a second per megabyte at 64. The
// floor is a fraction of a second.
constexpr uint64_t kStepsPerStoredByte = 8;
constexpr uint64_t kStepsFloor = 50'000'000;
// How often SQLite asks whether a statement may go on.
constexpr int kStepsPerProgressCall = 1000;

// A phone's tables compute no column: a generated one can spend seconds on
// every row inside one function, where no budget of steps reaches.
const char kGeneratedColumns[] =
    "SELECT s.name, x.name FROM sqlite_master AS s, pragma_table_xinfo(s.name) AS x"
    " WHERE s.type = 'table' AND s.sql NOT LIKE 'CREATE VIRTUAL%' AND x.hidden IN (2, 3)";

}  // namespace

QueryBounds::QueryBounds(uint64_t storedBytes)
    : answer(storedBytes), statementSteps(std::max(storedBytes * kStepsPerStoredByte, kStepsFloor)) {}

bool QueryBounds::Restrict(sqlite3* db) {
  if (!Exec(db, kGeneratedColumns, OnGeneratedColumn, this)) return false;
  sqlite3_set_authorizer(db, Authorize, this);
  // Without modules no virtual table can be read.
  sqlite3_drop_modules(db, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(std::min<uint64_t>(answer.LongestText(), INT_MAX)));
  return true;
}

bool QueryBounds::Run(sqlite3* db, const QueryStatement& statement, void* context) {
  onRow = statement.onRow;
  rowAnswerValues = statement.answerValues;
  rowContext = context;
  return Exec(db, statement.sql, OnRow, this);
}

bool QueryBounds::Exec(sqlite3* db, const char* sql, RowCallback callback, void* context) {
  stepsLeft = statementSteps / kStepsPerProgressCall;
  sqlite3_progress_handler(db, kStepsPerProgressCall, OnProgress, this);
  const bool ran = sqlite3_exec(db, sql, callback, context, nullptr) == SQLITE_OK;
  sqlite3_progress_handler(db, 0, nullptr, nullptr);
  return ran;
}

int QueryBounds::OnGeneratedColumn(void* context, int columnCount, char** values, char**) {
  if (columnCount == 2 && values[0] != nullptr && values[1] != nullptr)
    static_cast<QueryBounds*>(context)->generatedColumns.emplace(values[0], values[1]);
  return 0;
}

// Only what a statement names itself, and no generated column: nothing that
// a view or a trigger reads on its behalf.
int QueryBounds::Authorize(void* context, int action, const char* table, const char* column, const char*,
                           const char* viewOrTrigger) {
  if (viewOrTrigger != nullptr) return SQLITE_DENY;
  if (action != SQLITE_READ || table == nullptr || column == nullptr) return SQLITE_OK;
  const auto& generated = static_cast<QueryBounds*>(context)->generatedColumns;
  return generated.count({table, column}) != 0 ? SQLITE_DENY : SQLITE_OK;
}

int QueryBounds::OnRow(void* context, int columnCount, char** values, char** columnNames) {
  QueryBounds& bounds = *static_cast<QueryBounds*>(context);
  uint64_t bytes = 0;
  for (int column = 0; column < columnCount; ++column)
    bytes += AnswerBudget::ValueBytes(values[column] != nullptr ? strlen(values[column]) : 0);
  for (size_t value = static_cast<size_t>(columnCount); value < bounds.rowAnswerValues; ++value)
    bytes += AnswerBudget::ValueBytes(0);
  // The row that would pass the bound is not delivered.
  if (!bounds.answer.Take(bytes)) return 1;
  return bounds.onRow != nullptr ? bounds.onRow(bounds.rowContext, columnCount, values, columnNames) : 0;
}

int QueryBounds::OnProgress(void* context) {
  QueryBounds& bounds = *static_cast<QueryBounds*>(context);
  if (bounds.stepsLeft == 0) return 1;
  --bounds.stepsLeft;
  return 0;
}
