#include "wb_tool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "testsupport/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

TEST(WBfopenTest, OpensAFileNamedByANonAsciiUtf8Path) {
  TempDir dir;
  const std::string path = dir.path() + "Jürgen Ölsen/备份/数据.bin";
  WriteFile(path, "abc");
  FILE* file = WBfopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  char buffer[4] = {};
  EXPECT_EQ(fread(buffer, 1, 3, file), 3u);
  EXPECT_STREQ(buffer, "abc");
  fclose(file);
}

TEST(WBfopenTest, FailsForAMissingFileAndForADirectory) {
  TempDir dir;
  EXPECT_EQ(WBfopen((dir.path() + "missing").c_str(), "rb"), nullptr);
  EXPECT_EQ(WBfopen(dir.path().c_str(), "rb"), nullptr);
}

TEST(WBfopenTest, WritesInWriteMode) {
  TempDir dir;
  const std::string path = dir.path() + "é.txt";
  FILE* file = WBfopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  fwrite("xyz", 1, 3, file);
  fclose(file);
  EXPECT_EQ(testsupport::ReadFile(path), "xyz");
}

TEST(WBGetFileSizeTest, SizeOfFilesAndZeroForWhatIsNoFile) {
  TempDir dir;
  WriteFile(dir.path() + "ünï.dat", std::string(70000, 'x'));
  WriteFile(dir.path() + "empty", "");
  EXPECT_EQ(WBGetFileSize((dir.path() + "ünï.dat").c_str()), 70000);
  EXPECT_EQ(WBGetFileSize((dir.path() + "empty").c_str()), 0);
  EXPECT_EQ(WBGetFileSize((dir.path() + "missing").c_str()), 0);
  EXPECT_EQ(WBGetFileSize(dir.path().c_str()), 0);
}

TEST(WBIsLittleEndianTest, MatchesTheHost) {
  EXPECT_EQ(WBIsLittleEndian() != 0, __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
}

TEST(WBOneUnicode2UTF8Test, WritesOneToThreeBytesAndLeavesTheRestZero) {
  struct Case {
    uint16_t unit;
    const char* bytes;
    int length;
  };
  const Case cases[] = {
      {0x0041, "\x41", 1},         {0x007F, "\x7F", 1},         {0x00E9, "\xC3\xA9", 2},
      {0x07FF, "\xDF\xBF", 2},     {0x0800, "\xE0\xA0\x80", 3}, {0x4E2D, "\xE4\xB8\xAD", 3},
      {0xFFFF, "\xEF\xBF\xBF", 3},
  };
  for (const Case& c : cases) {
    char out[4] = {};
    EXPECT_EQ(WBOneUnicode2UTF8(&c.unit, 2, out), c.length) << std::hex << c.unit;
    EXPECT_EQ(memcmp(out, c.bytes, static_cast<size_t>(c.length)), 0) << std::hex << c.unit;
    for (int i = c.length; i < 4; ++i) EXPECT_EQ(out[i], 0) << std::hex << c.unit;
  }
}

}  // namespace
