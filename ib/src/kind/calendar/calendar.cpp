#include "kind/calendar/calendar.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "debug_alloc.h"
#include "ib/answer_keys.h"
#include "kind/answer_fields.h"
#include "kind/run_query.h"
#include "kind/column_value.h"
#include "kind/kind_queries.h"
#include "kind/known_files.h"
#include "util/utils.h"
#include "wb_new.h"

namespace {

// Indices into a result row, in the column order of kCalendarItem; a change to that query's
// columns must be repeated here. kItemColumnCount stays last so that it equals the number of
// columns, 10.
enum ItemColumn {
  kCalendarTitle,
  kSummary,
  kLocationTitle,
  kDescription,
  kUrl,
  kStartDate,
  kEndDate,
  kStartTimeZone,
  kAllDay,
  kStatus,
  kItemColumnCount
};

// `type` is the one integer field here and goes out as an unsigned-integer node; the other fields
// go out as strings.
const AnswerField<CalendarItem> kItemFields[] = {
    {calendar_keys::kTitle, &CalendarItem::title},
    {calendar_keys::kType, &CalendarItem::type},
    {calendar_keys::kLocation, &CalendarItem::location},
    {calendar_keys::kDescription, &CalendarItem::description},
    {calendar_keys::kUrl, &CalendarItem::url},
    {calendar_keys::kStartDate, &CalendarItem::start_date},
    {calendar_keys::kEndDate, &CalendarItem::end_date},
    {calendar_keys::kArea, &CalendarItem::area},
    {calendar_keys::kAllDay, &CalendarItem::all_day},
    {calendar_keys::kStatus, &CalendarItem::status},
};

// Birthdays, tasks and reminders, as opposed to ordinary calendars.
const char* const kSpecialCalendarNames[] = {"Birthdays", "Facebook Birthdays", "DEFAULT_TASK_CALENDAR_NAME",
                                             "Reminders"};

// Seconds since 2001 as a date text. A NULL date stays empty: the item
// holds no time, and none is made up for it.
std::string MacDateText(const char* value) {
  if (value == nullptr) return std::string();
  return AdoptText(FormatMacAbsoluteTime(ColumnSeconds(value)));
}

// Set unless NULL, empty or exactly "0".
bool IsFlagSet(const char* value) { return value != nullptr && *value != '\0' && strcmp(value, "0") != 0; }

}  // namespace

Calendar::Calendar() : mbdb(nullptr) {}

Calendar::~Calendar() {
  for (CalendarItem*& item : items) wbDELETE(__FILE__, __LINE__, item);
}

plist_t Calendar::GetData(Mbdb* manifest, int type) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  if (items.empty()) {
    mbdb = manifest;
    const std::optional<BackupDatabase> database = FindBackupDatabase(mbdb, known_files::kCalendar);
    if (database) ReadCalendar(*database);
  }
  return BuildCalendarPlist(type);
}

void Calendar::ReadCalendar(const BackupDatabase& database) {
  // A statement that fails after some rows leaves those rows as the cache.
  RunQuery(database, {{kind_queries::kCalendarItem, &Calendar::OnItemRow}}, &items);
}

int Calendar::OnItemRow(void* context, int columnCount, char** values, char** /*columnNames*/) {
  // A row too short for the indices below is skipped. In the sqlite3_exec callback convention,
  // which this signature follows, 0 lets the query go on.
  if (columnCount < kItemColumnCount) return 0;
  CalendarItem* item = new CalendarItem;
  // The calendar's title alone decides the type: an item in "Reminders" is a reminder, one in
  // "Work" an event.
  item->type = IsSpecialCalendar(values[kCalendarTitle]) ? kReminderItem : kEventItem;
  item->title = MakeString(values[kSummary]);
  item->location = MakeString(values[kLocationTitle]);
  item->description = MakeString(values[kDescription]);
  item->url = MakeString(values[kUrl]);
  item->start_date = MacDateText(values[kStartDate]);
  item->end_date = MacDateText(values[kEndDate]);
  item->area = MakeString(values[kStartTimeZone]);
  item->all_day = IsFlagSet(values[kAllDay]) ? "YES" : "NO";
  item->status = IsFlagSet(values[kStatus]) ? "Completed" : "Uncompleted";
  static_cast<std::vector<CalendarItem*>*>(context)->push_back(item);
  return 0;
}

plist_t Calendar::BuildCalendarPlist(int type) {
  // Null means that no item was read at all. If items exist but none has the requested type, the
  // answer is an empty array.
  if (items.empty()) return nullptr;
  plist_t array = plist_new_array();
  for (CalendarItem* entry : items) {
    const CalendarItem* item = CheckedAccess(entry);
    if (item->type != type) continue;
    plist_t dict = plist_new_dict();
    // The array takes ownership of the dictionary, which can still be filled through the same
    // handle.
    plist_array_append_item(array, dict);
    InsertAnswerFields(dict, *item, kItemFields);
  }
  return array;
}

// The comparison is exact and case-sensitive, so "reminders" is an ordinary calendar, as is one
// without a title.
bool Calendar::IsSpecialCalendar(const char* name) {
  if (name == nullptr || *name == '\0') return false;
  for (const char* special : kSpecialCalendarNames)
    if (strcmp(name, special) == 0) return true;
  return false;
}
