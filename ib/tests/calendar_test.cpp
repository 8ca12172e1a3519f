#include "kind/calendar/calendar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ib/answer_keys.h"
#include "mbdb/mbdb.h"
#include "owned_handles.h"
#include "testsupport/backup_writer.h"
#include "testsupport/calendar_db.h"
#include "testsupport/damaged_db.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/plist_text.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"

namespace {

using testing::ElementsAre;
using testsupport::BackupWriter;
using testsupport::CalendarBytes;
using testsupport::CalendarDatabase;
using testsupport::CalendarItemRow;
using testsupport::CalendarLocationRow;
using testsupport::CalendarRow;
using testsupport::CalendarScript;
using testsupport::kCalendarPath;
using testsupport::PlistText;
using testsupport::ScopedTimeZone;
using testsupport::SqlText;
using testsupport::TempDir;
namespace domains = testsupport::domains;

using Answer = OwnedPlist;

std::string Text(plist_t node) {
  // A missing key gives this marker, so it can't be mistaken for an empty string.
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return "<not a string>";
  char* text = nullptr;
  plist_get_string_val(node, &text);
  std::string value = text != nullptr ? text : "";
  // plist_get_string_val hands out a copy that the caller has to free.
  free(text);
  return value;
}

// The string under `key` of every dictionary of the answer, in order.
std::vector<std::string> Fields(const Answer& answer, const char* key) {
  std::vector<std::string> values;
  // A null answer gives the same empty list as an empty array, so tests that must tell them apart
  // compare the answer itself.
  if (answer == nullptr) return values;
  for (uint32_t i = 0; i < plist_array_get_size(answer.get()); ++i)
    values.push_back(Text(plist_dict_get_item(plist_array_get_item(answer.get(), i), key)));
  return values;
}

// Columns not set here keep the defaults of CalendarItemRow; the ids are text, so that tests can
// also store NULL or a value that is no number.
CalendarItemRow Item(SqlText summary, SqlText calendarId) {
  CalendarItemRow item;
  item.summary = std::move(summary);
  item.calendarId = std::move(calendarId);
  return item;
}

// An ordinary event and a reminder.
CalendarDatabase EventAndReminder() {
  CalendarDatabase database;
  database.calendars = {{1, "Work"}, {2, "Reminders"}};
  // The items differ in the calendar they point to: the title "Reminders" of calendar 2 is what
  // makes "Buy milk" a reminder.
  database.items = {Item("Standup", "1"), Item("Buy milk", "2")};
  return database;
}

class CalendarTest : public testing::Test {
 protected:
  // Has to run before the first Read. A file added after that would not be in the manifest already
  // loaded.
  void StoreBytes(const std::string& bytes) {
    writer.AddFile(domains::kHome, kCalendarPath, bytes);
    writer.WriteManifest();
  }
  void StoreDatabase(const CalendarDatabase& database) { StoreBytes(CalendarBytes(database)); }
  std::string StoredPath() const { return writer.StoredPath(domains::kHome, kCalendarPath); }

  // Loads the manifest on first use, so that a test can finish its backup beforehand. The flag is
  // set even if loading fails, which reports the failure once instead of on each read.
  Mbdb* Manifest() {
    if (!loaded) {
      EXPECT_TRUE(mbdb.Load(writer.folder()));
      loaded = true;
    }
    return &mbdb;
  }
  // Takes ownership of the plist that GetData returns and frees it when the Answer goes.
  Answer Read(int type) { return Answer(calendar.GetData(Manifest(), type)); }

