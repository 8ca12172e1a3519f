// The JPEG writer's files, read back by a real decoder.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <string>

#include "testsupport/media_files.h"

namespace {

using testsupport::Pixel;
using testsupport::PixelImage;

// Red grows to the right, green downwards and blue along both. Dividing by the full side keeps the
// values below 255: at width 640, x = 320 gives 127 and the last column, 639, gives 254. A picture
// of one pixel is black.
PixelImage Gradient(int width, int height) {
  PixelImage image(width, height, false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.At(x, y) = Pixel{static_cast<uint8_t>(255 * x / width), static_cast<uint8_t>(255 * y / height),
                             static_cast<uint8_t>(255 * (x + y) / (width + height)), 255};
  return image;
}

// Squares of three pixels in two far colours: every AC frequency, long runs
// of zeros and large coefficients.
PixelImage Checks(int width, int height) {
  PixelImage image(width, height, false);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.At(x, y) = (x / 3 + y / 3) % 2 == 0 ? Pixel{250, 240, 20, 255} : Pixel{10, 30, 200, 255};
  return image;
}

// The name also becomes the test's suffix, so it has to be unique and made of letters, digits and
// underscores.
struct RoundTrip {
  const char* name;
  PixelImage picture;
  double meanError;  // per channel, at most
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the
// parameter's bytes.
void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class JpegRoundTripTest : public testing::TestWithParam<RoundTrip> {
 protected:
};

TEST_P(JpegRoundTripTest, DecodesCloseToThePicture) {
  const RoundTrip& c = GetParam();
  const std::string jpeg = testsupport::JpegBytes(c.picture);
  // The stream reads the string's own buffer, so jpeg has to outlive it.
  wxMemoryInputStream stream(jpeg.data(), jpeg.size());
  wxImage decoded;
  ASSERT_TRUE(decoded.LoadFile(stream, wxBITMAP_TYPE_JPEG));
  // The loops below index the decoded image by the picture's sides, so both have to match first.
  ASSERT_EQ(decoded.GetWidth(), c.picture.width);
  ASSERT_EQ(decoded.GetHeight(), c.picture.height);
  double total = 0;
  for (int y = 0; y < c.picture.height; ++y)
    for (int x = 0; x < c.picture.width; ++x) {
      const Pixel& p = c.picture.At(x, y);
      total += std::abs(decoded.GetRed(x, y) - p.red) + std::abs(decoded.GetGreen(x, y) - p.green) +
               std::abs(decoded.GetBlue(x, y) - p.blue);
    }
  // For 37 x 21 pixels that is 2331 channel values, so a limit of 1.5 allows a total of 3496.5.
  EXPECT_LE(total / (3.0 * c.picture.width * c.picture.height), c.meanError);
}

INSTANTIATE_TEST_SUITE_P(Pictures, JpegRoundTripTest,
                         testing::Values(RoundTrip{"gradient", Gradient(640, 480), 1.5},
                                         // Sides that leave partial blocks at the right and bottom.
                                         RoundTrip{"odd_sides", Gradient(37, 21), 1.5},
                                         RoundTrip{"one_pixel", Gradient(1, 1), 1.5},
                                         RoundTrip{"sharp_edges", Checks(96, 72), 8}),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

}  // namespace
