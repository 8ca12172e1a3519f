#include "ib/backup_discovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/backup_writer.h"
#include "testsupport/binary_plist_builder.h"
#include "testsupport/plist_bytes.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::BackupWriter;
using testsupport::BinaryPlistBuilder;
using Ref = BinaryPlistBuilder::Ref;
using testsupport::DeviceInfo;
using testsupport::PlistFormat;
using testsupport::ScopedEnvironment;
using testsupport::TempDir;

// The first variable that is set and not empty wins; an empty one counts as unset. Trailing
// slashes are dropped before the fixed part is added, so "/a//" gives "/a/Apple Computer/..." and
// "/" does not end up with two slashes.
TEST(GetBackupRootPathTest, AppDataThenXdgDataHomeThenLocalShare) {
  struct Case {
    const char* appData;
    const char* xdgDataHome;
    const char* home;
    std::string root;
  };
  const Case cases[] = {
      {"/a", "/x", "/h", "/a/Apple Computer/MobileSync/Backup/"},
      {"", "/x", "/h", "/x/Apple Computer/MobileSync/Backup/"},
      {nullptr, "/x", "/h", "/x/Apple Computer/MobileSync/Backup/"},
      {nullptr, nullptr, "/h", "/h/.local/share/Apple Computer/MobileSync/Backup/"},
      {"", "", "/h", "/h/.local/share/Apple Computer/MobileSync/Backup/"},
      {"/a//", nullptr, nullptr, "/a/Apple Computer/MobileSync/Backup/"},
      {"/", nullptr, nullptr, "/Apple Computer/MobileSync/Backup/"},
  };
  for (const Case& c : cases) {
    // All three variables are set for each case, null included, so nothing from the machine's own
    // environment can decide the result. They are restored at the end of each pass.
    ScopedEnvironment appData("APPDATA", c.appData);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(GetBackupRootPath(), c.root);
  }
}

// Byte order puts "A" (0x41) before "_z" (0x5F) before "a" (0x61), and "ä-Ü" last because its
// first byte is 0xC3. Links are followed: one to a folder is listed, while one to a file or to
// nothing is left out.
TEST(ListBackupFoldersTest, FoldersAndLinksToFoldersInByteOrder) {
  TempDir root;
  for (const char* name : {"b", "A", "ä-Ü", "a", "_z"}) testsupport::MakeDirs(root.path() + name);
  testsupport::WriteFile(root.path() + "plain-file", "x");
  ASSERT_EQ(symlink((root.path() + "a").c_str(), (root.path() + "link-to-a").c_str()), 0);
  ASSERT_EQ(symlink((root.path() + "plain-file").c_str(), (root.path() + "link-to-file").c_str()), 0);
  ASSERT_EQ(symlink((root.path() + "nowhere").c_str(), (root.path() + "dangling").c_str()), 0);
  const auto folders = ListBackupFolders(root.path());
  ASSERT_TRUE(folders);
  EXPECT_EQ(*folders, (std::vector<std::string>{"A", "_z", "a", "b", "link-to-a", "ä-Ü"}));
}

// An existing root without folders gives an empty list, while a root that cannot be listed gives
// no list at all; callers can tell the two apart.
TEST(ListBackupFoldersTest, EmptyRootMissingRootAndRootThatIsAFile) {
  TempDir root;
  EXPECT_EQ(ListBackupFolders(root.path()), std::vector<std::string>{});
  EXPECT_FALSE(ListBackupFolders(root.path() + "missing/"));
  testsupport::WriteFile(root.path() + "file", "x");
  EXPECT_FALSE(ListBackupFolders(root.path() + "file/"));
}

class ReadDeviceInfoTest : public testing::Test {
 protected:
  // `node` only borrows the path from `backup`, hence the cast and the missing free() in the
  // destructor. `dir` and `backup` are declared before `node` and outlive it.
  ReadDeviceInfoTest() : backup(dir.path() + "backup") { node.path = const_cast<char*>(backup.folder().c_str()); }
  ~ReadDeviceInfoTest() override {
    free(node.deviceName);
    free(node.serialNumber);
    free(node.lastBackupDate);
  }

  testsupport::ScopedTimeZone utc{"UTC"};
  TempDir dir;
  BackupWriter backup;
  // Starts with all pointers null, so a test can see which texts were left alone, and the
  // destructor can free all three whatever the test did.
  IBInfo node{};
};

