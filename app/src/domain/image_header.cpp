#include "domain/image_header.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <limits>

#include "owned_handles.h"
#include "util/path_bytes.h"

namespace {

// The PNG decoder reads every row as RGBA before it fills the image's RGB
// and alpha planes.
constexpr uint64_t kPngBytesPerPixel = 4 + 3 + 1;
// RGB and alpha planes, and the decoder's own copy of the pixels.
constexpr uint64_t kBmpBytesPerPixel = 3 + 1 + 1;
// One palette index per pixel of every frame, then RGB and alpha planes.
constexpr uint64_t kGifBytesPerPixel = 1 + 3 + 1;
// The RGB plane and the decoder's rows; for a JPEG of several scans
// (progressive ones among them) also a full-size buffer of two bytes per
// coefficient of each component.
constexpr uint64_t kJpegBytesPerPixel = 3 + 1;
constexpr uint64_t kJpegCoefficientBytes = 2;

// Opened only when it is a regular file: opening a FIFO for reading would
// wait for a writer. By the path's own bytes, which need not be UTF-8.
OwnedFile OpenRegularFile(const wxString& path) {
  const int descriptor = open(PathBytes(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  FILE* file = fdopen(descriptor, "rb");
  if (file == nullptr) close(descriptor);
  return OwnedFile(file);
}

class Reader {
 public:
  explicit Reader(FILE* opened) : file(opened) {}

  bool Read(uint8_t* out, size_t count) { return fread(out, 1, count, file) == count; }
  bool Skip(long count) { return fseek(file, count, SEEK_CUR) == 0; }
  // -1 at the end of the file.
  int Byte() { return getc_unlocked(file); }

 private:
  FILE* file;
};

uint32_t BigEndian16(const uint8_t* bytes) { return static_cast<uint32_t>(bytes[0] << 8 | bytes[1]); }
uint32_t BigEndian32(const uint8_t* bytes) { return BigEndian16(bytes) << 16 | BigEndian16(bytes + 2); }
uint32_t LittleEndian16(const uint8_t* bytes) { return static_cast<uint32_t>(bytes[1] << 8 | bytes[0]); }
uint32_t LittleEndian32(const uint8_t* bytes) { return LittleEndian16(bytes + 2) << 16 | LittleEndian16(bytes); }

std::optional<ImageHeader> Sized(uint64_t width, uint64_t height, uint64_t bytesPerPixel) {
  if (width == 0 || height == 0) return std::nullopt;
  const uint64_t pixels = width * height;
  const uint64_t most = std::numeric_limits<uint64_t>::max();
  return ImageHeader{pixels, pixels > most / bytesPerPixel ? most : pixels * bytesPerPixel};
}

// The IHDR chunk comes first, right after the signature.
std::optional<ImageHeader> ReadPng(Reader& reader) {
  uint8_t chunk[16];
  if (!reader.Read(chunk, sizeof chunk) || memcmp(chunk + 4, "IHDR", 4) != 0) return std::nullopt;
  return Sized(BigEndian32(chunk + 8), BigEndian32(chunk + 12), kPngBytesPerPixel);
}

bool IsStartOfFrame(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsProgressive(int marker) { return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE; }

// Counts the scans after the one whose header was just read. In coded data
// a 0xFF is followed by a stuffed 0 or a restart marker; any other marker
// stands between scans.
uint64_t CountLaterScans(Reader& reader) {
  uint64_t scans = 0;
  for (int byte = reader.Byte(); byte >= 0; byte = reader.Byte()) {
    if (byte != 0xFF) continue;
    int marker = reader.Byte();
    while (marker == 0xFF) marker = reader.Byte();
    if (marker < 0 || marker == 0xD9) break;
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
    if (marker == 0xDA) ++scans;
    uint8_t length[2];
    if (!reader.Read(length, sizeof length) || BigEndian16(length) < 2 ||
        !reader.Skip(static_cast<long>(BigEndian16(length)) - 2)) {
      break;
    }
  }
  return scans;
}

// Walks the segments after the start-of-image marker to the first scan.
// The frame header gives the size; a first scan that holds fewer
// components than the frame means more scans follow. A scan or the end
// before any frame header leaves the size unknown.
std::optional<ImageHeader> ReadJpeg(Reader& reader) {
  uint32_t width = 0;
  uint32_t height = 0;
  uint64_t components = 0;
  bool severalScans = false;
  bool scanFound = false;
  uint64_t scans = 1;
  for (;;) {
    int marker = reader.Byte();
    if (marker != 0xFF) break;
    while (marker == 0xFF) marker = reader.Byte();
    if (marker < 0 || marker == 0xD9) break;
    // Markers without a segment.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) continue;
    uint8_t length[2];
    if (!reader.Read(length, sizeof length) || BigEndian16(length) < 2) break;
    long rest = static_cast<long>(BigEndian16(length)) - 2;
    if (marker == 0xDA) {
      scanFound = true;
      const int scanComponents = reader.Byte();
      severalScans = severalScans || scanComponents < 0 || static_cast<uint64_t>(scanComponents) < components;
      if (severalScans && reader.Skip(rest - 1)) scans += CountLaterScans(reader);
      break;
    }
    if (IsStartOfFrame(marker) && components == 0) {
      uint8_t frame[6];
      if (!reader.Read(frame, sizeof frame)) return std::nullopt;
      height = BigEndian16(frame + 1);
      width = BigEndian16(frame + 3);
      components = frame[5];
      severalScans = IsProgressive(marker);
      rest -= sizeof frame;
    }
    if (!reader.Skip(rest)) break;
  }
  if (components == 0) return std::nullopt;
  // Without its first scan the decoder fails anyway; counted on the safe side.
  const bool buffered = severalScans || !scanFound;
  std::optional<ImageHeader> header =
      Sized(width, height, kJpegBytesPerPixel + (buffered ? kJpegCoefficientBytes * components : 0));
  if (header) header->scans = scans;
  return header;
}

// Skips data sub-blocks up to the empty one that ends them.
bool SkipGifSubBlocks(Reader& reader) {
  for (;;) {
    const int size = reader.Byte();
    if (size < 0) return false;
    if (size == 0) return true;
    if (!reader.Skip(size)) return false;
  }
}

uint64_t GifColourTableBytes(uint8_t flags) { return flags & 0x80 ? 3u << ((flags & 0x07) + 1) : 0; }

// Sums the frames up to the trailer; a file cut short counts the frames
// declared so far, which the decoder still takes.
std::optional<ImageHeader> ReadGif(Reader& reader) {
  uint8_t screen[7];
  if (!reader.Read(screen, sizeof screen) || !reader.Skip(static_cast<long>(GifColourTableBytes(screen[4])))) {
    return std::nullopt;
  }
  uint64_t pixels = 0;
  for (;;) {
    const int block = reader.Byte();
    if (block == 0x21) {
      if (reader.Byte() < 0 || !SkipGifSubBlocks(reader)) break;
    } else if (block == 0x2C) {
      uint8_t descriptor[9];
      if (!reader.Read(descriptor, sizeof descriptor)) break;
      pixels += static_cast<uint64_t>(LittleEndian16(descriptor + 4)) * LittleEndian16(descriptor + 6);
      if (!reader.Skip(static_cast<long>(GifColourTableBytes(descriptor[8]))) || reader.Byte() < 0 ||
          !SkipGifSubBlocks(reader)) {
        break;
      }
    } else {
      break;
    }
  }
  return Sized(pixels, 1, kGifBytesPerPixel);
}

// The info header follows the 14-byte file header; its first field is its
// size, which tells the old 16-bit form from the later 32-bit ones. A
// negative height means the rows are stored top down.
std::optional<ImageHeader> ReadBmp(Reader& reader) {
  uint8_t header[20];
  if (!reader.Read(header, sizeof header)) return std::nullopt;
  const uint8_t* info = header + 12;
  if (LittleEndian32(info) == 12) return Sized(LittleEndian16(info + 4), LittleEndian16(info + 6), kBmpBytesPerPixel);
  const int32_t width = static_cast<int32_t>(LittleEndian32(info + 4));
  uint8_t height[4];
  if (!reader.Read(height, sizeof height)) return std::nullopt;
  const int64_t rows = static_cast<int32_t>(LittleEndian32(height));
  return Sized(width < 0 ? 0 : static_cast<uint64_t>(width), static_cast<uint64_t>(rows < 0 ? -rows : rows),
               kBmpBytesPerPixel);
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(const wxString& path) {
  const OwnedFile file = OpenRegularFile(path);
  if (file == nullptr) return std::nullopt;
  Reader reader(file.get());
  uint8_t signature[8];
  if (!reader.Read(signature, 2)) return std::nullopt;
  if (signature[0] == 0xFF && signature[1] == 0xD8) return ReadJpeg(reader);
  if (signature[0] == 'B' && signature[1] == 'M') return ReadBmp(reader);
  if (!reader.Read(signature + 2, 4)) return std::nullopt;
  if (memcmp(signature, "GIF87a", 6) == 0 || memcmp(signature, "GIF89a", 6) == 0) return ReadGif(reader);
  if (!reader.Read(signature + 6, 2)) return std::nullopt;
  if (memcmp(signature, "\x89PNG\r\n\x1A\n", 8) == 0) return ReadPng(reader);
  return std::nullopt;
}
