#include "testsupport/media_files.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace testsupport {

namespace {

const int kTile = 8;

void PutU16(std::string& out, unsigned value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

void PutU32(std::string& out, uint32_t value) {
  PutU16(out, value >> 16);
  PutU16(out, value & 0xFFFF);
}

void CheckSize(int width, int height, int limit) {
  if (width < 1 || height < 1 || width > limit || height > limit)
    throw std::invalid_argument("image size out of range: " + std::to_string(width) + " x " + std::to_string(height));
}

int TilesAcross(int pixels) { return (pixels + kTile - 1) / kTile; }

uint8_t Ramp(int tile, int tiles) { return static_cast<uint8_t>(tiles > 1 ? 255 * tile / (tiles - 1) : 0); }

// --- JPEG ---

// Entropy-coded bits, most significant first, with the zero byte the format
// stuffs after every 0xFF.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}

  void Put(uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) PutBit((bits >> i) & 1);
  }

  // Pads the last byte with 1-bits.
  void Flush() {
    while (filled_ != 0) PutBit(1);
  }

 private:
  void PutBit(unsigned bit) {
    byte_ = (byte_ << 1) | bit;
    if (++filled_ < 8) return;
    out_ += static_cast<char>(byte_);
    if (byte_ == 0xFF) out_ += '\0';
    byte_ = 0;
    filled_ = 0;
  }

  std::string& out_;
  unsigned byte_ = 0;
  int filled_ = 0;
};

struct HuffmanCode {
  uint32_t bits = 0;
  int length = 0;
};

// A Huffman table as the DHT segment gives it: how many codes of each
// length from 1 to 16, then the symbols in code order.
struct HuffmanTable {
  uint8_t counts[16];
  std::vector<uint8_t> symbols;
};

