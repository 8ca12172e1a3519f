// What one read of a backed-up database may cost. A file from a backup may
// have been made to hurt: a view in a table's place that recurses for ever
// or builds a text of a gigabyte, or rows that a join multiplies a
// thousandfold. A read of such a file stops with the rows it has read.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "kind/answer_budget.h"
#include "kind/run_query.h"

class QueryBounds {
 public:
  // Bounds for a database that takes `storedBytes` on disk: a real phone's
  // statements, like its answers, grow with what its database holds, from
  // a floor that no small database reaches.
  explicit QueryBounds(uint64_t storedBytes);

  // Makes the connection read real tables only: a statement that reaches
  // a view, a trigger, a virtual table or a generated column fails to
  // prepare, and no text or row may pass the answer's bound. False when the
  // schema could not be read within a statement's budget.
  bool Restrict(sqlite3* db);

  // Runs the statement, its rows to its callback, until it ends, fails or
  // passes a bound; rows delivered before stay delivered. True when it ran
  // to its end without error.
  bool Run(sqlite3* db, const QueryStatement& statement, void* context);

  // The bytes an answer may hold, each value charged what holds it, that
  // all statements of one read may deliver together.
  uint64_t AnswerBytes() const { return answer.Bytes(); }
  // The steps of SQLite's engine one statement may take.
  uint64_t StatementSteps() const { return statementSteps; }

 private:
  static int OnRow(void* bounds, int columnCount, char** values, char** columnNames);
  static int OnProgress(void* bounds);
  static int OnGeneratedColumn(void* bounds, int columnCount, char** values, char** columnNames);
  static int Authorize(void* bounds, int action, const char* table, const char* column, const char* database,
                       const char* viewOrTrigger);
  bool Exec(sqlite3* db, const char* sql, RowCallback callback, void* context);

  // Table and column names of the generated columns.
  std::set<std::pair<std::string, std::string>> generatedColumns;

  AnswerBudget answer;
  uint64_t statementSteps;
  uint64_t stepsLeft = 0;
  RowCallback onRow = nullptr;
  size_t rowAnswerValues = 0;
  void* rowContext = nullptr;
};
