#include "testsupport/hostile_db.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "owned_database.h"
#include "testsupport/sqlite_file.h"

namespace testsupport {

namespace {

constexpr int kHugeTextBytes = 900'000'000;

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::vector<std::string> ColumnsOf(const std::string& path, const std::string& table) {
  sqlite3* opened = nullptr;
  const int status = sqlite3_open_v2(path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
  const OwnedDatabase db(opened);
  if (status != SQLITE_OK) throw std::runtime_error("cannot open " + path);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db.get(), ("PRAGMA table_info(" + Quoted(table) + ")").c_str(), -1, &statement, nullptr) !=
      SQLITE_OK)
    throw std::runtime_error("no table " + table);
  std::vector<std::string> columns;
  while (sqlite3_step(statement) == SQLITE_ROW)
    columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
  sqlite3_finalize(statement);
  if (columns.empty()) throw std::runtime_error("no table " + table);
  return columns;
}

}  // namespace

const char* NameOf(HostileView view) { return view == HostileView::kEndless ? "Endless" : "HugeText"; }

void ReplaceTableWithView(const std::string& path, const std::string& table, HostileView view,
                          const std::string& textColumn) {
  const std::string stored = table + "_stored";
  std::string columns = "s.rowid AS rowid";
  for (const std::string& column : ColumnsOf(path, table)) {
    columns += ", ";
    columns += view == HostileView::kHugeText && column == textColumn
                   ? "printf('%.*c', " + std::to_string(kHugeTextBytes) + ", 'x')"
                   : "s." + Quoted(column);
    columns += " AS " + Quoted(column);
  }
  // CROSS JOIN keeps the endless query outermost, whatever the table holds.
  const std::string from = view == HostileView::kEndless
                               ? "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n)"
                                 " CROSS JOIN " + Quoted(stored) + " AS s"
                               : Quoted(stored) + " AS s";
  ChangeSqliteFile(path, "ALTER TABLE " + Quoted(table) + " RENAME TO " + Quoted(stored) + "; CREATE VIEW " +
                        Quoted(table) + " AS SELECT " + columns + " FROM " + from + ";");
}

NotesDatabase NotesSharingOneBody(size_t notes, size_t bodyBytes) {
  NotesDatabase database;
  database.bodies.push_back({1, std::string("1"), std::string(bodyBytes, 'n')});
  for (size_t index = 1; index <= notes; ++index) {
    const int64_t pk = static_cast<int64_t>(index);
    database.notes.push_back({pk, std::string("1"), std::string("400000000"), std::string("400000000"),
                              "Note " + std::to_string(index)});
  }
  return database;
}

SmsDatabase ChatsSharingOneHandle(size_t chats, size_t messages) {
  SmsDatabase database;
  database.handles.push_back({1, "+491510000001", std::string("de"), "SMS", std::string("+49 151 0000001")});
  for (size_t index = 1; index <= chats; ++index) {
    const int64_t rowid = static_cast<int64_t>(index);
    database.chats.push_back({rowid, std::string("chat" + std::to_string(index))});
    database.chatHandles.push_back({std::to_string(index), std::string("1")});
  }
  for (size_t index = 1; index <= messages; ++index)
    database.messages.push_back({static_cast<int64_t>(index), "Message " + std::to_string(index), std::string("1"),
                                 std::string("400000000"), std::string("0")});
  return database;
}

void AppendHole(const std::string& path, uint64_t bytes) {
  std::filesystem::resize_file(path, std::filesystem::file_size(path) + bytes);
}

std::string BareChatRowsSmsDbBytes(size_t rows) {
  return SqliteBytes("CREATE TABLE chat(unused); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                     " WHERE i < " + std::to_string(rows) + ") INSERT INTO chat(rowid) SELECT i FROM n;");
}

void AppendRandomData(const std::string& path, size_t bytes) {
  ChangeSqliteFile(path, "PRAGMA journal_mode=DELETE; CREATE TABLE padding(data);"
                         " INSERT INTO padding VALUES(randomblob(" + std::to_string(bytes) + "));");
}

void PrintTo(HostileView view, std::ostream* out) {
  *out << (view == HostileView::kEndless ? "an endless view" : "a view of a huge text");
}

}  // namespace testsupport