// The usual DC table for luminance: categories 0 to 11.
const HuffmanTable kDcTable = {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                               {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
// Every block is flat, so its AC part is only ever the end-of-block code.
const HuffmanTable kAcTable = {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0x00}};
const uint8_t kEndOfBlock = 0x00;
// With this DC quantiser a flat block's quantised DC is its level-shifted
// value (the DC coefficient of a flat block is 8 times that value).
const int kQuantiser = 8;

// The canonical codes of a table, indexed by symbol.
std::vector<HuffmanCode> CodesOf(const HuffmanTable& table) {
  std::vector<HuffmanCode> codes(256);
  uint32_t code = 0;
  size_t next = 0;
  for (int length = 1; length <= 16; ++length) {
    for (int i = 0; i < table.counts[length - 1]; ++i) codes[table.symbols[next++]] = {code++, length};
    code <<= 1;
  }
  return codes;
}

void PutHuffmanTable(std::string& out, int tableClass, int id, const HuffmanTable& table) {
  out += static_cast<char>(tableClass << 4 | id);
  for (uint8_t count : table.counts) out += static_cast<char>(count);
  for (uint8_t symbol : table.symbols) out += static_cast<char>(symbol);
}

void PutSegment(std::string& out, uint8_t marker, const std::string& body) {
  out += '\xFF';
  out += static_cast<char>(marker);
  PutU16(out, static_cast<unsigned>(body.size() + 2));
  out += body;
}

// JFIF's full-range YCbCr of one colour.
void YCbCrOf(const Rgb& colour, int out[3]) {
  const double r = colour.red, g = colour.green, b = colour.blue;
  const double values[3] = {0.299 * r + 0.587 * g + 0.114 * b, 128 - 0.168736 * r - 0.331264 * g + 0.5 * b,
                            128 + 0.5 * r - 0.418688 * g - 0.081312 * b};
  for (int i = 0; i < 3; ++i) out[i] = std::clamp(static_cast<int>(std::lround(values[i])), 0, 255);
}

int CategoryOf(int value) {
  int magnitude = std::abs(value);
  int category = 0;
  while (magnitude != 0) {
    ++category;
    magnitude >>= 1;
  }
  return category;
}

std::string JpegScan(int width, int height) {
  const std::vector<HuffmanCode> dcCodes = CodesOf(kDcTable);
  const HuffmanCode endOfBlock = CodesOf(kAcTable)[kEndOfBlock];
  std::string data;
  BitWriter bits(data);
  int previous[3] = {0, 0, 0};
  for (int tileY = 0; tileY < TilesAcross(height); ++tileY) {
    for (int tileX = 0; tileX < TilesAcross(width); ++tileX) {
      int components[3];
      YCbCrOf(TestPictureColourAt(width, height, tileX * kTile, tileY * kTile), components);
      for (int c = 0; c < 3; ++c) {
        const int dc = components[c] - 128;
        const int difference = dc - previous[c];
        previous[c] = dc;
        const int category = CategoryOf(difference);
        bits.Put(dcCodes[category].bits, dcCodes[category].length);
        if (category > 0)
          bits.Put(static_cast<uint32_t>(difference >= 0 ? difference : difference + (1 << category) - 1), category);
        bits.Put(endOfBlock.bits, endOfBlock.length);
      }
    }
  }
  bits.Flush();
  return data;
}

// --- PNG ---

uint32_t Crc32(const std::string& bytes) {
  static const std::vector<uint32_t> table = [] {
    std::vector<uint32_t> entries(256);
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      entries[n] = c;
    }
    return entries;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const std::string& bytes) {
  uint32_t a = 1, b = 0;
  for (unsigned char byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutU32(out, static_cast<uint32_t>(data.size()));
  const std::string typed = type + data;
  out += typed;
  PutU32(out, Crc32(typed));
}

// A zlib stream of stored deflate blocks.
std::string StoredZlib(const std::string& raw) {
  const size_t kMaxBlock = 65535;
  std::string out = "\x78\x01";
  size_t offset = 0;
  do {
    const size_t length = std::min(kMaxBlock, raw.size() - offset);
    const bool last = offset + length == raw.size();
    out += static_cast<char>(last ? 1 : 0);
    out += static_cast<char>(length & 0xFF);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(~length & 0xFF);
    out += static_cast<char>((~length >> 8) & 0xFF);
    out.append(raw, offset, length);
    offset += length;
  } while (offset < raw.size());
  PutU32(out, Adler32(raw));
  return out;
}

// Deflate bits, least significant first; Huffman codes go in most
// significant bit first.
class DeflateBits {
 public:
  explicit DeflateBits(std::string& out) : out_(out) {}

  void Put(uint32_t bits, int count) {
    for (int i = 0; i < count; ++i) PutBit((bits >> i) & 1);
  }
  void PutCode(uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) PutBit((code >> i) & 1);
  }
  void Flush() {
    while (filled_ != 0) PutBit(0);
  }

 private:
  void PutBit(unsigned bit) {
    byte_ |= bit << filled_;
    if (++filled_ < 8) return;
    out_ += static_cast<char>(byte_);
    byte_ = 0;
    filled_ = 0;
  }

  std::string& out_;
  unsigned byte_ = 0;
  int filled_ = 0;
};

// A zlib stream of `count` zero bytes: one literal, then copies of 258
// bytes from one back, in one block of the fixed codes.
std::string ZerosZlib(uint64_t count) {
  std::string out = "\x78\x01";
  DeflateBits bits(out);
  bits.Put(1, 1);  // last block
  bits.Put(1, 2);  // fixed codes
  const uint32_t kLiteralZero = 0x30;
  const uint32_t kLength258 = 0xC5;
  uint64_t left = count;
  if (left > 0) {
    bits.PutCode(kLiteralZero, 8);
    --left;
  }
  for (; left >= 258; left -= 258) {
    bits.PutCode(kLength258, 8);
    bits.PutCode(0, 5);  // distance 1
  }
  for (; left > 0; --left) bits.PutCode(kLiteralZero, 8);
  bits.PutCode(0, 7);  // end of block
  bits.Flush();
  PutU32(out, static_cast<uint32_t>(count % 65521) << 16 | 1);
  return out;
}

// --- MPEG-4 ---

std::string Box(const char* type, const std::string& payload) {
  std::string box;
  PutU32(box, static_cast<uint32_t>(payload.size() + 8));
  return box + type + payload;
}

std::string MovieHeader(unsigned durationSeconds) {
  const uint32_t kTimescale = 1000;
  std::string header;
  PutU32(header, 0);  // version and flags
  PutU32(header, 0);  // creation time
  PutU32(header, 0);  // modification time
  PutU32(header, kTimescale);
  PutU32(header, durationSeconds * kTimescale);
  PutU32(header, 0x00010000);  // rate 1.0
  PutU16(header, 0x0100);      // volume 1.0
  header.append(10, '\0');
  for (uint32_t value : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) PutU32(header, value);
  header.append(24, '\0');
  PutU32(header, 2);  // next track id
  return header;
}

}  // namespace

