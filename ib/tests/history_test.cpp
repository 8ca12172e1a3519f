#include "kind/safari/history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mbdb/mbdb.h"
#include "testsupport/backup_writer.h"
#include "testsupport/binary_plist_builder.h"
#include "testsupport/hostile_plists.h"
#include "testsupport/plist_bytes.h"
#include "testsupport/plist_text.h"
#include "testsupport/safari_files.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::BackupWriter;
using testsupport::BinaryPlistBuilder;
using Ref = BinaryPlistBuilder::Ref;
using testsupport::PlistFormat;
using testsupport::SafariBookmark;
using testsupport::SafariHistoryEntry;
using testsupport::ScopedTimeZone;
using testsupport::TempDir;
namespace domains = testsupport::domains;

// One answer item as its keys and values in insertion order; strings as
// they stand (a malformed one marked), unsigned integers as digits, other
// nodes by their type.
using Item = std::vector<std::pair<std::string, std::string>>;
using Items = std::vector<Item>;

// A string "3" and an unsigned 3 give the same text here, so a comparison of items does not tell
// the two apart.
std::string Describe(plist_t value) {
  switch (plist_get_node_type(value)) {
    case PLIST_STRING:
      return testsupport::StringNodeText(value);
    case PLIST_UINT: {
      uint64_t number = 0;
      plist_get_uint_val(value, &number);
      return std::to_string(number);
    }
    case PLIST_DICT:
      return "<dict>";
    default:
      return "<other>";
  }
}

// The pairs stay in a list and not in a map, so a comparison also checks the order of the keys.
Item DescribeItem(plist_t dict) {
  Item item;
  testsupport::ForEachDictItem(dict, [&item](const std::string& key, plist_t value) {
    item.emplace_back(key, Describe(value));
  });
  return item;
}

// The database holds no visit time, so none is made up.
Item Bookmark(const std::string& url, const std::string& title) {
  // A bookmark has its title key even when the title is empty, unlike a history entry, which
  // leaves out a title it does not have. The visit count is a fixed 1.
  return {{"url", url}, {"type", "bookmark"}, {"title", title}, {"lastVisitedDate", ""}, {"visitCount", "1"}};
}

const char* const kBerlin = "Europe/Berlin";

// Keeps the folder and its writer behind pointers, so that a test running through a table of cases
// can start a new backup for each one with StartBackup.
class HistoryTest : public testing::Test {
 protected:
  HistoryTest() { StartBackup(); }

  // Drops the backup written so far and starts an empty one.
  void StartBackup() {
    // The writer was made for the old folder, so it goes first. The new folder must then exist
    // before a writer can be given its path.
    writer.reset();
    dir = std::make_unique<TempDir>();
    writer = std::make_unique<BackupWriter>(dir->path());
  }

  void AddBookmarks(const std::vector<SafariBookmark>& bookmarks, const char* domain = domains::kHome) {
    writer->AddFile(domain, testsupport::kBookmarksPath, testsupport::SafariBookmarksBytes(bookmarks));
  }
  void AddHistoryBytes(const std::string& bytes, const char* domain = domains::kHome) {
    writer->AddFile(domain, testsupport::kHistoryPlistPath, bytes);
  }
  void AddHistory(const std::vector<SafariHistoryEntry>& entries, PlistFormat format = PlistFormat::kBinary) {
    AddHistoryBytes(testsupport::SafariHistoryBytes(entries, format));
  }
  // A History.plist whose "WebHistoryDates" holds `entries`, which it takes.
  void AddHistoryNodes(std::vector<plist_t> entries, PlistFormat format = PlistFormat::kBinary) {
    plist_t root = testsupport::NewSafariHistoryRoot({});
    plist_t dates = plist_dict_get_item(root, "WebHistoryDates");
    // Appending hands each node over to the root, and plist_free below releases them together. A
    // test must not free or reuse the nodes it passed in.
    for (plist_t entry : entries) plist_array_append_item(dates, entry);
    AddHistoryBytes(testsupport::PlistBytes(root, format));
    plist_free(root);
  }
  void AddUnrelatedFile() { writer->AddFile(domains::kHome, "Library/SMS/sms.db", "not read"); }

