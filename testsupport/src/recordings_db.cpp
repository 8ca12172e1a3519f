/*
 * Turns a list of recordings into an SQL script and, through SqliteBytes, into the bytes of a
 * finished database file. The row keys come from the position in the list, so callers supply just
 * dates, durations, labels and paths. The two path helpers spell one file in two ways: the
 * absolute form is stored in ZPATH, the relative form names the file below the media folder, and
 * both must end in the same name to refer to the same recording.
 */
#include "testsupport/recordings_db.h"

#include "testsupport/sqlite_file.h"

namespace testsupport {

namespace {

// A test file needs no durability, and syncing would slow every test.
const char* const kSchema =
    "PRAGMA synchronous=OFF;"
    "CREATE TABLE ZRECORDING ( Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER, ZITUNESPERSISTENTID INTEGER,"
    " ZLABELPRESET INTEGER, ZPENDINGRESTORE INTEGER, ZSYNCED INTEGER, ZDATE TIMESTAMP, ZDURATION FLOAT,"
    " ZCUSTOMLABEL VARCHAR, ZPATH VARCHAR );"
    "CREATE TABLE Z_PRIMARYKEY (Z_ENT INTEGER PRIMARY KEY, Z_NAME VARCHAR, Z_SUPER INTEGER, Z_MAX INTEGER);"
    "CREATE TABLE Z_METADATA (Z_VERSION INTEGER PRIMARY KEY, Z_UUID VARCHAR(255), Z_PLIST BLOB);";

}  // namespace

std::string RecordingDevicePath(const std::string& name) { return "/var/mobile/Media/Recordings/" + name; }

std::string RecordingMediaPath(const std::string& name) { return "Media/Recordings/" + name; }

RecordingRow RecordingNamed(const std::string& name) {
  RecordingRow row;
  row.path = RecordingDevicePath(name);
  return row;
}

std::string RecordingsDbScript(const std::vector<RecordingRow>& recordings) {
  std::string script = std::string(kSchema) + "BEGIN;";
  // Counts up before use, so the keys start at 1 and the last one doubles as Z_MAX; an empty list
  // leaves Z_MAX at 0.
  long long pk = 0;
  for (const RecordingRow& recording : recordings) {
    ++pk;
    // The persistent id needs 64 bits: row 1 gets 7000000000000000001, which still fits a signed
    // SQLite integer. Dates, labels and paths pass through SqlLiteral, so quotes and unset values
    // stay valid SQL.
    script +=
        "INSERT INTO ZRECORDING (Z_PK, Z_ENT, Z_OPT, ZITUNESPERSISTENTID, ZLABELPRESET, ZPENDINGRESTORE,"
        " ZSYNCED, ZDATE, ZDURATION, ZCUSTOMLABEL, ZPATH) VALUES (" +
        std::to_string(pk) + ", 1, 2, " + std::to_string(7000000000000000000LL + pk) + ", 0, 0, 1, " +
        SqlLiteral(recording.date) + ", " + SqlLiteral(recording.duration) + ", " + SqlLiteral(recording.customLabel) +
        ", " + SqlLiteral(recording.path) + ");";
  }
  script += "INSERT INTO Z_PRIMARYKEY (Z_ENT, Z_NAME, Z_SUPER, Z_MAX) VALUES (1, 'Recording', 0, " +
            std::to_string(pk) + ");";
  return script + "COMMIT;";
}

std::string RecordingsDbBytes(const std::vector<RecordingRow>& recordings) {
  return SqliteBytes(RecordingsDbScript(recordings));
}

}  // namespace testsupport