Rgb TestPictureColourAt(int width, int height, int x, int y) {
  return {Ramp(x / kTile, TilesAcross(width)), Ramp(y / kTile, TilesAcross(height)), 128};
}

std::string JpegBytes(int width, int height) {
  CheckSize(width, height, 65535);
  std::string out = "\xFF\xD8";
  PutSegment(out, 0xE0, std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));

  std::string quantisers(1, '\0');
  quantisers.append(64, static_cast<char>(kQuantiser));
  PutSegment(out, 0xDB, quantisers);

  std::string frame(1, '\x08');
  PutU16(frame, static_cast<unsigned>(height));
  PutU16(frame, static_cast<unsigned>(width));
  frame += '\x03';
  for (char id : {'\x01', '\x02', '\x03'}) frame += std::string{id, '\x11', '\x00'};
  PutSegment(out, 0xC0, frame);

  std::string tables;
  PutHuffmanTable(tables, 0, 0, kDcTable);
  PutHuffmanTable(tables, 1, 0, kAcTable);
  PutSegment(out, 0xC4, tables);

  std::string scan(1, '\x03');
  for (char id : {'\x01', '\x02', '\x03'}) scan += std::string{id, '\x00'};
  scan += std::string("\x00\x3F\x00", 3);
  PutSegment(out, 0xDA, scan);

  out += JpegScan(width, height);
  return out + "\xFF\xD9";
}

std::string PngBytes(int width, int height) {
  CheckSize(width, height, 0x7FFFFFFF);
  std::string out = "\x89PNG\r\n\x1A\n";
  std::string header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  PutChunk(out, "IHDR", header);

  std::string raw;
  raw.reserve(static_cast<size_t>(height) * (static_cast<size_t>(width) * 3 + 1));
  for (int y = 0; y < height; ++y) {
    raw += '\0';  // no filter
    for (int x = 0; x < width; ++x) {
      const Rgb colour = TestPictureColourAt(width, height, x, y);
      raw += static_cast<char>(colour.red);
      raw += static_cast<char>(colour.green);
      raw += static_cast<char>(colour.blue);
    }
  }
  PutChunk(out, "IDAT", StoredZlib(raw));
  PutChunk(out, "IEND", "");
  return out;
}

std::string BlackPngBytes(int width, int height) {
  CheckSize(width, height, 0x7FFFFFFF);
  std::string out = "\x89PNG\r\n\x1A\n";
  std::string header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  PutChunk(out, "IHDR", header);
  // Every row: filter 0, then black pixels.
  PutChunk(out, "IDAT", ZerosZlib(static_cast<uint64_t>(height) * (static_cast<uint64_t>(width) * 3 + 1)));
  PutChunk(out, "IEND", "");
  return out;
}

std::string M4aBytes(unsigned durationSeconds) {
  std::string brands = "M4A ";
  PutU32(brands, 0);
  brands += "M4A mp42isom";
  // About 16 kbit/s of filler, so longer recordings make larger files.
  const size_t kBytesPerSecond = 2000;
  std::string audio(static_cast<size_t>(durationSeconds) * kBytesPerSecond + 16, '\0');
  for (size_t i = 0; i < audio.size(); ++i) audio[i] = static_cast<char>(i * 31 + 7);
  return Box("ftyp", brands) + Box("moov", Box("mvhd", MovieHeader(durationSeconds))) + Box("mdat", audio);
}

}  // namespace testsupport
