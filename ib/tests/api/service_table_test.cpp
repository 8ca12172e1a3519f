// The library as the program sees it: only its public header and its two
// exports, over a backup root that the test support writes.
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "answer_keys.h"
#include "ib_info.h"
#include "testsupport/backup_writer.h"
#include "testsupport/binary_plist_builder.h"
#include "testsupport/call_history_db.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/plist_text.h"
#include "testsupport/safari_files.h"
#include "testsupport/sample_backup.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sms_db.h"
#include "testsupport/special_files.h"
#include "testsupport/temp_dir.h"
#include "testsupport/watchdog.h"

namespace {

using testsupport::BackupWriter;
using testsupport::TempDir;

// Keeps the keys in the order ForEachDictItem visits them, so comparing the result with a Keys
// list checks the order of the keys as well as their presence.
std::vector<std::string> KeysOf(plist_t dict) {
  std::vector<std::string> keys;
  testsupport::ForEachDictItem(dict, [&keys](const std::string& key, plist_t) { keys.push_back(key); });
  return keys;
}

std::string StringAt(plist_t dict, const char* key) {
  plist_t node = plist_dict_get_item(dict, key);
  char* text = nullptr;
  if (node != nullptr) plist_get_string_val(node, &text);
  std::string value = text != nullptr ? text : "<none>";
  free(text);
  return value;
}

// A text of a node; nullopt for none.
using Text = std::optional<std::string>;
const Text kNone = std::nullopt;
// Turning the pointer into an optional keeps null apart from "" and lets a table of expected
// values hold either, compared by content and not by address.
Text TextOf(const char* text) { return text != nullptr ? Text(text) : kNone; }

// All ones (18446744073709551615) marks a missing key or a node that is not an unsigned integer,
// so neither can pass for a real 0. A stored -1 widened to 64 bits reads the same, so this helper
// cannot tell that value from a missing one.
uint64_t UintAt(plist_t dict, const char* key) {
  uint64_t value = ~0ull;
  plist_t node = plist_dict_get_item(dict, key);
  if (node != nullptr && plist_get_node_type(node) == PLIST_UINT) plist_get_uint_val(node, &value);
  return value;
}

using Keys = std::vector<std::string>;

// Taking the array by reference lets the compiler deduce Count, so a key added to a published
// table is picked up without a change here. The copy into strings makes == compare texts; the raw
// pointers would compare by address.
template <size_t Count>
Keys KeysFrom(const char* const (&keys)[Count]) {
  return Keys(std::begin(keys), std::end(keys));
}

// Each kind's answers hold the published keys, in the published order.
const std::map<unsigned, Keys> kKeysOfKind = {
    {KindCallHistory, KeysFrom(call_keys::kAll)},
    {KindContacts, KeysFrom(contact_keys::kAll)},
    {KindMessages, KeysFrom(chat_keys::kAll)},
    {KindNotes, KeysFrom(note_keys::kAll)},
    {KindCalendar, KeysFrom(calendar_keys::kAll)},
    {KindReminders, KeysFrom(calendar_keys::kAll)},
    {KindVoiceMemos, KeysFrom(memo_keys::kAll)},
    {KindCameraRoll, KeysFrom(photo_keys::kAll)},
    {KindPhotos, KeysFrom(photo_keys::kAll)},
};
// Kept out of kKeysOfKind because the answer for KindSafari mixes bookmarks and history entries,
// whose keys differ; the test picks the check by each item's type.
const Keys kBookmarkKeys = KeysFrom(safari_keys::kAll);
// These are the keys of the dictionaries nested under chat_keys::kMessage, one level below the
// chats that kKeysOfKind describes.
const Keys kMessageKeys = KeysFrom(message_keys::kAll);

// A backup root under $APPDATA with the backups the tests need.
class ServiceTableTest : public testing::Test {
 protected:
  // `root` ends in "/" because the tests append folder names to it directly. It is built from
  // `appData`, which is declared earlier and so already exists, and APPDATA is set before the
  // service is created.
  ServiceTableTest() : root(appData.path() + "Apple Computer/MobileSync/Backup/") {
    testsupport::MakeDirs(root);
    service = CreateDataRecoveryService();
  }
  // The body runs before the members are destroyed, so the service is released while the variable,
  // the time zone and the temporary folder are still in place. Lists are not released here; a test
  // hands each one back through FreeBackupInfoList itself.
  ~ServiceTableTest() override { FreezEvarerUdudavService(service); }