  // The answer for the backup written so far.
  Items Read() {
    // The manifest is written anew on each call, so a test can read, add or change files, and read
    // again.
    writer->WriteManifest();
    Mbdb mbdb;
    EXPECT_TRUE(mbdb.Load(writer->folder()));
    // The History object is gone after this statement, but the answer belongs to the caller and
    // stays valid until it is freed below.
    plist_t answer = History().GetData(&mbdb, 4);
    EXPECT_EQ(plist_get_node_type(answer), PLIST_ARRAY);
    Items items;
    for (uint32_t i = 0; i < plist_array_get_size(answer); ++i)
      items.push_back(DescribeItem(plist_array_get_item(answer, i)));
    plist_free(answer);
    return items;
  }

  // Declared before writer, so that the writer is destroyed first and its folder after it.
  std::unique_ptr<TempDir> dir;
  std::unique_ptr<BackupWriter> writer;
};

// First the manifest has no records, then one that is no Safari file. Both must give an array
// without items, not a null answer.
TEST_F(HistoryTest, WithoutEitherFileTheAnswerIsAnEmptyArray) {
  EXPECT_TRUE(Read().empty());
  AddUnrelatedFile();
  EXPECT_TRUE(Read().empty());
}

TEST_F(HistoryTest, BookmarksWithoutAUrlAreSkipped) {
  // A null url, an empty one and the exact text "NULL" each count as no url. The comparison is by
  // case, so "null" is kept as a url. A null title does not drop the bookmark but reads as empty.
  AddBookmarks({
      {"Apple", "https://www.apple.com/"},
      {"BookmarksBar", std::nullopt},  // a folder
      {"Empty", ""},
      {"Literal", "NULL"},
      {std::nullopt, "https://untitled.example/"},
      {"lowercase", "null"},
      {"\xFF\xFE" "bad \xC3", "https://bytes.example/\xE9"},  // not UTF-8: kept as it stands
  });
  // The literal is split after \xFE because a hex escape takes in each hex digit that follows, and
  // the "bad" behind it would be read as part of the number.
  EXPECT_EQ(Read(), (Items{Bookmark("https://www.apple.com/", "Apple"), Bookmark("https://untitled.example/", ""),
                           Bookmark("null", "lowercase"),
                           Bookmark("https://bytes.example/\xE9", "\xFF\xFE" "bad \xC3")}));
}

TEST_F(HistoryTest, BookmarksFromDatabasesThatCannotBeQueried) {
  // The file may be no database at all, lack the url column or lack the table. SQLite takes a file
  // of zero bytes as an empty database, so the last case also ends with a missing table.
  const std::string badDatabases[] = {
      "this is not an SQLite database at all, just text",
      testsupport::SqliteBytes("CREATE TABLE bookmarks (id INTEGER PRIMARY KEY, title TEXT);"
                               "INSERT INTO bookmarks (title) VALUES ('no url column');"),
      testsupport::SqliteBytes("CREATE TABLE generations (generation INTEGER NOT NULL);"),
      "",
  };
  for (const std::string& bytes : badDatabases) {
    StartBackup();
    writer->AddFile(domains::kHome, testsupport::kBookmarksPath, bytes);
    // The history comes after the broken database in the manifest, so its item shows that the
    // failure did not end the walk.
    AddHistory({{"https://kept.example/", "Kept", "0.0", 1}}, PlistFormat::kXml);
    const Items items = Read();
    ASSERT_EQ(items.size(), 1u) << bytes.size();
    EXPECT_EQ(items[0][0].second, "https://kept.example/");
  }
}

TEST_F(HistoryTest, HistoryEntriesInBothFormatsGiveLocalDates) {
  ScopedTimeZone zone(kBerlin);
  const std::vector<SafariHistoryEntry> entries = {
      {"https://www.apple.com/", "Apple", "441763200.5", 3},
      {"https://summer.example/", "Summer", "15681600.9", 12},  // 2001-07-01 12:00:00 UTC
      {"https://zero.example/", std::nullopt, "0.0", 1},
  };
  // Dates are seconds since 2001 in UTC, shown in local time without the fraction. Berlin is one
  // hour ahead in winter, so 441763200.5 gives 01:00 on 2015-01-01, and two hours ahead in summer,
  // so noon on 2001-07-01 gives 14:00. The entry without a title has no title key in its item.
  const Items expected = {
      {{"url", "https://www.apple.com/"}, {"type", "history"}, {"title", "Apple"},
       {"lastVisitedDate", "2015-01-01 01:00:00"}, {"visitCount", "3"}},
      {{"url", "https://summer.example/"}, {"type", "history"}, {"title", "Summer"},
       {"lastVisitedDate", "2001-07-01 14:00:00"}, {"visitCount", "12"}},
      {{"url", "https://zero.example/"}, {"type", "history"}, {"lastVisitedDate", "2001-01-01 01:00:00"},
       {"visitCount", "1"}},
  };
  // Both formats must give equal items, so each gets a backup of its own with the same entries.
  for (PlistFormat format : {PlistFormat::kBinary, PlistFormat::kXml}) {
    StartBackup();
    AddHistory(entries, format);
    EXPECT_EQ(Read(), expected) << (format == PlistFormat::kXml ? "xml" : "binary");
  }
}