  // Dates are compared in a zone without daylight saving time unless a test
  // sets its own.
  ScopedTimeZone utc{"UTC0"};
  // Members are built in this order and destroyed in reverse: the writer needs the path of the
  // folder, and the folder has to outlast it.
  TempDir dir;
  BackupWriter writer{dir.path() + "backup"};
  Mbdb mbdb;
  bool loaded = false;
  // Shared by the reads of one test, since it keeps the items of a successful read. A test that
  // needs a second reading has to make its own Calendar.
  Calendar calendar;
};

TEST_F(CalendarTest, AnswersEveryKeyInOrderWithItsValueAndType) {
  CalendarDatabase database;
  database.calendars = {{1, "Work"}, {2, "Reminders"}};
  // The answer is expected to show the title "Main St 5", not the longer text after it.
  database.locations = {{7, "Main St 5", "Main St 5, Springfield", "1"}};
  CalendarItemRow event = Item("Dentist", "1");
  event.locationId = "7";
  event.description = "Bring the card";
  event.url = "https://dentist.example/visit";
  event.startDate = "15681600.0";  // 2001-07-01 12:00:00 UTC
  // The zone name is passed on as "area" and does not shift the times: 12:00 UTC stays 12:00 under
  // Europe/Berlin.
  event.startTz = "Europe/Berlin";
  event.endDate = "15685200.0";
  event.allDay = "0";
  event.status = "0";
  CalendarItemRow reminder = Item("Buy milk", "2");
  reminder.description = "Two litres";
  reminder.startDate = "0.0";
  reminder.startTz = "_float";
  // 86400 seconds are one day, so the reminder ends at midnight of 2001-01-02.
  reminder.endDate = "86400.0";
  reminder.allDay = "1";
  reminder.status = "2";
  // The answer does not hinge on this value: the sorting test below gets reminders from items that
  // leave it at its default.
  reminder.entityType = "3";
  database.items = {event, reminder};
  StoreDatabase(database);

  EXPECT_EQ(PlistText(Read(kEventItem).get()),
            R"([{"title": "Dentist", "type": 1, "location": "Main St 5", "description": "Bring the card", )"
            R"("url": "https://dentist.example/visit", "start_date": "2001-07-01 12:00:00", )"
            R"("end_date": "2001-07-01 13:00:00", "area": "Europe/Berlin", "all_day": "NO", )"
            R"("status": "Uncompleted"}])");
  EXPECT_EQ(PlistText(Read(kReminderItem).get()),
            R"([{"title": "Buy milk", "type": 0, "location": "", "description": "Two litres", "url": "", )"
            R"("start_date": "2001-01-01 00:00:00", "end_date": "2001-01-02 00:00:00", "area": "_float", )"
            R"("all_day": "YES", "status": "Completed"}])");
}

TEST_F(CalendarTest, SortsItemsByTheExactTitleOfTheirCalendar) {
  struct Case {
    SqlText calendarTitle;
    bool special;
  };
  // Case and spaces count: "birthdays" and "Reminders " with a trailing space are ordinary titles.
  // So are an empty title and a NULL one.
  const Case cases[] = {
      {"Birthdays", true},   {"Facebook Birthdays", true}, {"DEFAULT_TASK_CALENDAR_NAME", true},
      {"Reminders", true},   {"birthdays", false},         {"REMINDERS", false},
      {"Reminders ", false}, {" Birthdays", false},        {"Work", false},
      {"", false},           {std::nullopt, false},
  };
  CalendarDatabase database;
  std::vector<std::string> special;
  std::vector<std::string> ordinary;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string summary = "item " + std::to_string(i);
    // Row i gets the id i + 1, and the item below names the same id as text. The cast is needed
    // because braces refuse to narrow size_t to a signed type.
    database.calendars.push_back({static_cast<long long>(i + 1), cases[i].calendarTitle});
    database.items.push_back(Item(summary, std::to_string(i + 1)));
    (cases[i].special ? special : ordinary).push_back(summary);
  }
  // No calendar at all, and a calendar that is gone.
  database.items.push_back(Item("no calendar", std::nullopt));
  // The ids end at 11, so 99 matches no calendar. The item must not vanish from the answer; it
  // counts as an event.
  database.items.push_back(Item("lost calendar", "99"));
  ordinary.push_back("no calendar");
  ordinary.push_back("lost calendar");
  StoreDatabase(database);

  // Both lists were filled in row order, so this checks the order of the answers as well as the
  // sorting.
  EXPECT_EQ(Fields(Read(kReminderItem), calendar_keys::kTitle), special);
  EXPECT_EQ(Fields(Read(kEventItem), calendar_keys::kTitle), ordinary);
}

TEST_F(CalendarTest, ATypeWithoutItemsGivesAnEmptyArray) {
  CalendarDatabase database;
  database.calendars = {{1, "Work"}};
  database.items = {Item("Standup", "1")};
  StoreDatabase(database);

  // An item was read, so a type without matches gives an empty array, not null; null is for a
  // backup from which no item came. The unknown types 2 and -1 are treated the same way.
  for (int type : {0, 2, -1}) EXPECT_EQ(PlistText(Read(type).get()), "[]") << type;
  EXPECT_THAT(Fields(Read(kEventItem), calendar_keys::kTitle), ElementsAre("Standup"));
}

