/*
 * Checks how ThemeArchive turns entries of a zip in the install folder into bitmaps, and what it
 * gives when that fails. Each test builds its pictures in memory, packs them into a zip under a
 * temporary folder and opens that folder as a theme. The results are turned back into wxImage so
 * that single pixels can be compared. Parameterised suites cover the unusable archives and the
 * alpha limits.
 */
#include "util/theme_archive.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <memory>
#include <string>
#include <vector>

#include "testsupport/temp_dir.h"
#include "testsupport/theme_files.h"
#include "toolkit_setup.h"

namespace {

using testsupport::Pixel;
using testsupport::PixelImage;

// 4 x 3, every pixel a colour of its own.
PixelImage Gradient() {
  PixelImage image(4, 3, false);
  // Colour follows position, so a flipped or shifted picture shows: pixel (3, 2) is red 40 * 3 =
  // 120, green 60 * 2 = 120, blue 200.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) image.At(x, y) = Pixel{uint8_t(40 * x), uint8_t(60 * y), 200, 255};
  return image;
}

// One row of pixels with the given alpha values, all of colour (200, 100, 50).
PixelImage AlphaRow(const std::vector<uint8_t>& alphas) {
  PixelImage image(static_cast<int>(alphas.size()), 1, true);
  for (size_t i = 0; i < alphas.size(); ++i) image.At(static_cast<int>(i), 0) = Pixel{200, 100, 50, alphas[i]};
  return image;
}

class ThemeArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterStartupHandlers(); }

  // An install folder whose name needs escaping in a file URL.
  std::string InstallDir() const { return dir.path() + "Velmora Quillbox \xC3\xA9/"; }

  // The archive file is written before the ThemeArchive is made, and both use the same folder
  // name, once as UTF-8 bytes and once as a wxString.
  ThemeArchive WriteArchive(const std::string& bytes) {
    testsupport::WriteThemeArchive(InstallDir(), bytes);
    return ThemeArchive(wxString::FromUTF8(InstallDir().c_str()));
  }

  ThemeArchive WriteEntries(const std::vector<testsupport::ZipEntry>& entries) {
    return WriteArchive(testsupport::ZipBytes(entries));
  }

  testsupport::TempDir dir;
};

TEST_F(ThemeArchiveTest, DecodesAPngEntryIntoANewBitmapAndByValue) {
  const ThemeArchive archive = WriteEntries({{"image/readme.txt", "text"},
                                             {"image/base/bg.png", testsupport::PngBytes(Gradient())}});

  // NewBitmap hands over a bitmap the caller must delete, hence the unique_ptr; LoadBitmap returns
  // a value and reports failure through IsOk instead of null.
  std::unique_ptr<wxBitmap> owned(archive.NewBitmap("image/base/bg.png", wxBITMAP_TYPE_PNG));
  const wxBitmap shared = archive.LoadBitmap("image/base/bg.png", wxBITMAP_TYPE_PNG);

  ASSERT_NE(owned, nullptr);
  ASSERT_TRUE(shared.IsOk());
  for (const wxBitmap* bitmap : std::vector<const wxBitmap*>{owned.get(), &shared}) {
    EXPECT_EQ(bitmap->GetWidth(), 4);
    EXPECT_EQ(bitmap->GetHeight(), 3);
    const wxImage pixels = bitmap->ConvertToImage();
    EXPECT_EQ(pixels.GetRed(3, 2), 120);
    EXPECT_EQ(pixels.GetGreen(3, 2), 120);
    EXPECT_EQ(pixels.GetBlue(3, 2), 200);
  }
}

struct UnusableCase {
  const char* name;
  std::string archiveBytes;  // empty: no archive at all
  const char* entry;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

// The fixture is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class UnusableThemeTest : public ThemeArchiveTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableThemeTest, GivesNullAndInvalidBitmaps) {
  const UnusableCase& c = GetParam();
  const ThemeArchive archive =
      c.archiveBytes.empty() ? ThemeArchive(wxString::FromUTF8(InstallDir().c_str())) : WriteArchive(c.archiveBytes);

  std::unique_ptr<wxBitmap> owned(archive.NewBitmap(c.entry, wxBITMAP_TYPE_PNG));
  std::unique_ptr<wxBitmap> masked(archive.NewMaskedBitmap(c.entry, 128, wxBITMAP_TYPE_PNG));
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(masked, nullptr);
  EXPECT_FALSE(archive.LoadBitmap(c.entry, wxBITMAP_TYPE_PNG).IsOk());
}