TEST_F(ReadDeviceInfoTest, ReadsBinaryAndXmlForms) {
  for (PlistFormat format : {PlistFormat::kBinary, PlistFormat::kXml}) {
    // A new node for each format: reusing `node` would overwrite the pointers of the first pass
    // and leak them, and could hide a text the second pass failed to set.
    IBInfo fresh{};
    fresh.path = node.path;
    backup.WriteInfoPlist(DeviceInfo{"Jürgen’s iPhone", "C39K1234ABCD", 1419000000}, format);
    ASSERT_TRUE(ReadDeviceInfo(&fresh));
    EXPECT_STREQ(fresh.deviceName, "Jürgen’s iPhone");
    EXPECT_STREQ(fresh.serialNumber, "C39K1234ABCD");
    EXPECT_STREQ(fresh.lastBackupDate, "2014-12-19 14:40:00");
    free(fresh.deviceName);
    free(fresh.serialNumber);
    free(fresh.lastBackupDate);
  }
}

TEST_F(ReadDeviceInfoTest, MissingKeysLeaveTheirTextsNull) {
  backup.WriteInfoPlist(DeviceInfo{"Phone", std::nullopt, std::nullopt}, PlistFormat::kXml);
  ASSERT_TRUE(ReadDeviceInfo(&node));
  EXPECT_STREQ(node.deviceName, "Phone");
  // Unlike the two texts, the date is never left null once the file has been read.
  EXPECT_EQ(node.serialNumber, nullptr);
  // No date: the text of second 0.
  EXPECT_STREQ(node.lastBackupDate, "1970-01-01 00:00:00");
}

// The date given as a string is not parsed either: it counts as missing and gives second 0.
TEST_F(ReadDeviceInfoTest, KeysOfTheWrongTypeAreNotTaken) {
  plist_t root = plist_new_dict();
  // plist_dict_set_item hands the new node over to the dictionary, so the single plist_free of
  // `root` releases all of them.
  plist_dict_set_item(root, "Device Name", plist_new_uint(7));
  plist_dict_set_item(root, "Serial Number", plist_new_bool(1));
  plist_dict_set_item(root, "Last Backup Date", plist_new_string("2014-12-19"));
  backup.WriteRawFile("Info.plist", testsupport::PlistBytes(root, PlistFormat::kBinary));
  plist_free(root);
  ASSERT_TRUE(ReadDeviceInfo(&node));
  EXPECT_EQ(node.deviceName, nullptr);
  EXPECT_EQ(node.serialNumber, nullptr);
  EXPECT_STREQ(node.lastBackupDate, "1970-01-01 00:00:00");
}

// A missing and an empty file are treated alike: the result is false and even the date stays null.
TEST_F(ReadDeviceInfoTest, FilesThatAreNotThereOrEmptyReadNothing) {
  EXPECT_FALSE(ReadDeviceInfo(&node));
  backup.WriteRawFile("Info.plist", "");
  EXPECT_FALSE(ReadDeviceInfo(&node));
  EXPECT_EQ(node.lastBackupDate, nullptr);
}

TEST_F(ReadDeviceInfoTest, InfoPlistThatIsADirectoryReadsNothing) {
  testsupport::MakeDirs(backup.folder() + "Info.plist");
  EXPECT_FALSE(ReadDeviceInfo(&node));
  EXPECT_EQ(node.deviceName, nullptr);
  EXPECT_EQ(node.lastBackupDate, nullptr);
}

TEST_F(ReadDeviceInfoTest, UnparsableFilesGiveOnlyThe1970Date) {
  // The lengths are spelled out where the bytes are binary; the third text starts with a zero byte
  // and would otherwise be empty. The last one is a well-formed list whose root is an array, so
  // there is no dictionary to look the keys up in.
  const std::string contents[] = {std::string("bplist00\x01\x02\x03garbage", 18), "<plist><dict><key>Device",
                                  std::string("\x00\xff\x13\x37random bytes\x80", 17), "<plist><array/></plist>"};
  for (const std::string& bytes : contents) {
    IBInfo fresh{};
    fresh.path = node.path;
    backup.WriteRawFile("Info.plist", bytes);
    EXPECT_TRUE(ReadDeviceInfo(&fresh));
    EXPECT_EQ(fresh.deviceName, nullptr);
    EXPECT_EQ(fresh.serialNumber, nullptr);
    EXPECT_STREQ(fresh.lastBackupDate, "1970-01-01 00:00:00");
    free(fresh.lastBackupDate);
  }
}

// A binary "Info.plist" whose root dictionary holds the items `fill` adds.
std::string BinaryInfoPlist(
    const std::function<void(BinaryPlistBuilder&, std::vector<std::pair<Ref, Ref>>&)>& fill) {
  // The items come first because the root dictionary is built from their refs, and Bytes then
  // starts from that root.
  BinaryPlistBuilder builder;
  std::vector<std::pair<Ref, Ref>> items;
  fill(builder, items);
  const Ref root = builder.Dict(items);
  return builder.Bytes(root);
}

