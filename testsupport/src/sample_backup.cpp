/*
 * Fills a backup with generated phone data of a chosen size, for tests that need many records or
 * awkward text. WriteSampleBackup directs the work: the device information comes first, then half
 * of the filler records, the content kinds, the other half and at last the manifest. The functions
 * for the content kinds derive their rows from the loop index, turn them into database or plist
 * bytes and hand these to the shared BackupWriter. Filler records come from fixed seeds, so
 * nothing depends on the clock. SampleContactNumber ties calls and chats to address book entries,
 * so these must be given the same contact count.
 */
#include "testsupport/sample_backup.h"

#include <vector>

#include "testsupport/address_book_db.h"
#include "testsupport/calendar_db.h"
#include "testsupport/call_history_db.h"
#include "testsupport/media_files.h"
#include "testsupport/notes_db.h"
#include "testsupport/photos_db.h"
#include "testsupport/recordings_db.h"
#include "testsupport/safari_files.h"
#include "testsupport/sample_manifest.h"
#include "testsupport/sms_db.h"

namespace testsupport {

namespace {

// Seconds since 2001 of a day in December 2014, and of 1970 for Unix times.
const long long kMacDay = 440000000;
const long long kUnixDay = 1418000000;

std::string Text(size_t value) { return std::to_string(value); }

// Every third text holds characters outside ASCII, quotes and a backslash.
std::string Named(const char* stem, size_t index) {
  // The index picks the ending, so neighbouring rows differ: Named("Note", 3) is plain "Note 3",
  // index 1 adds umlauts and curly quotes, and index 2 adds Chinese characters, a backslash and
  // single quotes. These reach both the hex and the quoted form of SqlLiteral.
  static const char* const kDecorations[] = {"", " Jürgen “Ölsen”", " 数据 \\ 'quoted'"};
  return stem + (" " + Text(index)) + kDecorations[index % 3];
}

// Mixes known and unknown callers and leaves some fields unset at different intervals, so that the
// combinations vary from row to row.
void AddCallHistory(BackupWriter& backup, size_t calls, size_t contacts) {
  std::vector<CallHistoryRow> rows;
  for (size_t i = 0; i < calls; ++i) {
    CallHistoryRow row;
    // Even calls take a contact's number and odd ones a number outside the address book. With 5
    // contacts, call 6 belongs to contact 1. The test for zero contacts comes first because the
    // remainder would otherwise divide by zero.
    row.address = contacts > 0 && i % 2 == 0 ? SampleContactNumber(i % contacts) : "+4930" + Text(1000000 + i);
    row.date = Text(kUnixDay + i * 3600);
    // Keeps durations between 0 and 7199: call 119 gives 7259 % 7200 = 59.
    row.duration = Text(i * 61 % 7200);
    // The flags run 4, 5, 0, 5, 4, 0 and then repeat, since the two remainders share a cycle of
    // six.
    row.flags = i % 3 == 2 ? std::string("0") : Text(4 + i % 2);
    if (i % 4 == 1) row.name = Named("Caller", i);
    row.countryCode = std::string("262");
    if (i % 5 != 4) row.networkCode = std::string("01");
    rows.push_back(row);
  }
  backup.AddFile(domains::kWireless, kCallHistoryPath, CallHistoryBytes(rows));
}

// Creates one person and three values for each contact. The first value holds
// SampleContactNumber(i), the same text that calls and messages use, so a lookup by number can
// find the name.
void AddAddressBook(BackupWriter& backup, size_t contacts) {
  std::vector<AddressBookPerson> persons;
  std::vector<AddressBookValue> values;
  for (size_t i = 0; i < contacts; ++i) {
    AddressBookPerson person;
    person.rowid = static_cast<long long>(i + 1);
    person.first = Named("Anna", i);
    if (i % 2 == 0) person.last = std::string("Müller");
    if (i % 3 == 0) person.organization = std::string("Velmora GmbH");
    // Odd contacts have no note, even ones have a note with a line break and double quotes.
    person.note = i % 2 == 1 ? SqlText() : SqlText("Line one\nline \"two\"");
    person.creationDate = Text(kMacDay + i);
    persons.push_back(person);
    // The first field repeats the person's rowid, i + 1, and so joins the value to its owner. The
    // third value has no label, which covers the unset case.
    values.push_back({Text(i + 1), std::string("_$!<Mobile>!$_"), SampleContactNumber(i), 3});
    values.push_back({Text(i + 1), std::string("_$!<Home>!$_"), "+4940" + Text(2000000 + i), 3});
    values.push_back({Text(i + 1), std::nullopt, "anna" + Text(i) + "@example.org", 4});
  }
  backup.AddFile(domains::kHome, kAddressBookPath, AddressBookBytes(persons, values));
}

// Builds chats with one handle each and joins them to their messages. While contacts are in use,
// keep chats no greater than contacts: the even chats then have distinct numbers, as the UNIQUE
// (id, service) rule of the handle table demands.
void AddMessages(BackupWriter& backup, size_t chats, size_t messagesPerChat, size_t contacts) {
  SmsDatabase database;
  // Runs on across the chats, because message rowids must be unique in the whole table. With 50
  // messages per chat, the second chat starts at 51.
  int64_t messageId = 0;
  for (size_t c = 0; c < chats; ++c) {
    // Chat and handle share this number, so the join row for chat 3 is simply 3, 3 and its
    // messages name handle 3.
    const int64_t chatId = static_cast<int64_t>(c + 1);
    const std::string number = contacts > 0 && c % 2 == 0 ? SampleContactNumber(c % contacts) : "+4917" + Text(3000000 + c);
    database.chats.push_back({chatId, number});
    SmsHandleRow handle;
    handle.rowid = chatId;
    handle.id = number;
    handle.country = std::string("de");
    handle.uncanonicalizedId = number;
    handle.service = c % 2 == 0 ? "iMessage" : "SMS";
    database.handles.push_back(handle);
    database.chatHandles.push_back({Text(c + 1), Text(c + 1)});
    for (size_t m = 0; m < messagesPerChat; ++m) {
      SmsMessageRow message;
      message.rowid = ++messageId;
      // Every fourth message has no text. Of the rest, those with m % 5 == 1 end in a closing
      // script tag, which would cut a page short if it were copied unescaped into a script.
      // Message 11 meets both conditions and stays without text.
      message.text = m % 4 == 3 ? SqlText() : SqlText(Named("Message", m) + (m % 5 == 1 ? "\n</script>" : ""));
      message.handleId = Text(c + 1);
      // Chats start 100000 seconds apart and messages 60 seconds apart, so message 2 of the second
      // chat is dated 440100120. Up to 1666 messages per chat, the time spans of the chats do not
      // overlap.
      message.date = Text(kMacDay + c * 100000 + m * 60);
      message.isFromMe = Text(m % 2);
      database.messages.push_back(message);
      database.chatMessages.push_back({Text(c + 1), Text(static_cast<size_t>(messageId))});
    }
  }
  backup.AddFile(domains::kHome, kSmsPath, SmsDbBytes(database));
}

// Note and body rows are made in pairs with the same key. Every third note has no text of its own
// but still gets a body.
void AddNotes(BackupWriter& backup, size_t notes) {
  NotesDatabase database;
  for (size_t i = 0; i < notes; ++i) {
    const int64_t pk = static_cast<int64_t>(i + 1);
    // The first date carries a fraction and the second is a whole number 9.5 seconds later, so
    // both spellings occur: note 2 has 440086400.5 and 440086410.
    database.notes.push_back({pk, Text(i + 1), Text(kMacDay + i * 86400) + ".5", Text(kMacDay + i * 86400 + 10),
                              i % 3 == 2 ? SqlText() : SqlText(Named("Note", i))});
    database.bodies.push_back({pk, Text(i + 1), "<div>" + Named("Body", i) + "</div>"});
  }
  backup.AddFile(domains::kHome, kNotesPath, NotesDbBytes(database));
}

// Writes bookmarks and history as two separate files, with independent counts.
void AddSafari(BackupWriter& backup, size_t bookmarks, size_t historyEntries) {
  std::vector<SafariBookmark> rows;
  for (size_t i = 0; i < bookmarks; ++i)
    rows.push_back({i % 3 == 2 ? SqlText() : SqlText(Named("Bookmark", i)), "https://example.org/b/" + Text(i)});
  backup.AddFile(domains::kHome, kBookmarksPath, SafariBookmarksBytes(rows));
  std::vector<SafariHistoryEntry> entries;
  for (size_t i = 0; i < historyEntries; ++i) {
    SafariHistoryEntry entry;
    // The query part holds double quotes, so the address needs escaping wherever it is put into
    // markup.
    entry.url = "https://example.org/h/" + Text(i) + "?q=\"x\"";
    // Every third page stays untitled, and NewSafariHistoryEntry then omits the title key.
    if (i % 3 != 2) entry.title = Named("Page", i);
    entry.lastVisitedDate = Text(kMacDay + i * 600) + ".25";
    entry.visitCount = i + 1;
    entries.push_back(entry);
  }
  backup.AddFile(domains::kHome, kHistoryPlistPath, SafariHistoryBytes(entries, PlistFormat::kBinary));
}

// Creates twice as many rows as asked for: the first half are meetings and the second half
// reminders, all in one table.
void AddCalendar(BackupWriter& backup, size_t items) {
  CalendarDatabase database;
  // The ids 1 to 3 are what calendarId refers to below, so the order and numbers here must match
  // that choice.
  database.calendars = {{1, std::string("Work"), std::string("Local")},
                        {2, std::string("Reminders"), std::string("Local")},
                        {3, std::string("Birthdays"), std::string("Birthday")}};
  database.locations = {{1, std::string("Büro, 3. Stock"), std::string("Hauptstraße 1"), std::nullopt}};
  for (size_t i = 0; i < items * 2; ++i) {
    CalendarItemRow item;
    // The index is not reset for the second half: with 4 items, the reminders are numbered from 4
    // to 7.
    item.summary = Named(i < items ? "Meeting" : "Reminder", i);
    if (i % 2 == 0) item.locationId = std::string("1");
    if (i % 3 == 1) item.description = std::string("Bring \"slides\"\nand coffee");
    if (i % 4 == 0) item.url = std::string("https://example.org/event");
    item.startDate = Text(kMacDay + i * 7200);
    if (i % 5 != 3) item.endDate = Text(kMacDay + i * 7200 + 3600);
    item.allDay = Text(i % 2);
    // Meetings belong to calendar 1; later rows alternate between 2 for an even index and 3 for an
    // odd one.
    item.calendarId = i < items ? std::string("1") : Text(2 + i % 2);
    item.status = Text(i % 3);
    database.items.push_back(item);
  }
  backup.AddFile(domains::kHome, kCalendarPath, CalendarBytes(database));
}

// Adds an audio file for each memo and then one database that lists them all. File and row are
// made from the same name, which lets ZPATH be matched with the backup's path.
void AddVoiceMemos(BackupWriter& backup, size_t memos) {
  std::vector<RecordingRow> rows;
  for (size_t i = 0; i < memos; ++i) {
    // Memo 12 becomes "20141212 101522-12.m4a". Day and seconds repeat after a while; the index at
    // the end keeps the names apart.
    const std::string name = "2014121" + Text(i % 10) + " 1015" + Text(10 + i % 50) + "-" + Text(i) + ".m4a";
    RecordingRow row = RecordingNamed(name);
    if (i % 2 == 1) row.customLabel = Named("Memo", i);
    rows.push_back(row);
    backup.AddFile(domains::kMedia, RecordingMediaPath(name), M4aBytes(static_cast<unsigned>(5 + i % 60)));
  }
  backup.AddFile(domains::kMedia, kRecordingsDatabasePath, RecordingsDbBytes(rows));
}

// Adds camera roll pictures first and then pictures from a photo stream, with one asset row for
// each file and the database at the end.
void AddPhotos(BackupWriter& backup, size_t cameraRoll, size_t others) {
  // Two small images are built once and reused, since encoding one per photo would slow a backup
  // with thousands of them.
  static const std::string jpeg = JpegBytes(64, 48);
  static const std::string png = PngBytes(48, 64);
  std::vector<GenericAssetRow> assets;
  for (size_t i = 0; i < cameraRoll + others; ++i) {
    const bool inDcim = i < cameraRoll;
    // A new folder starts after 1000 pictures: index 999 lies in 100APPLE and index 1000 in
    // 101APPLE. The index runs on into the photo stream, so no file name is used twice.
    const std::string directory = inDcim ? "DCIM/" + Text(100 + i / 1000) + "APPLE"
                                         : "PhotoStreamsData/1234567/" + Text(100 + i / 1000) + "APPLE";
    const std::string fileName = "IMG_" + Text(1000 + i) + (i % 4 == 3 ? ".PNG" : ".JPG");
    // The asset row has the directory without the leading "Media/", which the backup path adds.
    assets.push_back(AssetAt(directory, fileName));
    backup.AddFile(domains::kCameraRoll, "Media/" + directory + "/" + fileName, i % 4 == 3 ? png : jpeg);
  }
  backup.AddFile(domains::kCameraRoll, kPhotosDatabasePath, PhotosDbBytes(assets));
}

// Records of no kind; media paths are moved aside so that they neither
// match nor replace the real media files.
void AddOtherRecords(BackupWriter& backup, size_t count, uint32_t seed) {
  // The loop variable is a copy, so its path can be changed before it is handed on. The generator
  // sets a path on each record, which makes the dereference valid.
  for (ManifestRecord record : SampleManifestRecords(count, seed)) {
    // Tests for the prefix alone: a path with "Media/" further in is kept.
    // "Media/DCIM/100APPLE/IMG_0001.JPG" moves below the cache folder with its old path as the
    // tail.
    if (record.path->rfind("Media/", 0) == 0) record.path = "Library/Caches/com.apple.mobileslideshow/" + *record.path;
    backup.AddRecord(record);
  }
}

}  // namespace

// Sizes for a load test. Products count too: 2000 chats of 50 messages make 100000 messages, and
// 2500 calendar items become 5000 rows.
SampleBackupSize LargeSampleBackupSize() {
  SampleBackupSize size;
  size.calls = 20000;
  size.contacts = 5000;
  size.chats = 2000;
  size.messagesPerChat = 50;
  size.notes = 2000;
  size.bookmarks = 5000;
  size.historyEntries = 5000;
  size.calendarItems = 2500;
  size.voiceMemos = 500;
  size.cameraRollPhotos = 15000;
  size.otherPhotos = 5000;
  // 300 000 records in all with the files above.
  size.otherManifestRecords = 300000 - (20000 + 500 + 8);
  return size;
}

// Gives the same number for the same index wherever it is called, which is what links the kinds:
// index 2 is +491514000002.
std::string SampleContactNumber(size_t index) { return "+49151" + Text(4000000 + index); }

void WriteSampleBackup(BackupWriter& backup, const SampleBackupSize& size, const std::string& deviceName) {
  // The length of the device name, in bytes, goes into the second field, so names of different
  // lengths give different values there.
  backup.WriteInfoPlist(DeviceInfo{deviceName, "F2LN" + Text(deviceName.size()) + "XYZ", kUnixDay}, PlistFormat::kBinary);
  // Other records first, as a phone lists many files before the databases.
  AddOtherRecords(backup, size.otherManifestRecords / 2, 11);
  AddCallHistory(backup, size.calls, size.contacts);
  AddAddressBook(backup, size.contacts);
  AddMessages(backup, size.chats, size.messagesPerChat, size.contacts);
  AddNotes(backup, size.notes);
  AddSafari(backup, size.bookmarks, size.historyEntries);
  AddCalendar(backup, size.calendarItems);
  AddVoiceMemos(backup, size.voiceMemos);
  AddPhotos(backup, size.cameraRollPhotos, size.otherPhotos);
  // Takes what the first half left, so an odd count loses nothing: 7 splits into 3 and 4. The
  // other seed gives a different series of records.
  AddOtherRecords(backup, size.otherManifestRecords - size.otherManifestRecords / 2, 12);
  // Comes last, after all files and records have been added to the writer.
  backup.WriteManifest();
}

}  // namespace testsupport
