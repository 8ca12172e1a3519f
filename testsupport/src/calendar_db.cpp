/*
 * Turns calendars, locations and calendar items into one SQL script, and that script into the
 * bytes of a real SQLite calendar database. The script creates the tables and indexes first and
 * then fills them table by table inside one transaction. Rows refer to each other only by the ids
 * the caller puts in them; nothing here checks that the target exists, so a test can also build
 * dangling links. Columns the inserts leave out stay NULL, as the schema gives them no defaults.
 */
#include "testsupport/calendar_db.h"

#include <cstdio>

#include "testsupport/sqlite_file.h"

namespace testsupport {

namespace {

// The columns the extractor reads and their usual neighbours, with the
// indexes a phone keeps on them.
const char* const kSchema =
    "CREATE TABLE Calendar (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, store_id INTEGER, title TEXT, flags INTEGER,"
    " color TEXT, color_is_display INTEGER, type TEXT, supported_entity_types INTEGER, external_id TEXT,"
    " display_order INTEGER, UUID TEXT, shared_owner_name TEXT, sharing_status INTEGER);"
    "CREATE INDEX CalendarExternalId on Calendar(external_id);"
    "CREATE INDEX CalendarStoreId on Calendar(store_id);"
    "CREATE INDEX CalendarUUID on Calendar(UUID);"
    "CREATE TABLE Location (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, address TEXT, latitude INTEGER,"
    " longitude INTEGER, address_book_id TEXT, radius INTEGER, item_owner_id INTEGER, alarm_owner_id INTEGER);"
    "CREATE INDEX LocationOwnerItemId on Location(item_owner_id);"
    "CREATE TABLE CalendarItem (ROWID INTEGER PRIMARY KEY AUTOINCREMENT, summary TEXT, location_id INTEGER,"
    " description TEXT, start_date REAL, start_tz TEXT, end_date REAL, all_day INTEGER, calendar_id INTEGER,"
    " orig_item_id INTEGER, orig_date REAL, organizer_id INTEGER, self_attendee_id INTEGER, status INTEGER,"
    " invitation_status INTEGER, availability INTEGER, privacy_level INTEGER, url TEXT, last_modified REAL,"
    " external_id TEXT, unique_identifier TEXT, hidden INTEGER, has_recurrences INTEGER, has_attendees INTEGER,"
    " UUID TEXT, entity_type INTEGER, priority INTEGER, due_date REAL, due_tz TEXT, due_all_day INTEGER,"
    " completion_date REAL, creation_date REAL);"
    "CREATE INDEX EventStatus on CalendarItem(status);"
    "CREATE INDEX EventHiddenEndDateStartDate on CalendarItem(hidden, end_date, start_date);"
    "CREATE INDEX EventExternalIdCalId on CalendarItem(external_id, calendar_id);"
    "CREATE INDEX EventUUID on CalendarItem(UUID);"
    "CREATE INDEX CalendarItemDueDate on CalendarItem(due_date);"
    "CREATE INDEX CalendarItemEntityTypeCompletionDate on CalendarItem(entity_type, completion_date);"
    "CREATE INDEX CalendarItemEntityTypeCalendarIdCompletionDateCreationDate on CalendarItem(entity_type,"
    " calendar_id, completion_date, creation_date);"
    "CREATE INDEX CalendarItemOriginalItemId on CalendarItem(orig_item_id);";

// NULL lets SQLite number the row itself, one above the highest rowid that table has had: three
// calendars without rowids get 1, 2 and 3. A caller who links rows should therefore set the ids or
// rely on the list order.
std::string RowidLiteral(const std::optional<long long>& rowid) { return rowid ? std::to_string(*rowid) : "NULL"; }

// A fixed identifier per row, so the same rows give the same file.
std::string UuidLiteral(const char* prefix, size_t position) {
  char text[64];
  // The quotes are part of the result, so it goes into the script without SqlLiteral. Prefix
  // CA1E0DA0 at position 3 gives 'CA1E0DA0-0000-0000-0000-000000000003', 38 characters with the
  // quotes, which fits the buffer with its closing NUL.
  snprintf(text, sizeof text, "'%s-0000-0000-0000-%012zu'", prefix, position);
  return text;
}

}  // namespace

std::string CalendarScript(const CalendarDatabase& database) {
  std::string script = std::string("BEGIN;") + kSchema;
  for (size_t i = 0; i < database.calendars.size(); ++i) {
    const CalendarRow& calendar = database.calendars[i];
    // The position in the list serves twice, as the display order and as the tail of the UUID, so
    // both follow the order the caller chose.
    script += "INSERT INTO Calendar (ROWID, title, type, UUID, flags, display_order) VALUES (" +
              RowidLiteral(calendar.rowid) + ", " + SqlLiteral(calendar.title) + ", " + SqlLiteral(calendar.type) +
              ", " + UuidLiteral("CA1E0DA0", i) + ", 0, " + std::to_string(i) + ");";
  }
  // A location and an item can point at each other, through item_owner_id here and location_id in
  // the item. Both are written just as given, so a test may set one without the other.
  for (const CalendarLocationRow& location : database.locations) {
    script += "INSERT INTO Location (ROWID, title, address, item_owner_id, radius) VALUES (" +
              RowidLiteral(location.rowid) + ", " + SqlLiteral(location.title) + ", " + SqlLiteral(location.address) +
              ", " + SqlLiteral(location.itemOwnerId) + ", 0);";
  }
  for (size_t i = 0; i < database.items.size(); ++i) {
    const CalendarItemRow& item = database.items[i];
    // The values must stay in the order of the column list, since SQL matches them by position
    // alone. The date columns are REAL, so a text of digits such as 3600 is stored as 3600.0,
    // while a text that is no number stays a text. The UUID prefix differs from that of the
    // calendars, so a calendar and an item at the same position still get different UUIDs.
    script +=
        "INSERT INTO CalendarItem (ROWID, summary, location_id, description, url, start_date, start_tz, end_date,"
        " all_day, calendar_id, status, entity_type, UUID, hidden, has_recurrences, has_attendees) VALUES (" +
        RowidLiteral(item.rowid) + ", " + SqlLiteral(item.summary) + ", " + SqlLiteral(item.locationId) + ", " +
        SqlLiteral(item.description) + ", " + SqlLiteral(item.url) + ", " + SqlLiteral(item.startDate) + ", " +
        SqlLiteral(item.startTz) + ", " + SqlLiteral(item.endDate) + ", " + SqlLiteral(item.allDay) + ", " +
        SqlLiteral(item.calendarId) + ", " + SqlLiteral(item.status) + ", " + SqlLiteral(item.entityType) + ", " +
        UuidLiteral("17E30000", i) + ", 0, 0, 0);";
  }
  return script + "COMMIT;";
}

std::string CalendarBytes(const CalendarDatabase& database) { return SqliteBytes(CalendarScript(database)); }

}  // namespace testsupport