// Keeps null apart from "": a name that begins with a zero unit must give an empty text, not a
// missing one.
std::optional<std::string> TextOf(const char* text) {
  return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// Files libplist would abort or overflow its stack on, and dates outside 32
// bits of seconds.
TEST_F(ReadDeviceInfoTest, HostileFilesGiveWhatCanBeRead) {
  auto named = [](const std::u16string& name, std::function<Ref(BinaryPlistBuilder&)> other) {
    return BinaryInfoPlist([name, other](BinaryPlistBuilder& b, std::vector<std::pair<Ref, Ref>>& items) {
      items.emplace_back(b.AsciiString("Device Name"), b.Utf16String(name));
      items.emplace_back(b.AsciiString("Serial Number"), b.AsciiString("S1"));
      if (other) items.emplace_back(b.AsciiString("Other"), other(b));
    });
  };
  auto dated = [](double seconds) {
    return BinaryInfoPlist([seconds](BinaryPlistBuilder& b, std::vector<std::pair<Ref, Ref>>& items) {
      items.emplace_back(b.AsciiString("Last Backup Date"), b.Date(seconds));
    });
  };
  const std::optional<std::string> none;
  const std::string epoch = "1970-01-01 00:00:00";
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> deviceName;
    std::optional<std::string> serialNumber;
    std::string lastBackupDate;
  };
  const Case cases[] = {
      {"zero unit in a UTF-16 name", named(std::u16string(u"Pho\0ne", 6), nullptr), "Pho", "S1", epoch},
      {"zero unit first", named(std::u16string(u"\0", 1), nullptr), "", "S1", epoch},
      {"lone surrogates in a UTF-16 name", named(u"Pho\xD800ne\xDC00", nullptr), "Pho\xEF\xBF\xBDne\xEF\xBF\xBD",
       "S1", epoch},
      {"zero byte in an XML name",
       testsupport::XmlPlist("<dict><key>Device Name</key><string>Pho" + std::string(1, '\0') +
                             "ne</string><key>Serial Number</key><string>S1</string></dict>"),
       "Pho", "S1", epoch},
      {"nested a hundred levels", named(u"Deep", [](BinaryPlistBuilder& b) { return NestedArrays(b, 100); }), "Deep",
       "S1", epoch},
      {"nested a hundred thousand levels",
       named(u"Deep", [](BinaryPlistBuilder& b) { return NestedArrays(b, 100000); }), none, none, epoch},
      {"lists referring to the next twice, forty times", named(u"Wide", [](BinaryPlistBuilder& b) {
         Ref inner = b.Array({});
         for (int level = 0; level < 40; ++level) inner = b.Array({inner, inner});
         return inner;
       }),
       none, none, epoch},
      {"name of 9 MB", named(std::u16string(9 << 20, u'n'), nullptr), none, "S1", epoch},
      {"date past 2069", dated(5e9), none, none, "2159-06-12 08:53:20"},
      {"date before 1933", dated(-3e9), none, none, "1905-12-08 18:40:00"},
      {"date half a second before 2001", dated(-0.5), none, none, "2000-12-31 23:59:59"},
      {"XML date of 2100",
       testsupport::XmlPlist("<dict><key>Last Backup Date</key><date>2100-06-01T12:00:00Z</date></dict>"), none,
       none, "2100-06-01 12:00:00"},
      {"date past the year 9999", dated(3.2e11), none, none, ""},
      {"date beyond 64 bits of seconds", dated(1e300), none, none, ""},
      {"date that is not a number", dated(NAN), none, none, ""},
      {"infinite date", dated(-INFINITY), none, none, ""},
  };
  for (const Case& c : cases) {
    IBInfo fresh{};
    fresh.path = node.path;
    backup.WriteRawFile("Info.plist", c.bytes);
    EXPECT_TRUE(ReadDeviceInfo(&fresh)) << c.name;
    EXPECT_EQ(TextOf(fresh.deviceName), c.deviceName) << c.name;
    EXPECT_EQ(TextOf(fresh.serialNumber), c.serialNumber) << c.name;
    EXPECT_EQ(TextOf(fresh.lastBackupDate), c.lastBackupDate) << c.name;
    free(fresh.deviceName);
    free(fresh.serialNumber);
    free(fresh.lastBackupDate);
  }
}

TEST_F(ReadDeviceInfoTest, UnreadableFileReadsNothing) {
  // Permission bits do not stop root, so the file would open and the check below would fail for a
  // reason unrelated to the code.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  backup.WriteInfoPlist(DeviceInfo{"Phone", "S", 0}, PlistFormat::kXml);
  // The mode is removed only after the file has been written; the folder keeps its own
  // permissions, so the file can still be deleted afterwards.
  chmod((backup.folder() + "Info.plist").c_str(), 0);
  EXPECT_FALSE(ReadDeviceInfo(&node));
  EXPECT_EQ(node.deviceName, nullptr);
}

}  // namespace
