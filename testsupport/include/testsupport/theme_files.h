// Real theme files for the program's tests: PNG images, zip archives of
// them in an install folder, and layout descriptions.
#pragma once

#include <string>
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

// A layout description of `depth` nested elements named "e" under the root
// "face", each with an attribute x = its depth.
std::string NestedFaceXml(int depth);

}  // namespace testsupport
