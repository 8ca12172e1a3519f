// Builds "call_history.db" files with the tables and indexes of a real
// phone, from plain rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testsupport/sql_text.h"

namespace testsupport {

// Stored under domains::kWireless.
inline const char* const kCallHistoryPath = "Library/CallHistory/call_history.db";

struct CallHistoryRow {
  // nullopt: the next ROWID SQLite gives.
  std::optional<long long> rowid = std::nullopt;
  SqlText address = std::nullopt;
  // Unix seconds.
  SqlText date = std::nullopt;
  // Seconds.
  SqlText duration = std::nullopt;
  // 4 incoming, 5 outgoing.
  SqlText flags = std::nullopt;
  SqlText name = std::nullopt;
  SqlText countryCode = std::nullopt;
  SqlText networkCode = std::nullopt;
};

// The SQL that creates the database and inserts the rows.
std::string CallHistoryScript(const std::vector<CallHistoryRow>& calls);

// The database file's bytes, for BackupWriter::AddFile.
std::string CallHistoryBytes(const std::vector<CallHistoryRow>& calls);

}  // namespace testsupport
