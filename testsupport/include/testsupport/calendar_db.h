// Builds "Calendar.sqlitedb" files with the Calendar, Location and
// CalendarItem tables and indexes of a real phone, from plain rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "testsupport/sql_text.h"

namespace testsupport {

// Stored under domains::kHome.
inline const char* const kCalendarPath = "Library/Calendar/Calendar.sqlitedb";

struct CalendarRow {
  // nullopt: the next ROWID SQLite gives.
  std::optional<long long> rowid;
  SqlText title;
  SqlText type = std::string("Local");
};

struct CalendarLocationRow {
  std::optional<long long> rowid;
  SqlText title;
  SqlText address;
  // The CalendarItem the location belongs to.
  SqlText itemOwnerId;
};

struct CalendarItemRow {
  std::optional<long long> rowid;
  SqlText summary;
  SqlText locationId;
  SqlText description;
  SqlText url;
  // Seconds since 2001-01-01 UTC; the phone stores them as REAL.
  SqlText startDate;
  SqlText startTz;
  SqlText endDate;
  SqlText allDay;
  SqlText calendarId;
  SqlText status;
  // 2 for an event, 3 for a reminder.
  SqlText entityType = std::string("2");
};

struct CalendarDatabase {
  std::vector<CalendarRow> calendars;
  std::vector<CalendarLocationRow> locations;
  std::vector<CalendarItemRow> items;
};

// The SQL that creates the database and inserts the rows.
std::string CalendarScript(const CalendarDatabase& database);

// The database file's bytes, for BackupWriter::AddFile.
std::string CalendarBytes(const CalendarDatabase& database);

}  // namespace testsupport
