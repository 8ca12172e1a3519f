// The kind object behind calendar events and reminders: one read of the
// backup's calendar database serves both.
#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ib/answer_keys.h"
#include "kind/backup_database.h"
#include "kind/kind.h"
#include "mbdb/mbdb.h"
#include "wb_base.h"

// One row of CalendarItem with its calendar's and location's titles.
class CalendarItem : public WbBase {
 public:
  std::string title;
  // A CalendarItemType: kReminderItem for an item of one of the special
  // calendars, kEventItem for any other.
  int32_t type = kEventItem;
  std::string location;
  std::string description;
  std::string url;
  std::string start_date;
  std::string end_date;
  std::string area;
  std::string all_day;
  std::string status;
};

class Calendar : public Kind {
 public:
  Calendar();
  ~Calendar() override;

  // The items whose CalendarItemType is `type`: kEventItem those of
  // ordinary calendars, kReminderItem those of the special ones; null while
  // nothing could be read.
  plist_t GetData(Mbdb* mbdb, int type) override;

 private:
  void ReadCalendar(const BackupDatabase& database);
  static int OnItemRow(void* context, int columnCount, char** values, char** columnNames);
  plist_t BuildCalendarPlist(int type);
  static bool IsSpecialCalendar(const char* name);

  // Read once: kept for every later call of either type.
  std::vector<CalendarItem*> items;
  Mbdb* mbdb;
};