TEST_F(CalendarTest, NullAndEmptyColumnsGiveEmptyTextsAndNoMadeUpDates) {
  CalendarDatabase database;
  database.locations = {{1, std::nullopt, std::nullopt, std::nullopt}};
  CalendarItemRow empty;
  // The loop goes over pointers to the columns, so the assignment changes the row itself.
  for (SqlText* text : {&empty.summary, &empty.description, &empty.url, &empty.startDate, &empty.startTz,
                        &empty.endDate, &empty.allDay, &empty.status})
    *text = "";
  empty.locationId = "1";  // a location without a title
  // The first row keeps its defaults, with NULL in the date columns; the second holds empty texts.
  // Only the dates come out differently.
  database.items = {CalendarItemRow(), empty};
  StoreDatabase(database);

  // A NULL date stays empty; an empty date text counts as 0 seconds.
  EXPECT_EQ(PlistText(Read(kEventItem).get()),
            R"([{"title": "", "type": 1, "location": "", "description": "", "url": "", "start_date": "", )"
            R"("end_date": "", "area": "", "all_day": "NO", "status": "Uncompleted"}, )"
            R"({"title": "", "type": 1, "location": "", "description": "", "url": "", )"
            R"("start_date": "2001-01-01 00:00:00", "end_date": "2001-01-01 00:00:00", "area": "", )"
            R"("all_day": "NO", "status": "Uncompleted"}])");
}

TEST_F(CalendarTest, AllDayAndStatusAreSetUnlessNullEmptyOrZero) {
  struct Case {
    SqlText stored;
    const char* allDay;
    const char* status;
  };
  const Case cases[] = {{"1", "YES", "Completed"},
                        {"2", "YES", "Completed"},
                        {"0", "NO", "Uncompleted"},
                        {"", "NO", "Uncompleted"},
                        {std::nullopt, "NO", "Uncompleted"}};
  CalendarDatabase database;
  // Both columns get the same value, because the same rule holds for them: "2" counts as set just
  // like "1".
  for (const Case& c : cases) {
    CalendarItemRow item;
    item.allDay = c.stored;
    item.status = c.stored;
    database.items.push_back(item);
  }
  StoreDatabase(database);

  const Answer answer = Read(kEventItem);
  const std::vector<std::string> allDay = Fields(answer, calendar_keys::kAllDay);
  const std::vector<std::string> status = Fields(answer, calendar_keys::kStatus);
  ASSERT_EQ(allDay.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(allDay[i], cases[i].allDay) << i;
    EXPECT_EQ(status[i], cases[i].status) << i;
  }
}

TEST_F(CalendarTest, DatesAreTheLocalTimesOfTheStoredSeconds) {
  struct Case {
    const char* zone;
    const char* seconds;
    const char* date;
  };
  // Seconds count from 2001-01-01 00:00 UTC. In these zone strings the sign is reversed, so JST-9
  // is nine hours ahead of UTC and EST5EDT five behind, or four in summer: 12:00 UTC on July 1
  // becomes 08:00. For the last case, adding the 978307200 seconds from 1970 to 2001 gives
  // 4978307200, above the 4294967295 that 32 bits can hold.
  const Case cases[] = {
      {"UTC0", "0.0", "2001-01-01 00:00:00"},
      {"JST-9", "0.0", "2001-01-01 09:00:00"},
      {"EST5EDT,M3.2.0,M11.1.0", "0.0", "2000-12-31 19:00:00"},
      // Summer time; the fraction of a second is dropped.
      {"EST5EDT,M3.2.0,M11.1.0", "15681600.75", "2001-07-01 08:00:00"},
      {"UTC0", "-86400.0", "2000-12-31 00:00:00"},
      // More seconds than 32 bits hold.
      {"UTC0", "4000000000.0", "2127-10-04 07:06:40"},
  };
  CalendarDatabase database;
  for (const Case& c : cases) {
    CalendarItemRow item;
    item.startDate = c.seconds;
    item.endDate = c.seconds;
    database.items.push_back(item);
  }
  StoreDatabase(database);

  for (size_t i = 0; i < std::size(cases); ++i) {
    // The zone has to be in place before GetData, which turns the seconds into local time.
    ScopedTimeZone zone(cases[i].zone);
    // The Calendar of the fixture would go on answering from its first read, so each zone gets a
    // new one.
    Calendar fresh;
    const Answer answer(fresh.GetData(Manifest(), 1));
    const std::vector<std::string> starts = Fields(answer, calendar_keys::kStartDate);
    const std::vector<std::string> ends = Fields(answer, calendar_keys::kEndDate);
    ASSERT_EQ(starts.size(), std::size(cases));
    // The answer holds the rows of all cases, but only row i belongs to the zone set in this
    // round.
    EXPECT_EQ(starts[i], cases[i].date) << cases[i].zone << " " << cases[i].seconds;
    EXPECT_EQ(ends[i], cases[i].date) << cases[i].zone << " " << cases[i].seconds;
  }
}