  // Gives the nodes in list order, and an empty vector for a null head. The pointers still belong
  // to the list and dangle once it is freed.
  std::vector<IBInfo*> Nodes(IBInfo* head) {
    std::vector<IBInfo*> nodes;
    for (IBInfo* node = head; node != nullptr; node = node->next) nodes.push_back(node);
    return nodes;
  }

  // Berlin is one hour ahead of UTC in winter, so a date formatted in UTC by mistake would show:
  // second 0 must read "1970-01-01 01:00:00".
  testsupport::ScopedTimeZone zone{"Europe/Berlin"};
  TempDir appData;
  // Must stay below `appData`, whose path it reads while it is constructed. Members are destroyed
  // in reverse order, so the variable is restored before the folder goes.
  testsupport::ScopedEnvironment appDataVariable{"APPDATA", appData.path().c_str()};
  std::string root;
  DataRecoveryService* service = nullptr;
};

TEST_F(ServiceTableTest, TableHoldsTheThreeOperations) {
  ASSERT_NE(service, nullptr);
  EXPECT_NE(service->GetBackupInfoList, nullptr);
  EXPECT_NE(service->FreeBackupInfoList, nullptr);
  EXPECT_NE(service->GetKindData, nullptr);
  // Both release functions must accept null; the test passes when these two calls return.
  service->FreeBackupInfoList(nullptr);
  FreezEvarerUdudavService(nullptr);
}

// The constructor has already made the root, so the first call sees an empty folder and the second
// a root holding just a plain file. Both must give a null head, since there is no backup folder to
// make a node from.
TEST_F(ServiceTableTest, NoRootOrAnEmptyRootGivesNoList) {
  EXPECT_EQ(service->GetBackupInfoList(), nullptr);
  testsupport::WriteFile(root + "not-a-backup.txt", "x");
  EXPECT_EQ(service->GetBackupInfoList(), nullptr);
}

TEST_F(ServiceTableTest, RootThatIsAFileGivesNoList) {
  std::filesystem::remove_all(root);
  // The trailing "/" is cut off, as a path ending in it names a folder and could not be created as
  // a file.
  testsupport::WriteFile(root.substr(0, root.size() - 1), "x");
  EXPECT_EQ(service->GetBackupInfoList(), nullptr);
}

TEST_F(ServiceTableTest, EveryKindOfAFullBackupThroughTheTable) {
  BackupWriter full(root + "0a1b2c3d-full");
  testsupport::WriteSampleBackup(full, testsupport::SampleBackupSize(), "Jürgen’s iPhone");
  // A stray journal beside a database must be neither rolled back nor removed.
  testsupport::WriteFile(full.StoredPath(testsupport::domains::kHome, "Library/SMS/sms.db") + "-journal",
                         std::string(4096, '\x5a'));
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(root);

  IBInfo* head = service->GetBackupInfoList();
  ASSERT_NE(head, nullptr);
  ASSERT_EQ(head->next, nullptr);
  EXPECT_STREQ(head->deviceName, "Jürgen’s iPhone");
  EXPECT_STREQ(head->serialNumber, "F2LN18XYZ");
  // 1418000000 is 2014-12-08 00:53:20 UTC.
  EXPECT_STREQ(head->lastBackupDate, "2014-12-08 01:53:20");
  EXPECT_EQ(std::string(head->path), root + "0a1b2c3d-full/");

  const testsupport::SampleBackupSize size;
  const std::map<unsigned, size_t> counts = {
      {KindCallHistory, size.calls},
      {KindContacts, size.contacts},
      {KindMessages, size.chats},
      {KindNotes, size.notes},
      {KindSafari, size.bookmarks + size.historyEntries},
      {KindCalendar, size.calendarItems},
      {KindVoiceMemos, size.voiceMemos},
      {KindCameraRoll, size.cameraRollPhotos},
      {KindPhotos, size.otherPhotos},
  };
  for (unsigned code = 0; code <= 10; ++code) {
    plist_t answer = service->GetKindData(head, code);
    if (code == 10) {
      EXPECT_EQ(answer, nullptr);
      continue;
    }
    ASSERT_NE(answer, nullptr) << "code " << code;
    ASSERT_EQ(plist_get_node_type(answer), PLIST_ARRAY);
    if (counts.count(code)) {
      EXPECT_EQ(plist_array_get_size(answer), counts.at(code)) << "code " << code;
    }
    for (uint32_t i = 0; i < plist_array_get_size(answer); ++i) {
      plist_t item = plist_array_get_item(answer, i);
      const Keys keys = KeysOf(item);
      if (code == KindSafari && StringAt(item, safari_keys::kType) == "bookmark") {
        EXPECT_EQ(keys, kBookmarkKeys) << "item " << i;
      } else if (code == KindSafari) {
        // History entries lack the title when the entry has none.
        EXPECT_EQ(keys[0], safari_keys::kUrl);
        EXPECT_EQ(keys[1], safari_keys::kType);
      } else {
        EXPECT_EQ(keys, kKeysOfKind.at(code)) << "code " << code << " item " << i;
      }
      if (code == KindMessages) {
        plist_t messages = plist_dict_get_item(item, chat_keys::kMessage);
        for (uint32_t m = 0; m < plist_array_get_size(messages); ++m)
          EXPECT_EQ(KeysOf(plist_array_get_item(messages, m)), kMessageKeys);
      }
    }
    plist_free(answer);
  }

  // Values that cross from one kind to another or hold non-ASCII text.
  plist_t calls = service->GetKindData(head, KindCallHistory);
  EXPECT_EQ(StringAt(plist_array_get_item(calls, 0), call_keys::kName), "Anna 0 Müller");
  EXPECT_EQ(StringAt(plist_array_get_item(calls, 1), call_keys::kName), "Caller 1 Jürgen “Ölsen”");
  EXPECT_EQ(StringAt(plist_array_get_item(calls, 0), call_keys::kType), "Incoming");
  plist_free(calls);
  plist_t chats = service->GetKindData(head, KindMessages);
  EXPECT_EQ(StringAt(plist_array_get_item(chats, 0), chat_keys::kAnother), "Anna 0 Müller");
  plist_free(chats);
  plist_t reminders = service->GetKindData(head, KindReminders);
  EXPECT_EQ(plist_array_get_size(reminders), size.calendarItems);
  plist_free(reminders);
  // Each of the kinds that share a kind object answers the items of its own
  // type.
  struct SubKind {
    unsigned code;
    const char* typeKey;
    uint64_t type;
  };
  for (const SubKind& sub : {SubKind{KindCalendar, calendar_keys::kType, kEventItem},
                             SubKind{KindReminders, calendar_keys::kType, kReminderItem},
                             SubKind{KindCameraRoll, photo_keys::kType, kCameraRollPhoto},
                             SubKind{KindPhotos, photo_keys::kType, kOtherPhoto}}) {
    plist_t answer = service->GetKindData(head, sub.code);
    EXPECT_EQ(UintAt(plist_array_get_item(answer, 0), sub.typeKey), sub.type) << "code " << sub.code;
    plist_free(answer);
  }

  service->FreeBackupInfoList(head);
  EXPECT_EQ(testsupport::SnapshotFolder(root), before);
}

// Each folder breaks a backup in a different way. The test fixes which texts a node still gets,
// and that a broken backup neither drops out of the list nor disturbs its neighbours.
TEST_F(ServiceTableTest, DamagedAndPartialBackupsKeepTheirNodes) {
  // The leading digits fix the order of the list, so nodes[0] below is this folder. "Ärger-备份"
  // comes last because its first UTF-8 byte, 0xC3, is greater than any digit.
  BackupWriter noInfo(root + "1-no-info");
  noInfo.AddFile(testsupport::domains::kWireless, testsupport::kCallHistoryPath,
                 testsupport::CallHistoryBytes({testsupport::CallHistoryRow{}}));
  noInfo.WriteManifest();

  BackupWriter badInfo(root + "2-bad-info");
  // The length is given because the content starts with a zero byte: built from the bare literal,
  // the string would be empty and would repeat the case of "5-zero-info".
  badInfo.WriteRawFile("Info.plist", std::string("\x00\x01random\xff bytes", 15));

  BackupWriter truncated(root + "3-truncated");
  testsupport::WriteSampleBackup(truncated, testsupport::SampleBackupSize(), "Cut");
  // Half the manifest is lost but "Info.plist" stays whole, so the expected table still holds all
  // three texts for this folder.
  const std::string manifest = testsupport::ReadFile(truncated.folder() + "Manifest.mbdb");
  truncated.WriteRawFile("Manifest.mbdb", manifest.substr(0, manifest.size() / 2));

  BackupWriter missing(root + "4-missing-files");
  missing.WriteInfoPlist({std::string("Missing"), std::string("S4"), 0}, testsupport::PlistFormat::kXml);
  for (const char* path : {"Library/CallHistory/call_history.db", "Library/AddressBook/AddressBook.sqlitedb",
                           "Library/SMS/sms.db", "Library/Notes/notes.sqlite", "Library/Safari/Bookmarks.db",
                           "Library/Safari/History.plist", "Library/Calendar/Calendar.sqlitedb",
                           "Media/Recordings/Recordings.db", "Media/PhotoData/Photos.sqlite"}) {
    // The manifest names each of these paths, but no contents are supplied for them, so the
    // extractors meet records whose files cannot be opened.
    testsupport::ManifestRecord record;
    record.domain = "HomeDomain";
    record.path = path;
    missing.AddRecord(record);
  }
  missing.WriteManifest();

  BackupWriter zeroInfo(root + "5-zero-info");
  zeroInfo.WriteRawFile("Info.plist", "");
  BackupWriter dirInfo(root + "6-dir-info");
  testsupport::MakeDirs(dirInfo.folder() + "Info.plist");
  BackupWriter nonAscii(root + "Ärger-备份");
  nonAscii.WriteInfoPlist({std::string("Ünïcode"), std::string("S7"), 0}, testsupport::PlistFormat::kBinary);
  testsupport::WriteFile(root + "7-plain-file", "not a backup");
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(root);

  IBInfo* head = service->GetBackupInfoList();
  const std::vector<IBInfo*> nodes = Nodes(head);
  // A node per backup folder in name order, with the texts its "Info.plist"
  // gives (none without a readable one).
  const struct {
    // Two outcomes differ here. A file that is absent, empty or a folder leaves all three texts
    // null. One that has bytes but yields no date, or holds date 0, gives the text of second 0,
    // which is 01:00:00 in Berlin.
    const char* folder;
    Text deviceName, serialNumber, lastBackupDate;
  } expected[] = {
      {"1-no-info", kNone, kNone, kNone},
      {"2-bad-info", kNone, kNone, "1970-01-01 01:00:00"},
      {"3-truncated", "Cut", "F2LN3XYZ", "2014-12-08 01:53:20"},
      {"4-missing-files", "Missing", "S4", "1970-01-01 01:00:00"},
      {"5-zero-info", kNone, kNone, kNone},
      {"6-dir-info", kNone, kNone, kNone},
      {"Ärger-备份", "Ünïcode", "S7", "1970-01-01 01:00:00"},
  };
  // Stops the test on a wrong count, since the loop indexes `expected` by node and the lines after
  // it use nodes[0]. "7-plain-file" must not be counted.
  ASSERT_EQ(nodes.size(), std::size(expected));
  for (size_t i = 0; i < nodes.size(); ++i) {
    const auto& node = expected[i];
    EXPECT_EQ(std::string(nodes[i]->path), root + node.folder + "/");
    EXPECT_EQ(TextOf(nodes[i]->deviceName), node.deviceName) << node.folder;
    EXPECT_EQ(TextOf(nodes[i]->serialNumber), node.serialNumber) << node.folder;
    EXPECT_EQ(TextOf(nodes[i]->lastBackupDate), node.lastBackupDate) << node.folder;
  }

  // The folder without "Info.plist" still gives its one call: the data of a kind is found through
  // the manifest and does not depend on the device texts.
  plist_t calls = service->GetKindData(nodes[0], KindCallHistory);
  ASSERT_NE(calls, nullptr);
  EXPECT_EQ(plist_array_get_size(calls), 1u);
  plist_free(calls);
  // Whatever a damaged backup answers, every code answers without harm.
  for (IBInfo* node : nodes)
    for (unsigned code = 0; code <= 10; ++code) {
      // Null and an array are both accepted, so the loop checks only that the calls return and
      // that whatever they give can be freed.
      plist_t answer = service->GetKindData(node, code);
      if (answer != nullptr) {
        EXPECT_EQ(plist_get_node_type(answer), PLIST_ARRAY);
        plist_free(answer);
      }
    }
  service->FreeBackupInfoList(head);
  EXPECT_EQ(testsupport::SnapshotFolder(root), before);
}

// Property lists that libplist would abort or overflow its stack on keep
// the listing and the Safari kind alive, and give what can be read.
TEST_F(ServiceTableTest, HostilePropertyListsKeepTheListingAndTheSafariKind) {
  using testsupport::BinaryPlistBuilder;
  using Ref = BinaryPlistBuilder::Ref;
  // A string of one zero unit, joined in by concatenation. Written inside a literal, the zero
  // would end the text when it is converted to a u16string, and the part after it would be lost.
  const std::u16string zero(1, u'\0');
  // A binary Info.plist of a name, an optional date and, beside them, the
  // object `other` makes.
  auto info = [](const std::u16string& name, std::optional<double> date,
                 const std::function<Ref(BinaryPlistBuilder&)>& other) {
    // A Ref is used only with the builder that made it, which is why `other` receives `b` and does
    // not bring a finished object of its own.
    BinaryPlistBuilder b;
    std::vector<std::pair<Ref, Ref>> items = {{b.AsciiString("Device Name"), b.Utf16String(name)}};
    if (date) items.emplace_back(b.AsciiString("Last Backup Date"), b.Date(*date));
    if (other) items.emplace_back(b.AsciiString("Other"), other(b));
    const Ref top = b.Dict(items);
    return b.Bytes(top);
  };
  auto history = [](const std::u16string& url, const std::u16string& title,
                    const std::function<Ref(BinaryPlistBuilder&)>& other) {
    BinaryPlistBuilder b;
    const Ref entry = b.Dict({{b.AsciiString(""), b.Utf16String(url)}, {b.AsciiString("title"), b.Utf16String(title)}});
    // `other` is placed beside "WebHistoryDates" and not inside an entry, so the entry itself is
    // well formed and is lost only if the whole file is refused.
    std::vector<std::pair<Ref, Ref>> items = {{b.AsciiString("WebHistoryDates"), b.Array({entry})}};
    if (other) items.emplace_back(b.AsciiString("Other"), other(b));
    const Ref top = b.Dict(items);
    return b.Bytes(top);
  };
  auto deep = [](BinaryPlistBuilder& b) { return testsupport::NestedArrays(b, 100000); };
  // Each history file is paired with one good bookmark, so the answers show whether a refused
  // history also costs the bookmarks. The manifest is written last, after both files have been
  // added.
  auto addSafari = [](BackupWriter& backup, const std::string& historyBytes) {
    backup.AddFile(testsupport::domains::kHome, testsupport::kHistoryPlistPath, historyBytes);
    backup.AddFile(testsupport::domains::kHome, testsupport::kBookmarksPath,
                   testsupport::SafariBookmarksBytes({{"Kept", "https://kept.example/"}}));
    backup.WriteManifest();
  };
  BackupWriter zeros(root + "1-zeros");
  zeros.WriteRawFile("Info.plist", info(u"Pho" + zero + u"ne", std::nullopt, nullptr));
  addSafari(zeros, history(u"https://a.example/" + zero + u"x", u"Tit" + zero + u"le", nullptr));
  BackupWriter deepInfo(root + "2-deep-info");
  deepInfo.WriteRawFile("Info.plist", info(u"Deep", std::nullopt, deep));
  BackupWriter deepHistory(root + "3-deep-history");
  // 2100-01-01 00:00:00 UTC, past 32 bits of seconds since 2001.
  deepHistory.WriteRawFile("Info.plist", info(u"Far", 3124137600.0, nullptr));
  addSafari(deepHistory, history(u"https://lost.example/", u"Lost", deep));

  // The head is not kept in a variable of its own; nodes.front() is the head and is what gets
  // freed at the end.
  const std::vector<IBInfo*> nodes = Nodes(service->GetBackupInfoList());
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_STREQ(nodes[0]->deviceName, "Pho");
  // The name "Deep" was written, but the deeply nested object beside it makes the whole file
  // unreadable, so the name is lost too and the date falls back to second 0.
  EXPECT_EQ(nodes[1]->deviceName, nullptr);
  EXPECT_STREQ(nodes[1]->lastBackupDate, "1970-01-01 01:00:00");
  EXPECT_STREQ(nodes[2]->deviceName, "Far");
  // 3124137600 + 978307200 = 4102444800 seconds since 1970, midnight UTC at the start of 2100,
  // shown one hour later. Cut to a signed 32-bit number, the date would land in 1963.
  EXPECT_STREQ(nodes[2]->lastBackupDate, "2100-01-01 01:00:00");

  const std::string bookmark =
      "{\"url\": \"https://kept.example/\", \"type\": \"bookmark\", \"title\": \"Kept\", "
      "\"lastVisitedDate\": \"\", \"visitCount\": 1}";
  // In list order. The first answer has the history entry before the bookmark, with url and title
  // both cut at the zero. The second folder was given no manifest and so has no items. The third
  // loses its history but keeps the bookmark.
  const std::string expected[] = {
      "[{\"url\": \"https://a.example/\", \"type\": \"history\", \"title\": \"Tit\"}, " + bookmark + "]",
      "[]",
      "[" + bookmark + "]",
  };
  for (size_t i = 0; i < nodes.size(); ++i) {
    plist_t answer = service->GetKindData(nodes[i], KindSafari);
    EXPECT_EQ(testsupport::PlistText(answer), expected[i]) << nodes[i]->path;
    plist_free(answer);
  }
  service->FreeBackupInfoList(nodes.front());
}

// A FIFO, a link to /dev/zero or a folder where the manifest, "Info.plist"
// or a stored file belongs is taken for a missing file: the listing and
// every kind answer, none waits on a FIFO or reads a device without end.
TEST_F(ServiceTableTest, SpecialFilesInABackupAreTakenForMissingFiles) {
  testsupport::SpecialFileMaker special;
  testsupport::SampleBackupSize size;
  size.otherManifestRecords = 0;
  for (const testsupport::SpecialFile kind : testsupport::kSpecialFiles) {
    const std::string name = testsupport::NameOf(kind);
    // The last word of the folder name says which part is replaced, and the checks at the end find
    // the " info/" folders by it.
    BackupWriter manifest(root + name + " manifest");
    testsupport::WriteSampleBackup(manifest, size, "Manifest");
    special.Make(kind, manifest.folder() + "Manifest.mbdb");
    BackupWriter info(root + name + " info");
    testsupport::WriteSampleBackup(info, size, "Info");
    special.Make(kind, info.folder() + "Info.plist");
    BackupWriter stored(root + name + " stored");
    testsupport::WriteSampleBackup(stored, size, "Stored");
    // Each stored file's path follows from its record's domain and path, so walking the records
    // reaches every file the manifest lists. Both fields are optionals and must be set in the
    // records the sample writes.
    for (const testsupport::ManifestRecord& record : stored.records())
      special.Make(kind, stored.StoredPath(*record.domain, *record.path));
  }
  const testsupport::FolderSnapshot before = testsupport::SnapshotFolder(root);

  // Declared outside the lambda, which fills it and `items` by reference, because the checks below
  // need both once the timed part is over.
  IBInfo* head = nullptr;
  // Items per kind of each backup, in the order of the list.
  std::vector<std::vector<uint32_t>> items;
  // The time limit turns an endless wait or read into a failed test. The second callable is there
  // to release opens that still wait on a FIFO, so that a stuck call can come to an end.
  ASSERT_TRUE(testsupport::ReturnsWithin(
      std::chrono::seconds(20),
      [&] {
        head = service->GetBackupInfoList();
        for (IBInfo* node : Nodes(head)) {
          items.emplace_back();
          for (unsigned code = 0; code < 10; ++code) {
            plist_t answer = service->GetKindData(node, code);
            // Null counts as 0, the same as an empty array, so the checks below do not depend on
            // which of the two a kind gives. plist_free accepts null.
            items.back().push_back(answer != nullptr ? plist_array_get_size(answer) : 0);
            plist_free(answer);
          }
        }
      },
      [&] { special.ReleaseWaitingOpens(); }));

  const std::vector<IBInfo*> nodes = Nodes(head);
  // Three backups were written for each special file kind: manifest, info and stored.
  ASSERT_EQ(nodes.size(), 3 * std::size(testsupport::kSpecialFiles));
  const std::vector<uint32_t> none(10, 0);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const std::string folder = nodes[i]->path;
    // With only "Info.plist" replaced, the manifest and the databases are intact, so the name is
    // lost but the items are all there. In the other two groups nothing can be reached and all ten
    // counts must be 0.
    if (folder.find(" info/") != std::string::npos) {
      EXPECT_EQ(nodes[i]->deviceName, nullptr) << folder;
      EXPECT_EQ(items[i][KindCallHistory], size.calls) << folder;
      EXPECT_EQ(items[i][KindCameraRoll], size.cameraRollPhotos) << folder;
    } else {
      EXPECT_EQ(items[i], none) << folder;
    }
  }
  service->FreeBackupInfoList(head);
  EXPECT_EQ(testsupport::SnapshotFolder(root), before);
}

// Two lists held at once must share nothing: `second` is read after `first` has been freed. The
// backups contain no files at all, which also shows that a bare folder is enough for a node.
TEST_F(ServiceTableTest, EveryCallBuildsANewList) {
  BackupWriter a(root + "a");
  BackupWriter b(root + "b");
  IBInfo* first = service->GetBackupInfoList();
  IBInfo* second = service->GetBackupInfoList();
  ASSERT_EQ(Nodes(first).size(), 2u);
  ASSERT_EQ(Nodes(second).size(), 2u);
  EXPECT_NE(first, second);
  service->FreeBackupInfoList(first);
  EXPECT_EQ(std::string(second->next->path), root + "b/");
  service->FreeBackupInfoList(second);
}

}  // namespace
