// What an image file declares in its header, read without decoding the
// image, so that a picture too large to decode is never handed to the
// toolkit's decoders.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <optional>

struct ImageHeader {
  // Width times height; for a GIF, summed over all its frames, which the
  // toolkit's decoder all holds.
  uint64_t pixels = 0;
  // The most memory the toolkit's decoder may hold at once for it, an
  // estimate on the safe side.
  uint64_t decodeBytes = 0;
  // The passes the decoder makes over the whole picture: more than one only
  // for a JPEG it decodes scan by scan, where each scan costs its time
  // however few bytes it takes in the file.
  uint64_t scans = 1;
};

// The header of a PNG, JPEG, GIF or BMP file; nothing for a file of any
// other kind, a file that is not a regular one, or a header that declares
// no size.
std::optional<ImageHeader> ReadImageHeader(const wxString& path);
