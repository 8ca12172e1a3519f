// A picture held pixel by pixel, for the image writers of the test support.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

struct Pixel {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t alpha = 255;
};

// An image of width x height pixels, stored row by row from the top.
struct PixelImage {
  PixelImage(int width, int height, bool hasAlpha, Pixel fill = Pixel())
      : width(width), height(height), hasAlpha(hasAlpha), pixels(static_cast<size_t>(width) * height, fill) {}

  Pixel& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Pixel& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  int width;
  int height;
  bool hasAlpha;
  std::vector<Pixel> pixels;
};

}  // namespace testsupport
