// Small real media files for the backups the tests and the demo write:
// pictures that any image decoder reads, at any size, and audio files.
#pragma once

#include <cstdint>
#include <string>

#include "testsupport/pixel_image.h"

namespace testsupport {

struct Rgb {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};

// The picture both image writers draw: 8 x 8 tiles of one colour each, red
// rising from the left column of tiles to the right one, green from the top
// row to the bottom one, blue 128.
Rgb TestPictureColourAt(int width, int height, int x, int y);

// A baseline JFIF JPEG of the test picture (three components, no
// subsampling). A decoder gives each pixel the tile's colour within the
// rounding of the YCbCr conversion (about 2 per channel). Width and height
// run from 1 to 65535; throws std::invalid_argument otherwise.
std::string JpegBytes(int width, int height);

// A baseline JFIF JPEG of any picture (alpha is dropped), at a quality a
// camera would use; same size limits.
std::string JpegBytes(const PixelImage& image);

// An 8-bit RGB PNG of the test picture, exact to the pixel, its image data
// in stored (uncompressed) deflate blocks. Throws std::invalid_argument for
// a width or height below 1.
std::string PngBytes(int width, int height);

// An 8-bit RGB PNG, black all over, its image data deflated: a picture of
// hundreds of megapixels in a few megabytes.
std::string BlackPngBytes(int width, int height);

// An MPEG-4 audio file's bytes ("ftyp" M4A, "moov" with the movie header
// giving the duration, "mdat" with filler): right as a file to copy and to
// recognise, not to play, as it holds no track.
std::string M4aBytes(unsigned durationSeconds);

// A WAVE file (RIFF, 8 kHz, 16-bit mono PCM) that plays for
// `durationSeconds`: a soft tune of short notes, different for each `seed`.
std::string WavBytes(unsigned durationSeconds, unsigned seed);

}  // namespace testsupport
