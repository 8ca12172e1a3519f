/*
 * Exercises the utility library through its C interface, with the file tests working on real files
 * in a temporary folder of their own. Opens that might block run under the watchdog: when one
 * overstays the limit, the file maker releases it, so the test reports a failure instead of
 * hanging. The remaining tests compare sizes, the host's byte order and the UTF-8 bytes of single
 * UTF-16 units with known answers.
 */
#include "wb_tool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "testsupport/special_files.h"
#include "testsupport/temp_dir.h"
#include "testsupport/watchdog.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

// Spent in full only by a call that hangs: the watchdog wakes as soon as the call is done.
constexpr std::chrono::seconds kHangLimit{10};

TEST(WBfopenTest, OpensAFileNamedByANonAsciiUtf8Path) {
  TempDir dir;
  const std::string path = dir.path() + "Jürgen Ölsen/备份/数据.bin";
  WriteFile(path, "abc");
  FILE* file = WBfopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // The zero fill leaves a terminator behind the three bytes read, which EXPECT_STREQ needs.
  char buffer[4] = {};
  EXPECT_EQ(fread(buffer, 1, 3, file), 3u);
  EXPECT_STREQ(buffer, "abc");
  fclose(file);
}

TEST(WBfopenTest, FailsForAMissingFileAndForADirectory) {
  TempDir dir;
  EXPECT_EQ(WBfopen((dir.path() + "missing").c_str(), "rb"), nullptr);
  // open(2) accepts a directory for reading; it is the type check after it that refuses this one.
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

// Nothing but a regular file is opened, and none of the others is waited
// for, whatever the mode.
TEST(WBfopenTest, OpensNothingButRegularFiles) {
  TempDir dir;
  testsupport::SpecialFileMaker maker;
  for (const testsupport::SpecialFile kind : testsupport::kSpecialFiles) {
    const std::string path = dir.path() + testsupport::NameOf(kind);
    maker.Make(kind, path);
    for (const char* mode : {"rb", "r", "r+", "wb", "a"}) {
      FILE* file = nullptr;
      int fd = -1;
      // The runner thread is joined before this returns, so file and fd can be captured by
      // reference and read afterwards without a lock.
      const bool returned = testsupport::ReturnsWithin(
          kHangLimit,
          [&] {
            file = WBfopen(path.c_str(), mode);
            fd = WBOpenRegularFile(path.c_str(), mode[0] == 'r' ? O_RDONLY : O_WRONLY, 0);
          },
          [&] { maker.ReleaseWaitingOpens(); });
      EXPECT_TRUE(returned) << testsupport::NameOf(kind) << " " << mode;
      EXPECT_EQ(file, nullptr) << testsupport::NameOf(kind) << " " << mode;
      EXPECT_EQ(fd, -1) << testsupport::NameOf(kind) << " " << mode;
      // Keeps a failed expectation from leaking a descriptor into the next rounds.
      if (file != nullptr) fclose(file);
      if (fd >= 0) close(fd);
    }
  }
}

TEST(WBfopenTest, OpensALinkToARegularFileAndReadsAfterwardsBlockAsUsual) {
  TempDir dir;
  WriteFile(dir.path() + "target", "abc");
  ASSERT_EQ(symlink((dir.path() + "target").c_str(), (dir.path() + "link").c_str()), 0);
  FILE* file = WBfopen((dir.path() + "link").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // The library opens with O_NONBLOCK to inspect the type and has to clear it again.
  EXPECT_EQ(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
  fclose(file);
  // "x" creates exclusively and tells why it could not.
  EXPECT_EQ(WBfopen((dir.path() + "target").c_str(), "wx"), nullptr);
  EXPECT_EQ(errno, EEXIST);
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
  // 0x007F and 0x07FF are the last units of one and two bytes, 0x0800 the first of three. 0x00E9
  // splits into the bits 00011 and 101001, giving 0xC3 and 0xA9.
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