TEST_F(HistoryTest, TheFirstValueIsTheUrlWhateverItsKey) {
  ScopedTimeZone zone("UTC");
  // The title is the first value here and so becomes the url. It does not appear as a title as
  // well, and the real address under the empty key is dropped because it comes second.
  plist_t titleFirst = plist_new_dict();
  plist_dict_set_item(titleFirst, "title", plist_new_string("Title first"));
  plist_dict_set_item(titleFirst, "", plist_new_string("https://second.example/"));
  plist_dict_set_item(titleFirst, "visitCount", plist_new_uint(2));

  plist_t withExtras = testsupport::NewSafariHistoryEntry({"https://extras.example/", "Extras", "60", 5});
  // Keys that the answer does not know, such as these two, are passed over without disturbing the
  // rest.
  plist_dict_set_item(withExtras, "D", plist_new_array());
  plist_dict_set_item(withExtras, "lastVisitWasFailure", plist_new_bool(1));

  plist_t titleOnly = plist_new_dict();
  plist_dict_set_item(titleOnly, "", plist_new_string("https://title-only.example/"));
  plist_dict_set_item(titleOnly, "title", plist_new_string("Only a title"));

  // A first value that is not a string gives an empty url, but the entry stays in the answer. In
  // the entry above, the missing date and visit count are simply left out.
  plist_t dictUrl = plist_new_dict();
  plist_dict_set_item(dictUrl, "", plist_new_dict());
  plist_dict_set_item(dictUrl, "title", plist_new_string("Odd url"));

  AddHistoryNodes({titleFirst, withExtras, titleOnly, dictUrl});
  EXPECT_EQ(Read(), (Items{
                        {{"url", "Title first"}, {"type", "history"}, {"visitCount", "2"}},
                        {{"url", "https://extras.example/"}, {"type", "history"}, {"title", "Extras"},
                         {"lastVisitedDate", "2001-01-01 00:01:00"}, {"visitCount", "5"}},
                        {{"url", "https://title-only.example/"}, {"type", "history"}, {"title", "Only a title"}},
                        {{"url", ""}, {"type", "history"}, {"title", "Odd url"}},
                    }));
}

TEST_F(HistoryTest, EntriesThatAreNotDictionariesOrHaveOddDates) {
  ScopedTimeZone zone("UTC");
  // Takes over the date node, so that each entry can carry a date of a different type.
  auto entryWithDate = [](const char* url, plist_t date) {
    plist_t entry = plist_new_dict();
    plist_dict_set_item(entry, "", plist_new_string(url));
    plist_dict_set_item(entry, "lastVisitedDate", date);
    plist_dict_set_item(entry, "visitCount", plist_new_uint(1));
    return entry;
  };
  // Of eight entries, the first four are no dictionaries or an empty one and give no item. A date
  // that is a real or an integer node is left out although its number would be valid, because only
  // strings are read as dates. The string "yesterday" has no leading number and counts as 0, the
  // start of 2001.
  AddHistoryNodes({
      plist_new_string("https://a-string.example/"),
      plist_new_uint(7),
      plist_new_array(),
      plist_new_dict(),
      entryWithDate("https://real-date.example/", plist_new_real(441763200.5)),
      entryWithDate("https://integer-date.example/", plist_new_uint(441763200)),
      entryWithDate("https://text-date.example/", plist_new_string("yesterday")),
      testsupport::NewSafariHistoryEntry({"https://good.example/", "Good", "441763200.5", 4}),
  });
  EXPECT_EQ(Read(), (Items{
                        {{"url", "https://real-date.example/"}, {"type", "history"}, {"visitCount", "1"}},
                        {{"url", "https://integer-date.example/"}, {"type", "history"}, {"visitCount", "1"}},
                        {{"url", "https://text-date.example/"}, {"type", "history"},
                         {"lastVisitedDate", "2001-01-01 00:00:00"}, {"visitCount", "1"}},
                        {{"url", "https://good.example/"}, {"type", "history"}, {"title", "Good"},
                         {"lastVisitedDate", "2015-01-01 00:00:00"}, {"visitCount", "4"}},
                    }));
}