TEST_F(CalendarTest, BothTypesAnswerFromTheFirstReadWithoutReadingAgain) {
  StoreDatabase(EventAndReminder());
  const std::string events = PlistText(Read(kEventItem).get());
  // Makes sure that the first answer has content; otherwise two failed reads would compare as
  // equal below.
  ASSERT_NE(events.find("Standup"), std::string::npos);
  ASSERT_EQ(std::remove(StoredPath().c_str()), 0);

  EXPECT_EQ(PlistText(Read(kEventItem).get()), events);
  // So far only events were asked for, and the file is gone. Reminders still come back, so one
  // read must collect both types.
  EXPECT_THAT(Fields(Read(kReminderItem), calendar_keys::kTitle), ElementsAre("Buy milk"));
}

TEST_F(CalendarTest, LooksAgainWhileNothingWasRead) {
  // Puts the file into the manifest; its content does not matter, since it is removed at once. The
  // steps below write to the same stored path and leave the manifest alone.
  StoreBytes("");
  ASSERT_EQ(std::remove(StoredPath().c_str()), 0);
  EXPECT_EQ(Read(kEventItem), nullptr);

  testsupport::WriteFile(StoredPath(), CalendarBytes(CalendarDatabase()));
  // A valid database without items also counts as nothing read: the answer is null and the next
  // call opens the file again.
  EXPECT_EQ(Read(kEventItem), nullptr);

  testsupport::WriteFile(StoredPath(), CalendarBytes(EventAndReminder()));
  EXPECT_THAT(Fields(Read(kReminderItem), calendar_keys::kTitle), ElementsAre("Buy milk"));
}

TEST_F(CalendarTest, KeepsTheItemsReadBeforeTheDatabaseBreaksOff) {
  CalendarDatabase database;
  for (int i = 0; i < 400; ++i) {
    CalendarItemRow item = Item("item " + std::to_string(i), std::nullopt);
    // The long text spreads the 400 rows over many pages, so that damage to one page leaves
    // earlier rows readable.
    item.description = std::string(300, 'd');
    database.items.push_back(item);
  }
  StoreBytes(testsupport::DamagePageHolding(CalendarBytes(database), "item 300"));

  const std::vector<std::string> titles = Fields(Read(kEventItem), calendar_keys::kTitle);
  ASSERT_FALSE(titles.empty());
  // Items 0 to 299 come before the damaged row, so 300 titles are the upper limit. How many
  // survive depends on where the damaged page begins.
  ASSERT_LE(titles.size(), 300u);
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(titles[i], "item " + std::to_string(i));

  // With the file gone, the same titles show that the partial result was kept and not read again.
  ASSERT_EQ(std::remove(StoredPath().c_str()), 0);
  EXPECT_EQ(Fields(Read(kEventItem), calendar_keys::kTitle), titles);
}

TEST_F(CalendarTest, ReadsBadTextsAndNumbersAsFarAsTheyGo) {
  CalendarDatabase database;
  database.calendars = {{1, "Birthdays"}};
  // Bytes that are not valid UTF-8 are expected back unchanged, not replaced or dropped.
  CalendarItemRow invalidUtf8 = Item("Caf\xC3\xA9 \xFF\xFE\xC3", std::nullopt);
  invalidUtf8.startDate = "abc";  // not a number: 0 seconds
  invalidUtf8.endDate = "12abc";  // its leading number
  // A calendar's name where its id belongs.
  CalendarItemRow embeddedNul = Item(std::string("Before\0After", 12), "Birthdays");
  embeddedNul.description = std::string("tab\there\x01\x7F", 10);
  // Texts that are no numbers still count as set, so "yes" gives YES and "done" gives Completed.
  // Only NULL, empty and "0" count as not set.
  embeddedNul.allDay = "yes";
  embeddedNul.status = "done";
  database.items = {invalidUtf8, embeddedNul};
  StoreDatabase(database);

  EXPECT_EQ(PlistText(Read(kEventItem).get()),
            "[{\"title\": \"Caf\xC3\xA9 \xFF\xFE\xC3\", \"type\": 1, \"location\": \"\", \"description\": \"\", "
            "\"url\": \"\", \"start_date\": \"2001-01-01 00:00:00\", \"end_date\": \"2001-01-01 00:00:12\", "
            "\"area\": \"\", \"all_day\": \"NO\", \"status\": \"Uncompleted\"}, "
            "{\"title\": \"Before\", \"type\": 1, \"location\": \"\", \"description\": \"tab\there\x01\x7F\", "
            "\"url\": \"\", \"start_date\": \"\", \"end_date\": \"\", \"area\": \"\", \"all_day\": \"YES\", "
            "\"status\": \"Completed\"}]");
  // "Birthdays" is a calendar's title, but items are matched by id, so the second item stays an
  // event.
  EXPECT_EQ(PlistText(Read(kReminderItem).get()), "[]");
}

