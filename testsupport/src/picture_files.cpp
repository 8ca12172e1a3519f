#include "testsupport/picture_files.h"

#include <cstdint>
#include <stdexcept>

#include "byte_writing.h"
#include "testsupport/media_files.h"

namespace testsupport {

namespace {

void SetLittle16(std::string& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void SetLittle32(std::string& bytes, size_t at, uint32_t value) {
  SetLittle16(bytes, at, value & 0xFFFF);
  SetLittle16(bytes, at + 2, value >> 16);
}

// --- GIF ---

const uint32_t kClear = 4;
const uint32_t kEnd = 5;
const int kCodeBits = 3;

// LZW codes of a two-bit palette, least significant bit first. A clear code
// before every second pixel keeps the table, and so the code width, from
// growing: the data is as long as the pixels make it.
std::string UncompressedLzw(uint64_t pixels) {
  // Three pixels give clear, 0, 0, clear, 0, end: six codes or 18 bits, so three bytes, the last
  // one padded with zeros.
  std::string codes;
  unsigned byte = 0;
  int filled = 0;
  auto put = [&](uint32_t code) {
    for (int i = 0; i < kCodeBits; ++i) {
      byte |= ((code >> i) & 1) << filled;
      if (++filled == 8) {
        codes += static_cast<char>(byte);
        byte = 0;
        filled = 0;
      }
    }
  };
  for (uint64_t i = 0; i < pixels; ++i) {
    if (i % 2 == 0) put(kClear);
    put(0);
  }
  put(kEnd);
  if (filled != 0) codes += static_cast<char>(byte);
  std::string blocks;
  // GIF data goes in sub-blocks of up to 255 bytes, each after its length: 600 bytes make 255, 255
  // and 90. The empty block after them ends the data.
  for (size_t at = 0; at < codes.size(); at += 255) {
    const std::string block = codes.substr(at, 255);
    blocks += static_cast<char>(block.size());
    blocks += block;
  }
  return blocks + '\0';
}

// Offsets of the parts that hold a GIF's sizes.
const size_t kGifScreenSize = 6;
// Six signature bytes, seven of screen descriptor and four colours of three bytes: the first frame
// starts at 25.
const size_t kGifHeaderEnd = 13 + 4 * 3;
const size_t kGifFrameSizeInDescriptor = 5;
const size_t kGifDescriptorBytes = 10;

// --- BMP ---

const size_t kBmpWidth = 18;
const size_t kBmpHeight = 22;

}  // namespace

std::string GifBytes(int width, int height, int frames) {
  CheckImageSize(width, height, 65535);
  std::string out = "GIF89a";
  PutLittleEndian(out, static_cast<uint32_t>(width), 2);
  PutLittleEndian(out, static_cast<uint32_t>(height), 2);
  out += std::string("\xF1\x00\x00", 3);  // a global table of four colours
  out += std::string(4 * 3, '\0');
  const std::string data = UncompressedLzw(static_cast<uint64_t>(width) * static_cast<uint64_t>(height));
  for (int frame = 0; frame < frames; ++frame) {
    out += ',';
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, static_cast<uint32_t>(width), 2);
    PutLittleEndian(out, static_cast<uint32_t>(height), 2);
    out += '\0';
    out += '\x02';  // minimum code size
    out += data;
  }
  return out + ';';
}

std::string BmpBytes(int width, int height, bool topDown) {
  CheckImageSize(width, height, 0x7FFFFFFF);
  // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, and (15 + 3) / 4 * 4
  // = 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
  const uint32_t headersBytes = 14 + 40;
  std::string out = "BM";
  PutLittleEndian(out, headersBytes + rowBytes * static_cast<uint32_t>(height), 4);
  PutLittleEndian(out, 0, 4);
  PutLittleEndian(out, headersBytes, 4);
  PutLittleEndian(out, 40, 4);
  PutLittleEndian(out, static_cast<uint32_t>(width), 4);
  PutLittleEndian(out, static_cast<uint32_t>(topDown ? -height : height), 4);
  PutLittleEndian(out, 1, 2);   // planes
  PutLittleEndian(out, 24, 2);  // bits per pixel
  for (int field = 0; field < 6; ++field) PutLittleEndian(out, 0, 4);
  for (int row = 0; row < height; ++row) {
    // A positive height in the header means that the bottom row comes first, so the loop then
    // reads the picture from the bottom up.
    const int y = topDown ? row : height - 1 - row;
    std::string pixels;
    for (int x = 0; x < width; ++x) {
      const Rgb colour = TestPictureColourAt(width, height, x, y);
      pixels += static_cast<char>(colour.blue);
      pixels += static_cast<char>(colour.green);
      pixels += static_cast<char>(colour.red);
    }
    pixels.resize(rowBytes, '\0');
    out += pixels;
  }
  return out;
}

// Works on its own copy and leaves the pixels alone, so the claimed size can disagree with them.
std::string WithClaimedSize(std::string picture, int width, int height) {
  CheckImageSize(width, height, 65535);
  if (picture.compare(0, 2, "\xFF\xD8") == 0) {
    const size_t frame = picture.find("\xFF\xC0");
    if (frame == std::string::npos) throw std::invalid_argument("no frame header in the JPEG");
    // The marker and the segment length take two bytes each and the precision one, so the sizes
    // start at 5, height first and big-endian.
    picture[frame + 5] = static_cast<char>(height >> 8);
    picture[frame + 6] = static_cast<char>(height & 0xFF);
    picture[frame + 7] = static_cast<char>(width >> 8);
    picture[frame + 8] = static_cast<char>(width & 0xFF);
  } else if (picture.compare(0, 6, "GIF89a") == 0) {
    SetLittle16(picture, kGifScreenSize, static_cast<uint32_t>(width));
    SetLittle16(picture, kGifScreenSize + 2, static_cast<uint32_t>(height));
    // Frames as GifBytes writes them: a descriptor, the code size byte,
    // then data sub-blocks up to an empty one.
    size_t at = kGifHeaderEnd;
    // Each frame repeats the size, so all of them are changed. A first frame at 25 has its code
    // size at 35 and its data at 36.
    while (at < picture.size() && picture[at] == ',') {
      SetLittle16(picture, at + kGifFrameSizeInDescriptor, static_cast<uint32_t>(width));
      SetLittle16(picture, at + kGifFrameSizeInDescriptor + 2, static_cast<uint32_t>(height));
      at += kGifDescriptorBytes + 1;
      while (at < picture.size() && picture[at] != '\0') at += 1 + static_cast<unsigned char>(picture[at]);
      // Steps over the empty block to the next comma, or to the semicolon that ends the file.
      ++at;
    }
  } else if (picture.compare(0, 2, "BM") == 0) {
    SetLittle32(picture, kBmpWidth, static_cast<uint32_t>(width));
    SetLittle32(picture, kBmpHeight, static_cast<uint32_t>(height));
  } else {
    throw std::invalid_argument("not a JPEG, GIF or BMP");
  }
  return picture;
}

std::string ManyScansJpegBytes(int width, int height, int scans) {
  const auto segment = [](unsigned char marker, const std::string& data) {
    const size_t length = data.size() + 2;
    return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8), static_cast<char>(length)} +
           data;
  };
  const auto bigEndian16 = [](int value) { return std::string{static_cast<char>(value >> 8), static_cast<char>(value)}; };
  std::string jpeg = "\xFF\xD8";
  jpeg += segment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
  // One component, 1x1 sampling, quantisation table 0.
  jpeg += segment(0xC2, "\x08" + bigEndian16(height) + bigEndian16(width) + std::string("\x01\x01\x11\x00", 4));
  // DC table 0: a single one-bit code, for a difference of 0.
  jpeg += segment(0xC4, std::string("\x00\x01", 2) + std::string(15, '\0') + std::string(1, '\0'));
  // Component 1 with table 0, spectral band 0 to 0, no approximation.
  const std::string scan = segment(0xDA, std::string("\x01\x01\x00\x00\x00\x00", 6)) + std::string(1, '\0');
  for (int i = 0; i < scans; ++i) jpeg += scan;
  return jpeg + "\xFF\xD9";
}

}  // namespace testsupport
