// Real theme files for the program's tests: PNG images, zip archives of
// them in an install folder, and layout descriptions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "testsupport/pixel_image.h"

namespace testsupport {

// The image as a PNG file: 8-bit RGB, or RGBA when it has alpha.
std::string PngBytes(const PixelImage& image);

struct ZipEntry {
  std::string name;
  std::string bytes;
};

// A zip archive holding the entries, stored uncompressed, in this order.
std::string ZipBytes(const std::vector<ZipEntry>& entries);

// Writes `bytes` as installDir + "Themes/default.zip" and returns that path.
std::string WriteThemeArchive(const std::string& installDir, const std::string& bytes);

// The entries of the ten kind icons, in the order of the kind codes.
std::vector<std::string> KindIconEntryNames();
// A colour of its own for the icon of each kind code.
Pixel KindIconColour(int kind);

// The conversation view's six bubble images ("image/content/message/"
// incoming_ and outgoing_ top, center, bottom), all `width` wide.
struct BubbleImageSizes {
  int width;
  int topHeight;
  int centerHeight;
  int bottomHeight;
};
enum class BubblePart { Top, Center, Bottom };
// Row `row` of a bubble image: a colour of its own for each side and part,
// and for each row of the centre image.
Pixel BubblePixel(bool outgoing, BubblePart part, int row);
std::vector<ZipEntry> BubbleImageEntries(const BubbleImageSizes& sizes);

// One image of a theme: a width x height PNG under `entry`. With
// `gradient` set every pixel differs from its neighbours (red = x % 256,
// green = y % 256, blue = the colour's blue), so a test can tell which
// part of it a window shows; otherwise it is all `colour`.
struct ThemeImage {
  std::string entry;
  int width = 0;
  int height = 0;
  Pixel colour;
  bool gradient = false;
};

PixelImage ThemeImagePixels(const ThemeImage& image);
// The image as its PNG entry of an archive.
ZipEntry ThemeImageEntry(const ThemeImage& image);
// The archive of these images, in this order.
std::string ThemeArchiveBytes(const std::vector<ThemeImage>& images);

// One element of a layout description: `path` below the root "face"
// ("toolwindow/textcolour") and its attributes, in document order.
struct FaceEntry {
  std::string path;
  std::vector<std::pair<std::string, int>> attributes;
};

// <face> with the entries nested by their paths; a parent must come before
// its children, and the children of one parent one after the other.
std::string FaceXml(const std::vector<FaceEntry>& entries);

// A layout description of `depth` nested elements named "e" under the root
// "face", each with an attribute x = its depth.
std::string NestedFaceXml(int depth);

}  // namespace testsupport