// A binary History.plist of entries whose items `entries` make, beside
// what `other` adds to the root (nothing when null).
using ItemsMaker = std::function<std::vector<std::pair<Ref, Ref>>(BinaryPlistBuilder&)>;
// Builds the file by hand because libplist makes strings from C strings, which cannot contain a
// zero. A Ref is handed out by one builder, so entries and other must create their objects in the
// b they are given. The entries come first in the root and the extra value after them.
std::string BinaryHistory(const std::vector<ItemsMaker>& entries, const std::function<Ref(BinaryPlistBuilder&)>& other) {
  BinaryPlistBuilder b;
  std::vector<Ref> dates;
  for (const ItemsMaker& entry : entries) dates.push_back(b.Dict(entry(b)));
  std::vector<std::pair<Ref, Ref>> root = {{b.AsciiString("WebHistoryDates"), b.Array(dates)}};
  if (other) root.emplace_back(b.AsciiString("Other"), other(b));
  const Ref top = b.Dict(root);
  return b.Bytes(top);
}

// Files libplist would abort or overflow its stack on, dates outside 32 bits
// and lists where single values belong. Every string of the answer is
// well-formed, cut at its first zero.
TEST_F(HistoryTest, HostileHistoryFilesGiveWhatCanBeRead) {
  ScopedTimeZone zone("UTC");
  auto entry = [](const std::u16string& url, const std::u16string& titleKey, const std::u16string& title,
                  const std::u16string& date) {
    return [=](BinaryPlistBuilder& b) {
      return std::vector<std::pair<Ref, Ref>>{{b.AsciiString(""), b.Utf16String(url)},
                                              {b.Utf16String(titleKey), b.Utf16String(title)},
                                              {b.AsciiString("lastVisitedDate"), b.Utf16String(date)},
                                              {b.AsciiString("visitCount"), b.Uint(3)}};
    };
  };
  auto expected = [](const std::string& url, const std::string& title, const std::string& date) {
    return Item{{"url", url}, {"type", "history"}, {"title", title}, {"lastVisitedDate", date}, {"visitCount", "3"}};
  };
  const std::u16string zero(1, u'\0');
  const std::string zeroByte(1, '\0');
  const ItemsMaker plain = entry(u"https://plain.example/", u"title", u"Plain", u"441763200.5");
  const Item plainItem = expected("https://plain.example/", "Plain", "2015-01-01 00:00:00");
  struct Case {
    const char* name;
    std::string bytes;
    Items history;
  };
  const Case cases[] = {
      {"zero units in url, title and date",
       BinaryHistory({entry(u"https://a.example/" + zero + u"evil", u"title", u"Tit" + zero + u"le",
                            u"441763200.5" + zero + u"9")},
                     nullptr),
       {expected("https://a.example/", "Tit", "2015-01-01 00:00:00")}},
      {"a key with a zero unit reads up to it",
       BinaryHistory({entry(u"https://b.example/", u"title" + zero + u"x", u"B", u"0")}, nullptr),
       {expected("https://b.example/", "B", "2001-01-01 00:00:00")}},
      {"dates outside 32 bits of seconds",
       BinaryHistory({entry(u"https://late.example/", u"title", u"Late", u"5000000000.5"),
                      entry(u"https://early.example/", u"title", u"Early", u"-3000000000")},
                     nullptr),
       {expected("https://late.example/", "Late", "2159-06-12 08:53:20"),
        expected("https://early.example/", "Early", "1905-12-08 18:40:00")}},
      {"zero bytes in XML",
       testsupport::XmlPlist("<dict><key>WebHistoryDates</key><array><dict><key></key><string>https://x.example/" +
                             zeroByte + "y</string><key>title</key><string>X" + zeroByte +
                             "</string></dict></array></dict>"),
       {{{"url", "https://x.example/"}, {"type", "history"}, {"title", "X"}}}},
      {"lists where single values belong",
       BinaryHistory({[](BinaryPlistBuilder& b) {
                        return std::vector<std::pair<Ref, Ref>>{
                            {b.AsciiString(""), b.Array({b.Utf16String(u"in" + std::u16string(1, u'\0'))})},
                            {b.AsciiString("title"), b.Dict({{b.AsciiString("k"), b.AsciiString("v")}})},
                            {b.AsciiString("visitCount"), b.Array({})}};
                      },
                      plain},
                     nullptr),
       {{{"url", ""}, {"type", "history"}}, plainItem}},
      {"nested a hundred levels beside the entries",
       BinaryHistory({plain}, [](BinaryPlistBuilder& b) { return NestedArrays(b, 100); }), {plainItem}},
      {"nested a hundred thousand levels beside the entries",
       BinaryHistory({plain}, [](BinaryPlistBuilder& b) { return NestedArrays(b, 100000); }), {}},
      {"the same in XML, whose tree libplist frees recursively",
       testsupport::XmlPlist("<dict><key>WebHistoryDates</key><array><dict><key></key>"
                             "<string>https://plain.example/</string><key>title</key><string>Plain</string></dict>"
                             "</array><key>Other</key>" +
                             testsupport::Repeated("<array>", 100000) + testsupport::Repeated("</array>", 100000) + "</dict>"),
       {}},
      {"lone surrogates in url and title",
       BinaryHistory({entry(u"https://a.example/\xD800", u"title", u"\xDC00T\xD83D\xDE00", u"0")}, nullptr),
       {expected("https://a.example/\xEF\xBF\xBD", "\xEF\xBF\xBDT\xF0\x9F\x98\x80", "2001-01-01 00:00:00")}},
  };
  for (const Case& c : cases) {
    StartBackup();
    AddHistoryBytes(c.bytes);
    AddBookmarks({{"Kept", "https://kept.example/"}});
    Items items = c.history;
    items.push_back(Bookmark("https://kept.example/", "Kept"));
    EXPECT_EQ(Read(), items) << c.name;
  }
}

