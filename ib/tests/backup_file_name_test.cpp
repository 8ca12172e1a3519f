#include "mbdb/backup_file_name.h"

#include <gtest/gtest.h>

namespace {

// Names that real backups store these files under.
TEST(HashedFileNameTest, MatchesTheNamesOfRealBackups) {
  struct Case {
    const char* domain;
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"HomeDomain", "Library/SMS/sms.db", "3d0d7e5fb2ce288813306e4d4636395e047a3d28"},
      {"HomeDomain", "Library/AddressBook/AddressBook.sqlitedb", "31bb7ba8914766d4ba40d6dfb6113c8b614be442"},
      {"WirelessDomain", "Library/CallHistory/call_history.db", "2b2b0084a1bc3a5ac8c27afdf14afb42c61a19ca"},
      {"CameraRollDomain", "Media/PhotoData/Photos.sqlite", "12b144c0bd44f2b3dffd9186d3f9c05b917cee25"},
  };
  for (const Case& c : cases) EXPECT_EQ(HashedFileName(c.domain, c.path), c.name) << c.path;
}

TEST(HashedFileNameTest, EmptyDomainStillContributesTheDash) {
  // SHA-1 of "-x".
  EXPECT_EQ(HashedFileName("", "x"), "b858f570dc087cd769c5783fd1a28eda74632f0f");
}

TEST(HashedFileNameTest, KeyEndsAtItsFirstZeroByte) {
  EXPECT_EQ(HashedFileName("HomeDomain", std::string("Library/SMS/sms.db\0junk", 23)),
            HashedFileName("HomeDomain", "Library/SMS/sms.db"));
  // A zero byte in the domain ends the key before the dash: SHA-1 of "Home".
  EXPECT_EQ(HashedFileName(std::string("Home\0Domain", 11), "x"), "70f8bb9a8a5393ef080507a89e4b98d139000d65");
}

}  // namespace
