/*
 * Builds a messages database from plain row lists and returns its file bytes. One script holds the
 * schema, the chats, handles and messages, and then the two join tables that connect them;
 * SqliteBytes runs it. The rows are taken as given: the caller chooses the rowids and must keep
 * the references between them consistent. A duplicate key breaks a UNIQUE or PRIMARY KEY rule and
 * ends in an exception from the SQL step.
 */
#include "testsupport/sms_db.h"

#include "testsupport/sqlite_file.h"

namespace testsupport {

namespace {

// WAL mode is recorded in the file itself and outlasts the connection, so the result has the mode
// that WithChangesOnlyInLog requires. The synchronous setting holds just for the connection that
// runs the script.
const char kSmsSchema[] =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=OFF;"
    "CREATE TABLE _SqliteDatabaseProperties (key TEXT, value TEXT, UNIQUE(key));"
    "CREATE TABLE message (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT NULL, text TEXT,"
    " replace INTEGER DEFAULT 0, service_center TEXT, handle_id INTEGER DEFAULT 0, subject TEXT, country TEXT,"
    " attributedBody BLOB, version INTEGER DEFAULT 0, type INTEGER DEFAULT 0, service TEXT, account TEXT,"
    " account_guid TEXT, error INTEGER DEFAULT 0, date INTEGER, date_read INTEGER, date_delivered INTEGER,"
    " is_delivered INTEGER DEFAULT 0, is_finished INTEGER DEFAULT 0, is_from_me INTEGER DEFAULT 0,"
    " is_read INTEGER DEFAULT 0, is_sent INTEGER DEFAULT 0, cache_roomnames TEXT);"
    "CREATE TABLE chat (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, guid TEXT UNIQUE NOT NULL, style INTEGER,"
    " state INTEGER, account_id TEXT, properties BLOB, chat_identifier TEXT, service_name TEXT, room_name TEXT,"
    " account_login TEXT, is_archived INTEGER DEFAULT 0, last_addressed_handle TEXT, display_name TEXT);"
    "CREATE TABLE handle (ROWID INTEGER PRIMARY KEY AUTOINCREMENT UNIQUE, id TEXT NOT NULL, country TEXT,"
    " service TEXT NOT NULL, uncanonicalized_id TEXT, UNIQUE (id, service));"
    "CREATE TABLE chat_handle_join (chat_id INTEGER REFERENCES chat (ROWID) ON DELETE CASCADE,"
    " handle_id INTEGER REFERENCES handle (ROWID) ON DELETE CASCADE, UNIQUE(chat_id, handle_id));"
    "CREATE TABLE chat_message_join (chat_id INTEGER REFERENCES chat (ROWID) ON DELETE CASCADE,"
    " message_id INTEGER REFERENCES message (ROWID) ON DELETE CASCADE, PRIMARY KEY (chat_id, message_id));"
    "CREATE INDEX chat_idx_identifier ON chat(chat_identifier);"
    "CREATE INDEX chat_idx_room_name ON chat(room_name);"
    "CREATE INDEX message_idx_is_read ON message(is_read, is_from_me, is_finished);"
    "CREATE INDEX message_idx_failed ON message(is_finished, is_from_me, error);"
    "CREATE INDEX message_idx_handle ON message(handle_id, date);"
    "CREATE INDEX chat_message_join_idx_message_id ON chat_message_join(message_id, chat_id);";

// Gives a complete SQL literal, quotes included, such as 'chat-7', so callers must not quote it
// again. It is unique within a table as long as the rowids are, which the guid columns demand.
std::string Guid(const char* table, int64_t rowid) {
  return SqlQuote(table + std::string("-") + std::to_string(rowid));
}

// Serves both join tables, which share the chat_id column and differ in the second one. Table and
// column names go into the SQL unquoted, so they must be plain identifiers from the code.
void AppendJoins(std::string& script, const char* table, const char* otherColumn, const std::vector<SmsJoinRow>& rows) {
  for (const SmsJoinRow& row : rows)
    script += std::string("INSERT INTO ") + table + " (chat_id, " + otherColumn + ") VALUES (" +
              SqlLiteral(row.chatId) + ", " + SqlLiteral(row.otherId) + ");";
}

}  // namespace

std::string SmsDbBytes(const SmsDatabase& database) {
  std::string script = kSmsSchema;
  // Opened after the schema, because SQLite cannot switch to WAL inside a transaction. A single
  // transaction for the inserts also spares a commit per row.
  script += "BEGIN;";
  for (const SmsChatRow& chat : database.chats)
    script += "INSERT INTO chat (ROWID, guid, style, state, chat_identifier, service_name) VALUES (" +
              std::to_string(chat.rowid) + ", " + Guid("chat", chat.rowid) + ", 45, 3, " +
              SqlLiteral(chat.chatIdentifier) + ", 'SMS');";
  for (const SmsHandleRow& handle : database.handles)
    script += "INSERT INTO handle (ROWID, id, country, service, uncanonicalized_id) VALUES (" +
              std::to_string(handle.rowid) + ", " + SqlLiteral(handle.id) + ", " + SqlLiteral(handle.country) + ", " +
              SqlLiteral(handle.service) + ", " + SqlLiteral(handle.uncanonicalizedId) + ");";
  // The handle id, date and sender flag are written as text literals, and SQLite turns numeric
  // text into integers in INTEGER columns. These columns are named in the insert, so an unset
  // value is stored as NULL and the column's default does not apply.
  for (const SmsMessageRow& message : database.messages)
    script += "INSERT INTO message (ROWID, guid, text, handle_id, service, date, is_from_me) VALUES (" +
              std::to_string(message.rowid) + ", " + Guid("message", message.rowid) + ", " + SqlLiteral(message.text) +
              ", " + SqlLiteral(message.handleId) + ", 'SMS', " + SqlLiteral(message.date) + ", " +
              SqlLiteral(message.isFromMe) + ");";
  // The joins come after the rows they refer to, so the script would also run with foreign key
  // checks turned on.
  AppendJoins(script, "chat_handle_join", "handle_id", database.chatHandles);
  AppendJoins(script, "chat_message_join", "message_id", database.chatMessages);
  script += "COMMIT;";
  return SqliteBytes(script);
}

}  // namespace testsupport