TEST_F(HistoryTest, HistoryFilesWithoutEntriesGiveOnlyTheBookmarks) {
  // The root takes over the value, and freeing the root releases both, so the bytes are copied out
  // before that.
  auto rootWith = [](const char* key, plist_t value) {
    plist_t root = plist_new_dict();
    plist_dict_set_item(root, key, value);
    std::string bytes = testsupport::PlistBytes(root, PlistFormat::kBinary);
    plist_free(root);
    return bytes;
  };
  plist_t arrayRoot = plist_new_array();
  // The entry is valid in itself, but it stands directly in an array at the root. It must not be
  // read, because entries count only inside a root dictionary's WebHistoryDates.
  plist_array_append_item(arrayRoot, testsupport::NewSafariHistoryEntry({"https://x.example/", "X", "0", 1}));
  const std::string arrayRootBytes = testsupport::PlistBytes(arrayRoot, PlistFormat::kXml);
  plist_free(arrayRoot);

  // From no content at all to a well-formed list of the wrong shape: only the "bplist00" mark, XML
  // that breaks off, a root without WebHistoryDates, and WebHistoryDates holding a dictionary
  // where an array belongs.
  const std::string badHistories[] = {
      "",
      "this is not a property list",
      "bplist00 but the rest is not one either",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>WebHistoryDates</key><array><dict>",
      rootWith("WebHistoryFileVersion", plist_new_uint(1)),
      rootWith("WebHistoryDates", testsupport::NewSafariHistoryEntry({"https://x.example/", "X", "0", 1})),
      arrayRootBytes,
  };
  for (const std::string& bytes : badHistories) {
    StartBackup();
    AddHistoryBytes(bytes);
    AddBookmarks({{"Kept", "https://kept.example/"}});
    EXPECT_EQ(Read(), (Items{Bookmark("https://kept.example/", "Kept")})) << bytes;
  }
}

TEST_F(HistoryTest, FilesListedButNotStoredGiveNothing) {
  testsupport::ManifestRecord bookmarks;
  bookmarks.domain = domains::kHome;
  bookmarks.path = testsupport::kBookmarksPath;
  testsupport::ManifestRecord history = bookmarks;
  history.path = testsupport::kHistoryPlistPath;
  // Adds only the manifest record and no content, so the walk finds both paths but no file behind
  // them.
  writer->AddRecord(bookmarks);
  writer->AddRecord(history);
  EXPECT_TRUE(Read().empty());
  // SQLite creates a missing database when it is opened with its default flags. This check makes
  // sure that reading has not put a new file into the backup.
  EXPECT_FALSE(std::filesystem::exists(writer->StoredPath(domains::kHome, testsupport::kBookmarksPath)));
}

