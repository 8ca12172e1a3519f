// One demo phone's backup, written with the test support's database, plist
// and media writers.
#include <atomic>
#include <cstdio>
#include <ctime>
#include <future>
#include <string>
#include <vector>

#include "demo_pictures.h"
#include "demo_random.h"
#include "demo_root.h"
#include "testsupport/address_book_db.h"
#include "testsupport/calendar_db.h"
#include "testsupport/call_history_db.h"
#include "testsupport/media_files.h"
#include "testsupport/notes_db.h"
#include "testsupport/photos_db.h"
#include "testsupport/recordings_db.h"
#include "testsupport/safari_files.h"
#include "testsupport/sms_db.h"
#include "testsupport/theme_files.h"

namespace demo {

namespace {

using namespace testsupport;

const int64_t kDay = 86400;
// 2001-01-01 00:00:00 UTC, where the phone's databases count from.
const int64_t kMacEpoch = 978307200;

std::string Text(int64_t value) { return std::to_string(value); }
// Databases here take times as decimal text on the 2001 scale: 978307260 becomes "60". Callers
// append fractions such as ".5" to it, which works because the text is a whole number.
std::string Mac(int64_t unixSeconds) { return Text(unixSeconds - kMacEpoch); }
// A missing text becomes a default SqlText rather than an empty string.
SqlText Optional(const char* text) { return text != nullptr ? SqlText(text) : SqlText(); }

// Midnight UTC of the same day, for instants from 1970 on: 1426358530 is 67330 seconds into its
// day, so the result is 1426291200.
int64_t DayStart(int64_t unixSeconds) { return unixSeconds - unixSeconds % kDay; }

// Appointments, calls, messages and recordings are planned on a clock
// without zone ("10:00 two days before the backup"): this is the moment the
// clocks of this machine show that time, so the program shows it as planned.
int64_t Local(int64_t wall) {
  const time_t time = static_cast<time_t>(wall);
  struct tm parts;
  gmtime_r(&time, &parts);
  // gmtime_r only splits the planned time into fields and leaves this flag at 0, which would make
  // mktime read a summer time as standard time. With -1 mktime finds out for itself. In Berlin the
  // planned 36000, 10:00 on 1970-01-01, becomes 32400, which is 09:00 UTC.
  parts.tm_isdst = -1;
  return static_cast<int64_t>(mktime(&parts));
}

// "YYYYMMDD HHMMSS", the way the recorder names its files.
std::string StampOf(int64_t unixSeconds) {
  // The fields are taken without any zone shift: 1426358530 gives "20150314 184210".
  const time_t time = static_cast<time_t>(unixSeconds);
  struct tm parts;
  gmtime_r(&time, &parts);
  char text[32];
  strftime(text, sizeof text, "%Y%m%d %H%M%S", &parts);
  return text;
}

// A number as the call log and the message database keep it: a number the
// address book writes with dashes has them removed.
std::string DialledNumber(const Person& person) {
  // Only the first phone is used, so each person who calls or writes needs at least one. Calls and
  // messages share this function and therefore store a person's number in the same form.
  std::string number;
  for (const char* c = person.phones.front().second; *c != '\0'; ++c)
    if (*c != '-') number += *c;
  return number;
}

void AddCallHistory(BackupWriter& backup, const Device& device, Random& random) {
  static const char* const kStrangers[] = {"+493023125000", "+498003345566", "+4930901820", "+4969244332211"};
  std::vector<CallHistoryRow> calls;
  for (size_t i = 0; i < device.calls; ++i) {
    CallHistoryRow call;
    const bool known = random.Next() < 0.8;
    // The remainder keeps the index valid for a device with fewer than six contacts: with five, a
    // draw of 5 falls back to 0. The contact list must not be empty.
    call.address = known ? DialledNumber(People()[device.contacts[random.Whole(0, 5) % device.contacts.size()]])
                         : kStrangers[random.Whole(0, 3)];
    // Spreads the calls over the last 30 days, oldest first. With 34 calls the first gets 34 * 30
    // / 34 = 30 days and the last 1 * 30 / 34 = 0. Multiplying before dividing keeps the steps
    // from collapsing to 0.
    const int64_t daysBefore = static_cast<int64_t>((device.calls - i) * 30 / device.calls);
    call.date = Text(Local(DayStart(device.lastBackup) - daysBefore * kDay + random.Whole(8 * 60, 21 * 60) * 60 +
                           random.Whole(0, 59)));
    // One draw settles both flags and missed, so that a missed call, below 0.12, also lies below
    // 0.55 and carries "4". Two separate draws could combine a missed call with "5".
    const double kind = random.Next();
    const bool missed = kind < 0.12;
    call.flags = std::string(kind < 0.55 ? "4" : "5");
    // A missed call lasts 0 seconds. Of the others about seven in ten are short, 15 to 420
    // seconds, and the rest run from 10 to 45 minutes.
    call.duration = Text(missed ? 0 : random.Whole(0, 9) < 7 ? random.Whole(15, 420) : random.Whole(600, 2700));
    call.countryCode = std::string("262");
    call.networkCode = std::string(random.Next() < 0.7 ? "01" : "02");
    calls.push_back(call);
  }
  backup.AddFile(domains::kWireless, kCallHistoryPath, CallHistoryBytes(calls));
}

void AddContacts(BackupWriter& backup, const Device& device, Random& random) {
  std::vector<AddressBookPerson> persons;
  std::vector<AddressBookValue> values;
  for (size_t i = 0; i < device.contacts.size(); ++i) {
    const Person& person = People()[device.contacts[i]];
    AddressBookPerson row;
    // Row numbers start at 1 and follow the device's list, not the index in People(). The same
    // number, as text in id below, ties the phone and mail rows to their person.
    row.rowid = static_cast<long long>(i + 1);
    row.first = person.first;
    row.last = person.last;
    row.organization = Optional(person.organization);
    row.department = Optional(person.department);
    row.jobTitle = Optional(person.jobTitle);
    row.nickname = Optional(person.nickname);
    row.birthday = Optional(person.birthday);
    row.note = Optional(person.note);
    row.creationDate = Mac(device.lastBackup - random.Whole(60, 900) * kDay);
    persons.push_back(row);
    const std::string id = Text(static_cast<int64_t>(i + 1));
    for (const Labelled& phone : person.phones) values.push_back({id, std::string(phone.first), phone.second, 3});
    for (const Labelled& mail : person.emails) values.push_back({id, std::string(mail.first), mail.second, 4});
  }
  backup.AddFile(domains::kHome, kAddressBookPath, AddressBookBytes(persons, values));
}

void AddMessages(BackupWriter& backup, const Device& device, Random& random) {
  SmsDatabase database;
  // Counts on across conversations, because the messages of all chats share one table and need
  // distinct row numbers.
  int64_t messageId = 0;
  for (size_t c = 0; c < device.conversations.size(); ++c) {
    const Conversation& conversation = device.conversations[c];
    // One number serves as the row of both the chat and its handle, so the join rows and each
    // message's handleId can be written without a lookup. This holds as long as a conversation has
    // exactly one partner.
    const int64_t id = static_cast<int64_t>(c + 1);
    const std::string number = DialledNumber(People()[conversation.person]);
    database.chats.push_back({id, number});
    SmsHandleRow handle;
    handle.rowid = id;
    handle.id = number;
    handle.country = std::string("de");
    handle.service = conversation.iMessage ? "iMessage" : "SMS";
    handle.uncanonicalizedId = number;
    database.handles.push_back(handle);
    database.chatHandles.push_back({Text(id), Text(id)});
    // The conversation begins between 9:00 and 12:00 on its day. time stays on the planned clock
    // while the lines add their gaps, and Local converts it only for storing, so a clock change in
    // between does not distort the planned times.
    int64_t time = DayStart(device.lastBackup) - conversation.daysBeforeBackup * kDay + random.Whole(9 * 60, 12 * 60) * 60;
    for (const Line& line : Dialogues()[conversation.dialogue]) {
      time += line.minutesAfterPrevious * 60 + random.Whole(0, 50);
      SmsMessageRow message;
      message.rowid = ++messageId;
      message.text = std::string(line.text);
      message.handleId = Text(id);
      message.date = Mac(Local(time));
      message.isFromMe = std::string(line.fromMe ? "1" : "0");
      database.messages.push_back(message);
      database.chatMessages.push_back({Text(id), Text(messageId)});
    }
  }
  backup.AddFile(domains::kHome, kSmsPath, SmsDbBytes(database));
}

void AddNotes(BackupWriter& backup, const Device& device, Random& random) {
  NotesDatabase database;
  int64_t pk = 0;
  for (size_t index : device.notes) {
    const NoteText& note = Notes()[index];
    // Counted from 1 and written to both tables, so each body finds its note.
    ++pk;
    const int64_t created = device.lastBackup - note.daysBeforeBackup * kDay - random.Whole(0, 20) * 3600;
    // The lower bound of 5 minutes puts the change after the creation. The upper one grows with
    // the age: a note planned 10 days back is changed at most 10 * 12 + 5 = 125 minutes later.
    // From one day of age on, that always ends before the backup.
    const int64_t modified = created + random.Whole(5, note.daysBeforeBackup * 12 + 5) * 60;
    database.notes.push_back({pk, Text(pk), Mac(created) + ".412", Mac(modified) + ".905", std::string(note.title)});
    database.bodies.push_back({pk, Text(pk), std::string(note.html)});
  }
  backup.AddFile(domains::kHome, kNotesPath, NotesDbBytes(database));
}

void AddSafari(BackupWriter& backup, const Device& device, Random& random) {
  std::vector<SafariBookmark> bookmarks;
  for (size_t index : device.bookmarks) bookmarks.push_back({std::string(Pages()[index].title), Pages()[index].url});
  backup.AddFile(domains::kHome, kBookmarksPath, SafariBookmarksBytes(bookmarks));

  std::vector<SafariHistoryEntry> entries;
  // History runs from the newest visit to the oldest: the first lies 10 to 90 minutes before the
  // backup, and each further entry goes back by 20 minutes to 30 hours. The order of
  // device.history is thus the order of the visits.
  int64_t visited = device.lastBackup - random.Whole(10, 90) * 60;
  for (size_t index : device.history) {
    SafariHistoryEntry entry;
    entry.url = Pages()[index].url;
    entry.title = std::string(Pages()[index].title);
    entry.lastVisitedDate = Mac(visited) + ".3";
    entry.visitCount = static_cast<uint64_t>(random.Whole(1, 14));
    entries.push_back(entry);
    visited -= random.Whole(20, 60 * 30) * 60;
  }
  backup.AddFile(domains::kHome, kHistoryPlistPath, SafariHistoryBytes(entries, PlistFormat::kBinary));
}

// Takes no Random, so changing appointments leaves the draws of the steps after it untouched.
void AddCalendar(BackupWriter& backup, const Device& device) {
  static const char* const kCalendars[] = {"Home", "Work", "Birthdays", "Reminders"};
  CalendarDatabase database;
  for (long long i = 0; i < 4; ++i)
    database.calendars.push_back({i + 1, std::string(kCalendars[i]), std::string(i == 2 ? "Birthday" : "Local")});
  long long rowid = 0;
  for (size_t index : device.appointments) {
    const Appointment& a = Appointments()[index];
    ++rowid;
    // Finds the calendar's row number, which is its place in kCalendars plus 1: "Birthdays" gives
    // 3. The appointment must name one of the four calendars, as nothing else ends the search.
    long long calendar = 1;
    while (std::string(kCalendars[calendar - 1]) != a.calendar) ++calendar;
    // Reminders, calendar 4, differ from events in two ways below: they have no end date, and
    // their entityType is "3" instead of "2".
    const bool reminder = calendar == 4;
    const int64_t start = DayStart(device.lastBackup) + a.daysFromBackup * kDay + a.startMinute * 60;
    CalendarItemRow item;
    item.rowid = rowid;
    item.summary = std::string(a.summary);
    if (a.location != nullptr) {
      // An item has at most one place, so the item's row number can serve as the location's too.
      // Items without a place leave gaps in the numbering.
      database.locations.push_back({rowid, std::string(a.location), std::nullopt, Text(rowid)});
      item.locationId = Text(rowid);
    }
    item.description = Optional(a.description);
    item.url = Optional(a.url);
    item.startDate = Mac(Local(start));
    item.startTz = std::string(a.allDay ? "_float" : "Europe/Berlin");
    // The end is converted on its own instead of adding the length to the converted start. If the
    // clocks change in between, the end still shows the planned time.
    if (!reminder) item.endDate = Mac(Local(start + a.lengthMinutes * 60));
    item.allDay = std::string(a.allDay ? "1" : "0");
    item.calendarId = Text(calendar);
    item.status = std::string(a.completed ? "1" : "0");
    item.entityType = std::string(reminder ? "3" : "2");
    database.items.push_back(item);
  }
  backup.AddFile(domains::kHome, kCalendarPath, CalendarBytes(database));
}

void AddVoiceMemos(BackupWriter& backup, const Device& device, Random& random) {
  std::vector<RecordingRow> rows;
  for (size_t i = 0; i < device.memos.size(); ++i) {
    const Memo& memo = device.memos[i];
    // A time on the planned clock. The file name takes its digits directly and the database row
    // takes it through Local, so that name and displayed time agree.
    const int64_t recorded = device.lastBackup - memo.daysBeforeBackup * kDay - random.Whole(1, 40) * 600;
    const std::string name = StampOf(recorded) + ".wav";
    RecordingRow row = RecordingNamed(name);
    row.date = Mac(Local(recorded)) + ".61";
    row.duration = Text(memo.seconds);
    row.customLabel = std::string(memo.label);
    rows.push_back(row);
    backup.AddFile(domains::kMedia, RecordingMediaPath(name),
                   WavBytes(memo.seconds, static_cast<unsigned>(device.lastBackup % 1000 + i)));
  }
  backup.AddFile(domains::kMedia, kRecordingsDatabasePath, RecordingsDbBytes(rows));
}

// One picture of the library: where it lies, what it shows, when it was taken.
struct Picture {
  std::string directory;
  std::string fileName;
  unsigned motif;
  int width, height;
  bool homeScreen;  // a PNG screenshot, else a JPEG photo
  int64_t taken;
};

std::string PictureBytes(const Picture& picture) {
  if (picture.homeScreen) return PngBytes(PaintHomeScreen(picture.motif, picture.width, picture.height));
  return JpegBytes(PaintPhoto(picture.motif, picture.width, picture.height));
}

// Painting is the slow part of the demo; a few threads share it.
std::vector<std::string> PaintAll(const std::vector<Picture>& pictures) {
  // Sized in advance so that each worker writes to its own element without a lock; the vector must
  // not grow while they run. The results keep the order of pictures, whichever thread paints them.
  std::vector<std::string> files(pictures.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic counter hands out each index once. A worker stops when it draws an index past the
    // end, so an empty list ends at once.
    for (size_t i = next++; i < pictures.size(); i = next++) files[i] = PictureBytes(pictures[i]);
  };
  std::vector<std::future<void>> workers;
  for (int i = 0; i < 6; ++i) workers.push_back(std::async(std::launch::async, work));
  // The workers use local variables by reference, so all must finish before the function returns.
  // get also passes on an exception thrown while painting.
  for (std::future<void>& worker : workers) worker.get();
  return files;
}

std::string PhotoName(unsigned number, const char* extension) {
  char name[32];
  // The remainder keeps the number to four digits: 412 gives "IMG_0412.JPG" and 23170 gives
  // "IMG_3170.JPG".
  snprintf(name, sizeof name, "IMG_%04u.%s", number % 10000, extension);
  return name;
}

void AddPhotos(BackupWriter& backup, const Device& device, Random& random) {
  std::vector<Picture> pictures;
  // The camera roll moves forward from 40 days before the backup, by 2 to 60 hours per picture. 40
  // days are 960 hours, so up to 16 pictures cannot pass the backup time; a longer roll needs an
  // earlier start.
  int64_t taken = device.lastBackup - 40 * kDay;
  // The camera roll ends with a screenshot of the home screen.
  for (size_t i = 0; i < device.cameraRollPhotos; ++i) {
    const unsigned number = device.firstPhotoNumber + static_cast<unsigned>(i);
    taken += random.Whole(2, 60) * 3600;
    if (i + 1 == device.cameraRollPhotos) {
      pictures.push_back({"DCIM/100APPLE", PhotoName(number, "PNG"), number, 320, 568, true, taken});
      continue;
    }
    // Every third photo, from the second on, is upright and has its width and height swapped.
    const bool portrait = i % 3 == 1;
    pictures.push_back(
        {"DCIM/100APPLE", PhotoName(number, "JPG"), number, portrait ? 480 : 640, portrait ? 640 : 480, false, taken});
  }
  // Pictures friends shared through a photo stream.
  const std::string stream = "PhotoStreamsData/" + Text(1700000000 + device.lastBackup % 100000000) + "/100APPLE";
  for (size_t i = 0; i < device.streamPhotos; ++i) {
    // The factor 7 moves stream names away from the camera roll's: a first number of 3310 gives
    // 23170, shortened to 3170 in the name.
    const unsigned number = device.firstPhotoNumber * 7 + static_cast<unsigned>(i);
    pictures.push_back(
        {stream, PhotoName(number, "JPG"), number + 3, 640, 480, false, device.lastBackup - random.Whole(1, 30) * kDay});
  }

  // files[i] belongs to pictures[i], which the loop below relies on to pair each row with its
  // content.
  const std::vector<std::string> files = PaintAll(pictures);
  std::vector<GenericAssetRow> assets;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const Picture& picture = pictures[i];
    GenericAssetRow asset = AssetAt(picture.directory, picture.fileName);
    asset.width = Text(picture.width);
    asset.height = Text(picture.height);
    asset.dateCreated = Mac(picture.taken) + ".5";
    asset.uniformTypeIdentifier = std::string(picture.homeScreen ? "public.png" : "public.jpeg");
    assets.push_back(asset);
    // The asset row holds the directory without "Media/", while the path in the backup has it in
    // front.
    backup.AddFile(domains::kCameraRoll, "Media/" + picture.directory + "/" + picture.fileName, files[i]);
  }
  backup.AddFile(domains::kCameraRoll, kPhotosDatabasePath, PhotosDbBytes(assets));
}

}  // namespace

// Writes the device's info plist, then one data set after another, and finally the manifest. The
// same device gives the same random draws again, but Local makes the stored times depend on the
// zone of this machine.
void WriteDemoBackup(const Device& device, BackupWriter& backup) {
  backup.WriteInfoPlist(DeviceInfo{std::string(device.name), std::string(device.serialNumber), device.lastBackup},
                        device.xmlInfoPlist ? PlistFormat::kXml : PlistFormat::kBinary);
  // One generator, seeded by the backup time, runs through all the steps. An added draw or a
  // changed order of the calls therefore alters the data of every later step that draws.
  Random random(static_cast<unsigned>(device.lastBackup));
  AddCallHistory(backup, device, random);
  AddContacts(backup, device, random);
  AddMessages(backup, device, random);
  AddNotes(backup, device, random);
  AddSafari(backup, device, random);
  AddCalendar(backup, device);
  AddVoiceMemos(backup, device, random);
  AddPhotos(backup, device, random);
  // Comes last, when all files have been added.
  backup.WriteManifest();
}

}  // namespace demo
