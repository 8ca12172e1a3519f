/*
 * Tests the utility library against real files in a temporary folder that each test makes for
 * itself. The opening tests cover paths outside ASCII, special files and the flags left on the
 * descriptor. The copy tests build sparse files with the test support, copy them and compare data
 * ranges, content and allocated space; a recording watcher then checks progress and stopping. The
 * last tests cover file sizes, byte order and UTF-8 output.
 */
#include "wb_tool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "testsupport/sparse_files.h"
#include "testsupport/special_files.h"
#include "testsupport/temp_dir.h"
#include "testsupport/watchdog.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

// Bounds the opens of special files, where a FIFO without a partner could otherwise block the test
// run for good.
constexpr std::chrono::seconds kHangLimit{10};

TEST(WBfopenTest, OpensAFileNamedByANonAsciiUtf8Path) {
  TempDir dir;
  const std::string path = dir.path() + "Jürgen Ölsen/备份/数据.bin";
  WriteFile(path, "abc");
  FILE* file = WBfopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  // One byte longer than the data and zero-filled, so the three bytes read end in a terminator for
  // the string comparison.
  char buffer[4] = {};
  EXPECT_EQ(fread(buffer, 1, 3, file), 3u);
  EXPECT_STREQ(buffer, "abc");
  fclose(file);
}

TEST(WBfopenTest, FailsForAMissingFileAndForADirectory) {
  TempDir dir;
  EXPECT_EQ(WBfopen((dir.path() + "missing").c_str(), "rb"), nullptr);
  // open(2) can open a folder for reading, so it is the type check after the opening that has to
  // refuse this one.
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
      // Both entry points run under one limit. The second function opens each end of the FIFOs for
      // a moment, which lets go an open that is stuck waiting for the other end.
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
  // The library opens with O_NONBLOCK, so this fails if the flag is not taken off again before the
  // stream is handed out.
  EXPECT_EQ(fcntl(fileno(file), F_GETFL) & O_NONBLOCK, 0);
  fclose(file);
  // "x" creates exclusively and tells why it could not.
  EXPECT_EQ(WBfopen((dir.path() + "target").c_str(), "wx"), nullptr);
  EXPECT_EQ(errno, EEXIST);
}

constexpr int64_t kMiB = int64_t{1} << 20;
constexpr int64_t kGiB = int64_t{1} << 30;

struct SparseCase {
  // Also the last part of the test's name, so it must be unique in the suite and free of spaces
  // and punctuation.
  const char* name;
  // Where the data lies; a negative offset counts from the end.
  std::vector<testsupport::DataPiece> pieces;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const SparseCase& c, std::ostream* out) { *out << c.name; }

class SparseCopyTest : public testing::TestWithParam<SparseCase> {};

// Larger to look at than the free space of the folder, so that a copy that
// wrote the holes out could never be made.
TEST_P(SparseCopyTest, KeepsTheHolesOfAFileLargerThanTheFreeSpace) {
  TempDir dir;
  // Rounded down to a whole MiB: 100.3 MiB free gives 1124 MiB. Rounding takes off less than 1 MiB
  // of the added GiB, so the size stays well above the free space.
  const int64_t size = (testsupport::FreeBytes(dir.path()) + kGiB) / kMiB * kMiB;
  std::vector<testsupport::DataPiece> pieces = GetParam().pieces;
  // An offset of -64 KiB becomes size - 64 KiB, so a piece of 64 KiB there ends exactly at the end
  // of the file.
  for (testsupport::DataPiece& piece : pieces)
    if (piece.offset < 0) piece.offset += size;
  const std::string source = dir.path() + "sparse";
  const std::string copy = dir.path() + "copy";
  testsupport::WriteSparseFile(source, size, pieces);

  ASSERT_EQ(WBCopyFile(source.c_str(), copy.c_str()), 0) << strerror(errno);
  EXPECT_EQ(WBGetFileSize(copy.c_str()), size);
  // Equal ranges show that no hole was filled and no data dropped; the content is compared piece
  // by piece below.
  EXPECT_EQ(testsupport::DataRanges(copy), testsupport::DataRanges(source));
  for (const testsupport::DataPiece& piece : pieces)
    EXPECT_EQ(testsupport::ReadRange(copy, piece.offset, piece.length), testsupport::PieceBytes(piece));
  // The MiB of slack leaves room for the file system's own bookkeeping, yet is far less than a
  // written-out hole of these layouts would take.
  EXPECT_LE(testsupport::AllocatedBytes(copy), testsupport::AllocatedBytes(source) + kMiB);
}

// The copy works in blocks of at most 4 MiB, so the piece of 9 MiB and 123 bytes needs three or
// more, and its end lies off any block boundary. The layout without data must still give a copy of
// full length.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SparseCopyTest,
    testing::Values(SparseCase{"NoDataAtAll", {}},
                    SparseCase{"DataAtBothEnds", {{0, 64 * 1024}, {-64 * 1024, 64 * 1024}}},
                    SparseCase{"HolesAroundAPieceOfSeveralBlocks", {{3 * kGiB, 9 * kMiB + 123}}},
                    SparseCase{"ManySmallPieces",
                               {{0, 4096}, {kGiB, 8192}, {2 * kGiB, 4096}, {5 * kGiB, 12288}, {-kGiB, 4096}}}),
    [](const testing::TestParamInfo<SparseCase>& info) { return std::string(info.param.name); });

// What a watcher is told, and a watcher that stops the copy.
struct WatchedCopy {
  std::vector<std::pair<int64_t, int64_t>> calls;
  size_t stopAtCall = 0;  // 0: never

