#include "util/image_util.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <memory>
#include <string>

#include "toolkit_setup.h"

namespace {

// Pixel (x, y) has the colour (2x, 2y, blue), so every pixel tells where it
// came from.
wxBitmap PatternBitmap(int width, int height, unsigned char blue) {
  // Doubled coordinates must fit in a byte, so positions are unique only up to 127; the largest
  // used here is 119, which gives 238.
  wxImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetRGB(x, y, 2 * x, 2 * y, blue);
  return wxBitmap(image, -1);
}

wxColour PixelOf(const wxBitmap& bitmap, int x, int y) {
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxColour Pattern(int x, int y, unsigned char blue) { return wxColour(2 * x, 2 * y, blue); }

class ImageUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no bitmap is created without a
    // display.
    if (!HasGuiApp()) GTEST_SKIP() << "drawing into bitmaps needs a display (run under xvfb-run)";
  }
};

TEST_F(ImageUtilTest, CutsTheRectangleAtItsCorner) {
  wxBitmap source = PatternBitmap(60, 70, 7);

  const wxBitmap piece = ImageUtil::CutBitmap(source, 10, 20, 30, 40);
  // Unlike CutBitmap, this returns a heap object that the caller has to delete, hence the
  // unique_ptr. Both results then go through the same checks.
  std::unique_ptr<wxBitmap> heapPiece(ImageUtil::NewCutBitmap(source, 10, 20, 30, 40));

  for (const wxBitmap* cut : {&piece, static_cast<const wxBitmap*>(heapPiece.get())}) {
    ASSERT_TRUE(cut->IsOk());
    EXPECT_EQ(cut->GetWidth(), 30);
    EXPECT_EQ(cut->GetHeight(), 40);
    EXPECT_EQ(PixelOf(*cut, 0, 0), Pattern(10, 20, 7));
    // The last pixel of the piece is the corner plus size minus one: 10 + 29 = 39 and 20 + 39 =
    // 59.
    EXPECT_EQ(PixelOf(*cut, 29, 39), Pattern(39, 59, 7));
  }
}

TEST_F(ImageUtilTest, CutOfAnEmptyRectangleOrInvalidSourceIsInvalid) {
  wxBitmap source = PatternBitmap(20, 20, 7);
  wxBitmap invalid;

  // What a window cuts when the layout file lacks its entry.
  EXPECT_FALSE(ImageUtil::CutBitmap(source, 0, 0, 0, 0).IsOk());
  EXPECT_FALSE(ImageUtil::CutBitmap(source, 0, 0, 10, 0).IsOk());
  EXPECT_FALSE(ImageUtil::CutBitmap(source, 0, 0, -3, 10).IsOk());
  EXPECT_FALSE(ImageUtil::CutBitmap(invalid, 0, 0, 10, 10).IsOk());
  std::unique_ptr<wxBitmap> heapPiece(ImageUtil::NewCutBitmap(source, 0, 0, 0, 0));
  // Even for an empty rectangle the heap variant returns an object, so callers have to test IsOk()
  // and not for null.
  ASSERT_NE(heapPiece, nullptr);
  EXPECT_FALSE(heapPiece->IsOk());
}

struct TileCase {
  int width;
  int height;
  // Destination pixel and the tile pixel expected there.
  int x, y, tileX, tileY;
};

void PrintTo(const TileCase& c, std::ostream* out) {
  *out << c.width << " x " << c.height << " at (" << c.x << ", " << c.y << ")";
}

class TileBitmapTest : public ImageUtilTest, public ::testing::WithParamInterface<TileCase> {};

TEST_P(TileBitmapTest, CopiesTheTileRowByRowClippedAtTheEdges) {
  const TileCase& c = GetParam();
  // Blue is 250 here and 9 in the tile, so a pixel that was never painted cannot pass for a tiled
  // one.
  wxBitmap destination = PatternBitmap(c.width, c.height, 250);
  wxBitmap tile = PatternBitmap(40, 40, 9);

  EXPECT_TRUE(ImageUtil::TileBitmap(destination, tile));

  EXPECT_EQ(destination.GetWidth(), c.width);
  EXPECT_EQ(destination.GetHeight(), c.height);
  // Positions wrap at the tile size of 40: in the 80 x 120 case, (41, 119) lies in the second
  // column and third row of tiles and shows tile pixel (41 - 40, 119 - 80) = (1, 39).
  EXPECT_EQ(PixelOf(destination, c.x, c.y), Pattern(c.tileX, c.tileY, 9));
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, TileBitmapTest,
    ::testing::Values(
        // 100 x 30 takes 40 x 30 at 0 and 40, then 20 x 30 at 80.
        TileCase{100, 30, 0, 0, 0, 0}, TileCase{100, 30, 45, 10, 5, 10}, TileCase{100, 30, 80, 0, 0, 0},
        TileCase{100, 30, 99, 29, 19, 29},
        // Exact multiples: the last column and row end at the edges.
        TileCase{80, 80, 79, 79, 39, 39}, TileCase{80, 80, 40, 40, 0, 0}, TileCase{80, 120, 41, 119, 1, 39},
        // Smaller than the tile.
        TileCase{7, 5, 6, 4, 6, 4}),
    [](const ::testing::TestParamInfo<TileCase>& info) {
      const TileCase& c = info.param;
      return std::to_string(c.width) + "x" + std::to_string(c.height) + "At" + std::to_string(c.x) + "_" +
             std::to_string(c.y);
    });

TEST_F(ImageUtilTest, InvalidTileLeavesTheDestinationAsItWas) {
  wxBitmap destination = PatternBitmap(30, 30, 250);
  wxBitmap invalid;

  // TileBitmap returns true for an invalid tile and for an invalid destination alike, so the
  // result does not tell whether anything was drawn.
  EXPECT_TRUE(ImageUtil::TileBitmap(destination, invalid));
  EXPECT_TRUE(ImageUtil::TileBitmap(invalid, destination));

  EXPECT_EQ(PixelOf(destination, 17, 23), Pattern(17, 23, 250));
}

}  // namespace