TEST_F(CalendarTest, LeavesTheBackupAsItWas) {
  StoreDatabase(EventAndReminder());
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(writer.folder());
  // The answers must not be null, or the comparison would pass without any reading.
  ASSERT_NE(Read(kEventItem), nullptr);
  ASSERT_NE(Read(kReminderItem), nullptr);
  EXPECT_EQ(testsupport::SnapshotFolder(writer.folder()), before);
}

// Backups from which nothing can be read: every call answers null.
struct Unreadable {
  const char* name;
  // Adds files only; the test writes the manifest afterwards, so a file removed from disk in here
  // is still listed in it.
  std::function<void(BackupWriter&)> store;
};

void PrintTo(const Unreadable& c, std::ostream* out) { *out << c.name; }

void StoreCalendar(BackupWriter& writer, const std::string& bytes) {
  writer.AddFile(domains::kHome, kCalendarPath, bytes);
}

// The database of EventAndReminder with `sql` run after its rows.
std::string Altered(const char* sql) { return testsupport::SqliteBytes(CalendarScript(EventAndReminder()) + sql); }

// The header kept, the rest of the first page, which holds the schema,
// garbled.
std::string Damaged(std::string bytes) {
  // An SQLite header takes 100 bytes, so the file still looks like a database and the failure
  // comes later, when the schema is read. The second bound keeps shorter files from being overrun.
  for (size_t i = 100; i < 4096 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
  return bytes;
}

// The cases stop the read at different steps: finding the file in the manifest, opening it,
// reading its schema, running the query, and getting a row. A missing Location table makes the
// whole answer null, even though the items are intact.
const Unreadable kUnreadable[] = {
    {"NotInTheManifest",
     [](BackupWriter& w) {
       w.AddFile(domains::kHome, "Library/Calendar/Extras.db", CalendarBytes(EventAndReminder()));
     }},
    {"MissingOnDisk",
     [](BackupWriter& w) {
       StoreCalendar(w, CalendarBytes(EventAndReminder()));
       std::remove(w.StoredPath(domains::kHome, kCalendarPath).c_str());
     }},
    {"NotSqlite", [](BackupWriter& w) { StoreCalendar(w, std::string(8192, 'x')); }},
    {"EmptyFile", [](BackupWriter& w) { StoreCalendar(w, ""); }},
    {"Damaged", [](BackupWriter& w) { StoreCalendar(w, Damaged(CalendarBytes(EventAndReminder()))); }},
    {"ItemTableLacksAColumn",
     [](BackupWriter& w) { StoreCalendar(w, Altered("ALTER TABLE CalendarItem DROP COLUMN url;")); }},
    {"NoLocationTable", [](BackupWriter& w) { StoreCalendar(w, Altered("DROP TABLE Location;")); }},
    {"NoItems", [](BackupWriter& w) { StoreCalendar(w, CalendarBytes(CalendarDatabase())); }},
};

class CalendarUnreadableTest : public CalendarTest, public testing::WithParamInterface<Unreadable> {};

TEST_P(CalendarUnreadableTest, AnswersNullForBothTypes) {
  GetParam().store(writer);
  writer.WriteManifest();
  EXPECT_EQ(Read(kEventItem), nullptr);
  EXPECT_EQ(Read(kReminderItem), nullptr);
  // The repeated call shows that a failed read is not remembered as an empty result, which would
  // give "[]" here.
  EXPECT_EQ(Read(kEventItem), nullptr);
}

// The names become part of the test names, where GoogleTest allows no spaces, so they are written
// as one word.
INSTANTIATE_TEST_SUITE_P(Backups, CalendarUnreadableTest, testing::ValuesIn(kUnreadable),
                         [](const testing::TestParamInfo<Unreadable>& info) { return std::string(info.param.name); });

}  // namespace
