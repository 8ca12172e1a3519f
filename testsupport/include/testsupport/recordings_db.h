// Builds real voice-memo databases ("Media/Recordings/Recordings.db"): the
// recording table with the columns a phone keeps, filled from plain rows.
#pragma once

#include <string>
#include <vector>

#include "testsupport/sql_text.h"

namespace testsupport {

// Stored under domains::kMedia, beside the recordings themselves.
inline const char* const kRecordingsDatabasePath = "Media/Recordings/Recordings.db";

// One row of ZRECORDING, in Z_PK order.
struct RecordingRow {
  // Seconds since 2001-01-01 00:00:00 UTC, usually with a fraction.
  SqlText date = std::string("424242424.25");
  // Seconds, usually with a fraction.
  SqlText duration = std::string("12.5");
  SqlText customLabel;
  // The recording's path on the phone (RecordingDevicePath).
  SqlText path;
};

// Where the phone keeps the recording `name`, as ZPATH gives it.
std::string RecordingDevicePath(const std::string& name);
// The relative path under which the backup lists the recording `name`.
std::string RecordingMediaPath(const std::string& name);

// A row for the recording `name` at its device path.
RecordingRow RecordingNamed(const std::string& name);

// The SQL that creates the database and inserts the rows.
std::string RecordingsDbScript(const std::vector<RecordingRow>& recordings);

// The database file's bytes, for
// BackupWriter::AddFile(domains::kMedia, kRecordingsDatabasePath, ...).
std::string RecordingsDbBytes(const std::vector<RecordingRow>& recordings);

}  // namespace testsupport