// Built during static initialisation, before any SetUp has run, so making it must not depend on
// what SetUp registers.
const std::string kPng = testsupport::PngBytes(Gradient());

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnusableThemeTest,
    ::testing::Values(
        UnusableCase{"NoArchive", "", "image/base/bg.png"},
        UnusableCase{"MissingEntry", testsupport::ZipBytes({{"image/base/bg.png", kPng}}), "image/base/bg2.png"},
        UnusableCase{"ArchiveNotAZip", "PK\x03\x04 but nothing after it" + kPng, "image/base/bg.png"},
        UnusableCase{"EntryNotAPng", testsupport::ZipBytes({{"image/base/bg.png", "<html>not a picture</html>"}}),
                     "image/base/bg.png"},
        UnusableCase{"TruncatedPng", testsupport::ZipBytes({{"image/base/bg.png", kPng.substr(0, kPng.size() / 2)}}),
                     "image/base/bg.png"}),
    [](const ::testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

// Reads the first row only. -1 stands for an image without an alpha channel, which would otherwise
// look like a real alpha value.
std::vector<int> AlphaOf(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  std::vector<int> alphas;
  for (int x = 0; x < image.GetWidth(); ++x) alphas.push_back(image.HasAlpha() ? image.GetAlpha(x, 0) : -1);
  return alphas;
}

struct MaskCase {
  int limit;
  std::vector<int> alphas;
};

void PrintTo(const MaskCase& c, std::ostream* out) { *out << "limit " << c.limit; }

class MaskedThemeBitmapTest : public ThemeArchiveTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskedThemeBitmapTest, ClearsOnlyPixelsFainterThanTheLimit) {
  const ThemeArchive archive = WriteEntries({{"a.png", testsupport::PngBytes(AlphaRow({0, 1, 127, 128, 255}))}});

  std::unique_ptr<wxBitmap> bitmap(archive.NewMaskedBitmap("a.png", GetParam().limit, wxBITMAP_TYPE_PNG));

  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(AlphaOf(*bitmap), GetParam().alphas);
}

// A pixel is cleared when its alpha is below the limit: 128 clears 127 but keeps 128, 0 and -5
// clear nothing, and 256 clears even the opaque 255.
INSTANTIATE_TEST_SUITE_P(Limits, MaskedThemeBitmapTest,
                         ::testing::Values(MaskCase{128, {0, 0, 0, 128, 255}}, MaskCase{0, {0, 1, 127, 128, 255}},
                                           MaskCase{-5, {0, 1, 127, 128, 255}}, MaskCase{256, {0, 0, 0, 0, 0}}));

TEST_F(ThemeArchiveTest, MaskedBitmapKeepsTheColourOfPixelsAtTheLimit) {
  const ThemeArchive archive = WriteEntries({{"a.png", testsupport::PngBytes(AlphaRow({128, 255}))}});

  std::unique_ptr<wxBitmap> bitmap(archive.NewMaskedBitmap("a.png", 128, wxBITMAP_TYPE_PNG));

  ASSERT_NE(bitmap, nullptr);
  const wxImage image = bitmap->ConvertToImage();
  EXPECT_EQ(image.GetRed(1, 0), 200);
  EXPECT_EQ(image.GetGreen(1, 0), 100);
  // At alpha 128 a red of 200 is stored as about 200 * 128 / 255 = 100, which converts back to
  // about 199, so an exact match cannot be asked for. The opaque pixel above loses nothing.
  EXPECT_NEAR(image.GetRed(0, 0), 200, 2);  // stored premultiplied
}

TEST_F(ThemeArchiveTest, MaskedBitmapOfAnImageWithoutAlphaIsTheImage) {
  const ThemeArchive archive = WriteEntries({{"bg.png", testsupport::PngBytes(Gradient())}});

  // A limit of 255 would clear every pixel if a missing alpha channel were read as anything less
  // than opaque.
  std::unique_ptr<wxBitmap> bitmap(archive.NewMaskedBitmap("bg.png", 255, wxBITMAP_TYPE_PNG));

  ASSERT_NE(bitmap, nullptr);
  const wxImage image = bitmap->ConvertToImage();
  EXPECT_FALSE(image.HasAlpha());
  EXPECT_EQ(image.GetRed(1, 0), 40);
  EXPECT_EQ(image.GetGreen(0, 2), 120);
}

}  // namespace