  // Static because the library takes a plain function pointer; the object itself comes back
  // through `context`.
  static int Watch(void* context, int64_t copied, int64_t total) {
    auto* self = static_cast<WatchedCopy*>(context);
    self->calls.emplace_back(copied, total);
    // The call is recorded before the comparison, so the first one is number 1 and a stopAtCall of
    // 0 never matches.
    return self->calls.size() == self->stopAtCall ? 1 : 0;
  }
};

TEST(WBCopyFileWatchedTest, IsAskedBetweenBlocksAndStopsLeavingNothing) {
  TempDir dir;
  const std::string source = dir.path() + "memo.m4a";
  const std::string copy = dir.path() + "copy.m4a";
  // 20 MiB of data in two pieces around a hole.
  const int64_t data = 20 * kMiB;
  testsupport::WriteSparseFile(source, 64 * kMiB, {{0, 12 * kMiB}, {56 * kMiB, 8 * kMiB}});

  // With full blocks of 4 MiB the watcher hears 0, 4, 8, 12, 16 and 20 MiB: once before each of
  // the five blocks and once at the end. The total is 20 MiB and not the file's 64, because holes
  // are not counted.
  WatchedCopy whole;
  ASSERT_EQ(WBCopyFileWatched(source.c_str(), copy.c_str(), WatchedCopy::Watch, &whole), 0);
  ASSERT_GE(whole.calls.size(), 5u) << "a few MiB a block";
  EXPECT_EQ(whole.calls.front(), std::make_pair(int64_t{0}, data));
  EXPECT_EQ(whole.calls.back(), std::make_pair(data, data));
  for (size_t i = 1; i < whole.calls.size(); ++i) {
    // Strictly greater: going from one piece to the next must not report the same amount twice.
    EXPECT_GT(whole.calls[i].first, whole.calls[i - 1].first);
    EXPECT_LE(whole.calls[i].first - whole.calls[i - 1].first, 8 * kMiB);
  }
  EXPECT_EQ(testsupport::ReadRange(copy, 56 * kMiB, 8 * kMiB), testsupport::PieceBytes({56 * kMiB, 8 * kMiB}));
  // An existing destination fails with EEXIST, so the finished copy has to go before the runs
  // below.
  ASSERT_EQ(unlink(copy.c_str()), 0);

  // Stops before any data is copied, part of the way through, and at the last call, when all the
  // data is there already. Even that last answer must fail the copy and remove the file.
  for (size_t stopAt : {size_t{1}, size_t{3}, whole.calls.size()}) {
    WatchedCopy stopped;
    stopped.stopAtCall = stopAt;
    EXPECT_EQ(WBCopyFileWatched(source.c_str(), copy.c_str(), WatchedCopy::Watch, &stopped), -1) << stopAt;
    EXPECT_EQ(errno, ECANCELED) << stopAt;
    EXPECT_EQ(stopped.calls.size(), stopAt);
    EXPECT_NE(access(copy.c_str(), F_OK), 0) << stopAt << ": the partial copy is left";
  }
}

TEST(WBGetFileSizeTest, SizeOfFilesAndZeroForWhatIsNoFile) {
  TempDir dir;
  WriteFile(dir.path() + "ünï.dat", std::string(70000, 'x'));
  WriteFile(dir.path() + "empty", "");
  // 70000 does not fit in 16 bits, so a size cut to that width would show.
  EXPECT_EQ(WBGetFileSize((dir.path() + "ünï.dat").c_str()), 70000);
  // An empty file gives the same 0 as a missing one; the result alone cannot tell them apart.
  EXPECT_EQ(WBGetFileSize((dir.path() + "empty").c_str()), 0);
  EXPECT_EQ(WBGetFileSize((dir.path() + "missing").c_str()), 0);
  EXPECT_EQ(WBGetFileSize(dir.path().c_str()), 0);
}

TEST(WBIsLittleEndianTest, MatchesTheHost) {
  // Compares the answer found at run time with the byte order the compiler states for the target.
  EXPECT_EQ(WBIsLittleEndian() != 0, __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
}

TEST(WBOneUnicode2UTF8Test, WritesOneToThreeBytesAndLeavesTheRestZero) {
  struct Case {
    uint16_t unit;
    const char* bytes;
    int length;
  };
  // The units lie on both sides of the change from two bytes to three, at 0x07FF and 0x0800, and
  // at the top of the one-byte range. 0x00E9 splits into 00011 and 101001, which with their
  // prefixes 110 and 10 give C3 A9.
  const Case cases[] = {
      {0x0041, "\x41", 1},         {0x007F, "\x7F", 1},         {0x00E9, "\xC3\xA9", 2},
      {0x07FF, "\xDF\xBF", 2},     {0x0800, "\xE0\xA0\x80", 3}, {0x4E2D, "\xE4\xB8\xAD", 3},
      {0xFFFF, "\xEF\xBF\xBF", 3},
  };
  for (const Case& c : cases) {
    // The function expects a zero-filled buffer, and the loop below checks that the bytes after
    // the returned length are still zero.
    char out[4] = {};
    EXPECT_EQ(WBOneUnicode2UTF8(&c.unit, 2, out), c.length) << std::hex << c.unit;
    EXPECT_EQ(memcmp(out, c.bytes, static_cast<size_t>(c.length)), 0) << std::hex << c.unit;
    for (int i = c.length; i < 4; ++i) EXPECT_EQ(out[i], 0) << std::hex << c.unit;
  }
}

}  // namespace
