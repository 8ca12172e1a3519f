/*
 * Turns a list of calls into an SQL script, and that into the bytes of a real SQLite call history.
 * The script creates the tables, sets the timers to zero and adds one row per call in list order,
 * inside one transaction. The data table stays empty.
 */
#include "testsupport/call_history_db.h"

#include "testsupport/sqlite_file.h"

namespace testsupport {

namespace {

const char* const kSchema =
    "CREATE TABLE _SqliteDatabaseProperties (key TEXT, value TEXT, UNIQUE(key));"
    "CREATE TABLE call (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, address TEXT, date INTEGER, duration INTEGER,"
    " flags INTEGER, id INTEGER, name TEXT, country_code TEXT, network_code TEXT, read INTEGER,"
    " assisted INTEGER, face_time_data BLOB, originalAddress TEXT, answered INTEGER DEFAULT '1');"
    "CREATE TABLE data (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, pdp_ip INTEGER, bytes_rcvd REAL,"
    " bytes_sent REAL, bytes_last_rcvd REAL, bytes_last_sent REAL, bytes_lifetime_rcvd REAL,"
    " bytes_lifetime_sent REAL);"
    "CREATE INDEX date_index on call(date);"
    "INSERT INTO _SqliteDatabaseProperties (key, value) VALUES ('timer_all', '0'), ('timer_incoming', '0'),"
    " ('timer_outgoing', '0'), ('timer_last', '0'), ('timer_lifetime', '0');";

}  // namespace

std::string CallHistoryScript(const std::vector<CallHistoryRow>& calls) {
  std::string script = std::string("BEGIN;") + kSchema;
  for (const CallHistoryRow& call : calls) {
    // A missing rowid becomes NULL and SQLite numbers the call itself, so two equal calls without
    // rowids remain two rows. Giving the same rowid twice breaks the primary key and fails the
    // script.
    const std::string rowid = call.rowid ? std::to_string(*call.rowid) : "NULL";
    // The address fills both address and originalAddress. The answered column is left out and so
    // takes its default, 1.
    script += "INSERT INTO call (ROWID, address, date, duration, flags, id, name, country_code, network_code,"
              " read, assisted, originalAddress) VALUES (" +
              rowid + ", " + SqlLiteral(call.address) + ", " + SqlLiteral(call.date) + ", " +
              SqlLiteral(call.duration) + ", " + SqlLiteral(call.flags) + ", -1, " + SqlLiteral(call.name) + ", " +
              SqlLiteral(call.countryCode) + ", " + SqlLiteral(call.networkCode) + ", 1, 0, " +
              SqlLiteral(call.address) + ");";
  }
  return script + "COMMIT;";
}

std::string CallHistoryBytes(const std::vector<CallHistoryRow>& calls) {
  return SqliteBytes(CallHistoryScript(calls));
}

}  // namespace testsupport