// The items follow the records of the manifest: the walk reads each Safari
// file where it stands, once however often it is listed, and stops at the
// first other record once two were read.
TEST_F(HistoryTest, ItemsFollowTheOrderOfTheManifest) {
  const std::vector<SafariBookmark> bookmarks = {{"B", "https://bookmark.example/"}};
  const std::vector<SafariHistoryEntry> history = {{"https://history.example/", "H", "0", 1}};
  const char* const kOtherDomain = "AppDomain-com.apple.mobilesafari";
  const std::string bookmarkUrl = "https://bookmark.example/";
  const std::string historyUrl = "https://history.example/";
  auto urls = [](const Items& items) {
    std::vector<std::string> list;
    for (const Item& item : items) list.push_back(item[0].second);
    return list;
  };
  struct Case {
    const char* name;
    std::vector<char> layout;  // 'b' bookmarks, 'B' bookmarks in another domain, 'h' history, '-' other file
    std::vector<std::string> urls;
  };
  const Case cases[] = {
      {"history first", {'h', 'b'}, {historyUrl, bookmarkUrl}},
      {"bookmarks first", {'-', 'b', '-', 'h'}, {bookmarkUrl, historyUrl}},
      {"the same path in two domains is two files, both read", {'b', 'B'}, {bookmarkUrl, bookmarkUrl}},
      {"a stored file listed again is read once", {'h', 'h', 'h', 'b', 'b'}, {historyUrl, bookmarkUrl}},
      {"listed again after the other file", {'b', 'h', 'b', 'h'}, {bookmarkUrl, historyUrl}},
      {"stops after two", {'h', 'b', '-', 'B'}, {historyUrl, bookmarkUrl}},
      {"two in a row, then more", {'h', 'b', 'B', '-'}, {historyUrl, bookmarkUrl, bookmarkUrl}},
  };
  for (const Case& c : cases) {
    StartBackup();
    for (char part : c.layout) {
      if (part == 'b') AddBookmarks(bookmarks);
      if (part == 'B') AddBookmarks(bookmarks, kOtherDomain);
      if (part == 'h') AddHistory(history);
      if (part == '-') AddUnrelatedFile();
    }
    EXPECT_EQ(urls(Read()), c.urls) << c.name;
  }
}

TEST_F(HistoryTest, ReadsTheFilesAgainOnEveryCall) {
  AddBookmarks({{"Old", "https://old.example/"}});
  EXPECT_EQ(Read(), (Items{Bookmark("https://old.example/", "Old")}));
  // Overwrites the stored file in place, under the same path, so only its content differs between
  // the two answers.
  testsupport::WriteFile(writer->StoredPath(domains::kHome, testsupport::kBookmarksPath),
                         testsupport::SafariBookmarksBytes({{"New", "https://new.example/"}}));
  EXPECT_EQ(Read(), (Items{Bookmark("https://new.example/", "New")}));
}

// A bookmark the phone had not yet moved out of the database's log.
TEST_F(HistoryTest, BookmarksOnlyInTheListedLogAreRead) {
  // WAL mode is switched on before the rows are written, and the later insert stays in the log.
  // The database file by itself holds only Old.
  const testsupport::DatabaseWithLog stored = testsupport::WithChangesOnlyInLog(
      testsupport::SqliteBytes("PRAGMA journal_mode=WAL;" +
                               testsupport::SafariBookmarksScript({{"Old", "https://old.example/"}})),
      "INSERT INTO bookmarks (id, parent, type, title, url, order_index)"
      " VALUES (2, 0, 0, 'New', 'https://new.example/', 1);");
  writer->AddFile(domains::kHome, testsupport::kBookmarksPath, stored.database);
  // The log is a file of its own in the backup, listed under the path of the database plus "-wal".
  // Reading the database without it would lose New.
  writer->AddFile(domains::kHome, std::string(testsupport::kBookmarksPath) + "-wal", stored.log);
  EXPECT_EQ(Read(), (Items{Bookmark("https://old.example/", "Old"), Bookmark("https://new.example/", "New")}));
}

}  // namespace
