#include "ib/backup_discovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "testsupport/backup_writer.h"
#include "testsupport/plist_bytes.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::BackupWriter;
using testsupport::DeviceInfo;
using testsupport::PlistFormat;
using testsupport::ScopedEnvironment;
using testsupport::TempDir;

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
    ScopedEnvironment appData("APPDATA", c.appData);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(GetBackupRootPath(), c.root);
  }
}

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

TEST(ListBackupFoldersTest, EmptyRootMissingRootAndRootThatIsAFile) {
  TempDir root;
  EXPECT_EQ(ListBackupFolders(root.path()), std::vector<std::string>{});
  EXPECT_FALSE(ListBackupFolders(root.path() + "missing/"));
  testsupport::WriteFile(root.path() + "file", "x");
  EXPECT_FALSE(ListBackupFolders(root.path() + "file/"));
}

class ReadDeviceInfoTest : public testing::Test {
 protected:
  ReadDeviceInfoTest() : backup(dir.path() + "backup") { node.path = const_cast<char*>(backup.folder().c_str()); }
  ~ReadDeviceInfoTest() override {
    free(node.deviceName);
    free(node.serialNumber);
    free(node.lastBackupDate);
  }

  testsupport::ScopedTimeZone utc{"UTC"};
  TempDir dir;
  BackupWriter backup;
  IBInfo node{};
};

TEST_F(ReadDeviceInfoTest, ReadsBinaryAndXmlForms) {
  for (PlistFormat format : {PlistFormat::kBinary, PlistFormat::kXml}) {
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
  EXPECT_EQ(node.serialNumber, nullptr);
  // No date: the text of second 0.
  EXPECT_STREQ(node.lastBackupDate, "1970-01-01 00:00:00");
}

TEST_F(ReadDeviceInfoTest, KeysOfTheWrongTypeAreNotTaken) {
  plist_t root = plist_new_dict();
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

TEST_F(ReadDeviceInfoTest, UnreadableFileReadsNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  backup.WriteInfoPlist(DeviceInfo{"Phone", "S", 0}, PlistFormat::kXml);
  chmod((backup.folder() + "Info.plist").c_str(), 0);
  EXPECT_FALSE(ReadDeviceInfo(&node));
  EXPECT_EQ(node.deviceName, nullptr);
}

}  // namespace
