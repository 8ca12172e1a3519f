#include "domain/image_header.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "testsupport/media_files.h"
#include "testsupport/picture_files.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::WithClaimedSize;

struct HeaderCase {
  const char* name;
  std::string bytes;
  // 0: no size to be told.
  uint64_t pixels;
};

std::string WithSegmentBeforeFrame(const std::string& jpeg) {
  // A large APP1 segment, as a camera's metadata, between the start and the
  // frame header.
  std::string segment = "\xFF\xE1";
  // The two length bytes, high byte first, give 0xFFF0 and count themselves, so 0xFFF0 - 2 bytes
  // of content follow. The content is all 0xFF, which also starts every marker, so a reader has to
  // skip by the length. The segment goes in after the two-byte start marker.
  segment += static_cast<char>(0xFF);
  segment += static_cast<char>(0xF0);
  segment.append(0xFFF0 - 2, '\xFF');
  return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

// `bytes` with `replacement` written over them from `at` on.
std::string Overwritten(std::string bytes, size_t at, const std::string& replacement) {
  // Replaces as many bytes as it writes, so later offsets in the file stay valid.
  return bytes.replace(at, replacement.size(), replacement);
}

TEST(ImageHeaderTest, TellsTheDeclaredSizeWithoutDecoding) {
  const std::string jpeg = testsupport::JpegBytes(64, 48);
  const std::string gif = testsupport::GifBytes(30, 20, 3);
  // Offsets follow the formats. A PNG cut at 20 bytes has its width but not its height. In a JPEG
  // frame header the height starts 5 bytes after the marker, so a cut at 6 splits it. The BMP
  // width sits at offset 18, low byte first, and FB FF FF FF is -5. For the GIF, 30 x 20 x 3
  // frames gives 1800.
  const HeaderCase cases[] = {
      {"png", testsupport::PngBytes(40, 30), 1200},
      {"huge black png", testsupport::BlackPngBytes(20000, 20000), 400000000},
      {"jpeg", jpeg, 3072},
      {"jpeg after a large segment", WithSegmentBeforeFrame(jpeg), 3072},
      {"jpeg claiming 20000 x 20000", WithClaimedSize(jpeg, 20000, 20000), 400000000},
      {"gif, every frame counted", gif, 1800},
      {"gif claiming 20000 x 20000", WithClaimedSize(gif, 20000, 20000), 1200000000},
      {"bmp bottom up", testsupport::BmpBytes(5, 7, false), 35},
      {"bmp top down", testsupport::BmpBytes(5, 7, true), 35},
      {"bmp claiming 20000 x 20000", WithClaimedSize(testsupport::BmpBytes(5, 7, false), 20000, 20000), 400000000},
      // Nothing to tell, or nothing the size could be told of.
      {"empty", "", 0},
      {"text", "not a picture\n", 0},
      {"png signature only", testsupport::PngBytes(4, 4).substr(0, 8), 0},
      {"png cut in its header", testsupport::PngBytes(4, 4).substr(0, 20), 0},
      {"jpeg cut before its frame", jpeg.substr(0, jpeg.find("\xFF\xC0")), 0},
      {"jpeg cut in its frame header", jpeg.substr(0, jpeg.find("\xFF\xC0") + 6), 0},
      {"jpeg scan before any frame", Overwritten(jpeg, jpeg.find("\xFF\xC0"), "\xFF\xDA"), 0},
      {"jpeg of height 0", Overwritten(jpeg, jpeg.find("\xFF\xC0") + 5, std::string(2, '\0')), 0},
      {"gif without frames", gif.substr(0, 13 + 12) + ";", 0},
      {"bmp of negative width", Overwritten(testsupport::BmpBytes(5, 7, false), 18, "\xFB\xFF\xFF\xFF"), 0},
      {"tiff", std::string("II*\0\x08\0\0\0", 8), 0},
  };
  testsupport::TempDir dir;
  for (const HeaderCase& c : cases) {
    const std::string path = dir.path() + "picture";
    // Each case overwrites the same file, whose name has no extension, so the format can only be
    // told from the content.
    testsupport::WriteFile(path, c.bytes);
    const std::optional<ImageHeader> header = ReadImageHeader(wxString::FromUTF8(path.c_str()));
    if (c.pixels == 0) {
      EXPECT_FALSE(header.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(header.has_value()) << c.name;
    EXPECT_EQ(header->pixels, c.pixels) << c.name;
    // At least the decoded image's RGB plane.
    EXPECT_GE(header->decodeBytes, 3 * c.pixels) << c.name;
  }
}

// A JPEG of several scans is decoded into a full-size buffer first.
TEST(ImageHeaderTest, AJpegOfSeveralScansNeedsMoreMemory) {
  // The variants are a progressive frame marker, a first scan with one component, and a file that
  // ends before its scan header. The last still declares a size, so it gets a header, but with the
  // higher estimate.
  const std::string jpeg = testsupport::JpegBytes(64, 48);
  const size_t scan = jpeg.find("\xFF\xDA");
  const std::string cases[] = {
      Overwritten(jpeg, jpeg.find("\xFF\xC0"), "\xFF\xC2"),
      // The first scan holds one of the three components.
      Overwritten(jpeg, scan + 4, "\x01"),
      jpeg.substr(0, scan),
  };
  testsupport::TempDir dir;
  const wxString path = wxString::FromUTF8((dir.path() + "picture").c_str());
  testsupport::WriteFile(dir.path() + "picture", jpeg);
  // Read before the loop overwrites the file; the plain picture is the measure for the variants of
  // the same size.
  const uint64_t oneScan = ReadImageHeader(path)->decodeBytes;
  for (const std::string& bytes : cases) {
    testsupport::WriteFile(dir.path() + "picture", bytes);
    const std::optional<ImageHeader> header = ReadImageHeader(path);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->pixels, 3072u);
    EXPECT_GT(header->decodeBytes, oneScan);
  }
}

// Every scan of a JPEG decoded scan by scan is a pass over the picture.
TEST(ImageHeaderTest, TellsTheScansOfAJpegDecodedScanByScan) {
  const std::string jpeg = testsupport::JpegBytes(64, 48);
  const struct {
    const char* name;
    std::string bytes;
    uint64_t scans;
  } cases[] = {
      {"one scan", jpeg, 1},
      // Scans after a complete first one are left unread by the decoder.
      {"baseline, scans repeated", jpeg.substr(0, jpeg.size() - 2) + jpeg.substr(jpeg.find("\xFF\xDA")), 1},
      {"progressive, one scan", testsupport::ManyScansJpegBytes(64, 48, 1), 1},
      {"progressive, many scans", testsupport::ManyScansJpegBytes(64, 48, 500), 500},
      {"progressive, cut short", testsupport::ManyScansJpegBytes(64, 48, 500).substr(0, 106 + 11 * 250), 250},
  };
  testsupport::TempDir dir;
  const wxString path = wxString::FromUTF8((dir.path() + "picture").c_str());
  for (const auto& c : cases) {
    testsupport::WriteFile(dir.path() + "picture", c.bytes);
    const std::optional<ImageHeader> header = ReadImageHeader(path);
    ASSERT_TRUE(header.has_value()) << c.name;
    EXPECT_EQ(header->scans, c.scans) << c.name;
  }
}

TEST(ImageHeaderTest, OnlyRegularFilesAreRead) {
  testsupport::TempDir dir;
  // Opening a FIFO to read would wait for a writer that never comes.
  const std::string fifo = dir.path() + "photo.jpg";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  testsupport::MakeDirs(dir.path() + "folder.png");
  // A FIFO, a folder and a missing file all have picture names, so the name alone must not be
  // enough to get a header.
  for (const std::string& path : {fifo, dir.path() + "folder.png", dir.path() + "missing.png"}) {
    EXPECT_FALSE(ReadImageHeader(wxString::FromUTF8(path.c_str())).has_value()) << path;
  }
}

}  // namespace
