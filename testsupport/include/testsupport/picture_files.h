// Pictures in the further formats photo libraries hold, and pictures whose
// header claims a size their data does not have, as a hostile file would.
#pragma once

#include <string>

namespace testsupport {

// A GIF89a of `frames` frames of width x height (1 to 65535), every pixel
// black, its image data coded without compression.
std::string GifBytes(int width, int height, int frames);

// A 24-bit BMP of the test picture (see media_files.h); its rows stored
// top down (a negative height) when asked, bottom up otherwise.
std::string BmpBytes(int width, int height, bool topDown);

// A grey progressive JPEG of width x height (1 to 65535) whose data is
// `scans` times the same empty scan of the DC coefficients: a few bytes
// each, which the decoder still carries out over the whole picture.
std::string ManyScansJpegBytes(int width, int height, int scans);

// A JPEG (from JpegBytes), GIF (every frame) or BMP whose header claims
// width x height pixels; its image data stays as it was. Throws
// std::invalid_argument for anything else.
std::string WithClaimedSize(std::string picture, int width, int height);

}  // namespace testsupport
