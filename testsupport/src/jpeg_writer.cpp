// A baseline JFIF encoder: three components without subsampling, the usual
// luminance Huffman tables for all of them, quantisers fine enough that a
// flat 8 x 8 block comes back within a fraction of a level.
#include <algorithm>
#include <cmath>
#include <vector>

#include "byte_writing.h"
#include "testsupport/media_files.h"

namespace testsupport {

namespace {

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

// The usual luminance tables: DC categories 0 to 11; every AC symbol (run
// of zeros and category, end of block 0x00, sixteen zeros 0xF0).
const HuffmanTable kDcTable = {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                               {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const HuffmanTable kAcTable = {
    {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
    {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
     0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
     0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
     0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
     0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
     0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
     0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
     0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
     0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};
const uint8_t kEndOfBlock = 0x00;
const uint8_t kSixteenZeros = 0xF0;

// The usual quantisers at a high quality (a fifth of the base values), in
// natural order; table 0 for luminance, 1 for both chroma components.
const int kLuminanceBase[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
const int kChromaBase[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
                             99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                             99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

const int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
                         41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
                         30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

struct Quantisers {
  int table[2][64];
};

Quantisers MakeQuantisers() {
  Quantisers q;
  for (int i = 0; i < 64; ++i) {
    q.table[0][i] = std::max(1, (kLuminanceBase[i] + 2) / 5);
    q.table[1][i] = std::max(1, (kChromaBase[i] + 2) / 5);
  }
  return q;
}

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

// JFIF's full-range YCbCr of one colour, level-shifted to -128..127.
void ShiftedYCbCrOf(const Rgb& colour, double out[3]) {
  const double r = colour.red, g = colour.green, b = colour.blue;
  out[0] = 0.299 * r + 0.587 * g + 0.114 * b - 128;
  out[1] = -0.168736 * r - 0.331264 * g + 0.5 * b;
  out[2] = 0.5 * r - 0.418688 * g - 0.081312 * b;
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

// The two-dimensional DCT of one block, in natural order. A flat block, the
// common case of the test picture, has its DC term only.
void ForwardDct(const double samples[64], double coefficients[64]) {
  if (std::all_of(samples, samples + 64, [&](double s) { return s == samples[0]; })) {
    std::fill(coefficients, coefficients + 64, 0.0);
    coefficients[0] = 8 * samples[0];
    return;
  }
  static const std::vector<double> basis = [] {
    std::vector<double> c(64);
    for (int u = 0; u < 8; ++u)
      for (int x = 0; x < 8; ++x)
        c[u * 8 + x] = (u == 0 ? std::sqrt(0.125) : 0.5) * std::cos((2 * x + 1) * u * M_PI / 16);
    return c;
  }();
  double rows[64];
  for (int y = 0; y < 8; ++y)
    for (int u = 0; u < 8; ++u) {
      double sum = 0;
      for (int x = 0; x < 8; ++x) sum += basis[u * 8 + x] * samples[y * 8 + x];
      rows[y * 8 + u] = sum;
    }
  for (int v = 0; v < 8; ++v)
    for (int u = 0; u < 8; ++u) {
      double sum = 0;
      for (int y = 0; y < 8; ++y) sum += basis[v * 8 + y] * rows[y * 8 + u];
      coefficients[v * 8 + u] = sum;
    }
}

class BlockCoder {
 public:
  explicit BlockCoder(BitWriter& bits) : bits_(bits), dc_(CodesOf(kDcTable)), ac_(CodesOf(kAcTable)) {}

  void Code(const double samples[64], const int quantiser[64], int& previousDc) {
    double coefficients[64];
    ForwardDct(samples, coefficients);
    int quantised[64];
    for (int k = 0; k < 64; ++k)
      quantised[k] = static_cast<int>(std::lround(coefficients[kZigzag[k]] / quantiser[kZigzag[k]]));

    const int difference = quantised[0] - previousDc;
    previousDc = quantised[0];
    PutCoded(dc_[CategoryOf(difference)], difference);

    int zeros = 0;
    for (int k = 1; k < 64; ++k) {
      if (quantised[k] == 0) {
        ++zeros;
        continue;
      }
      for (; zeros > 15; zeros -= 16) Put(ac_[kSixteenZeros]);
      PutCoded(ac_[zeros << 4 | CategoryOf(quantised[k])], quantised[k]);
      zeros = 0;
    }
    if (zeros > 0) Put(ac_[kEndOfBlock]);
  }

 private:
  void Put(const HuffmanCode& code) { bits_.Put(code.bits, code.length); }

  // The symbol's code, then the value's low bits (one's complement when negative).
  void PutCoded(const HuffmanCode& code, int value) {
    Put(code);
    const int category = CategoryOf(value);
    if (category > 0) bits_.Put(static_cast<uint32_t>(value >= 0 ? value : value + (1 << category) - 1), category);
  }

  BitWriter& bits_;
  std::vector<HuffmanCode> dc_;
  std::vector<HuffmanCode> ac_;
};

template <class ColourAt>
std::string EncodeJpeg(int width, int height, const ColourAt& colourAt) {
  CheckImageSize(width, height, 65535);
  const Quantisers quantisers = MakeQuantisers();
  std::string out = "\xFF\xD8";
  PutSegment(out, 0xE0, std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));

  for (int id = 0; id < 2; ++id) {
    std::string table(1, static_cast<char>(id));
    for (int k = 0; k < 64; ++k) table += static_cast<char>(quantisers.table[id][kZigzag[k]]);
    PutSegment(out, 0xDB, table);
  }

  std::string frame(1, '\x08');
  PutU16(frame, static_cast<unsigned>(height));
  PutU16(frame, static_cast<unsigned>(width));
  frame += '\x03';
  frame += std::string("\x01\x11\x00\x02\x11\x01\x03\x11\x01", 9);
  PutSegment(out, 0xC0, frame);

  std::string tables;
  PutHuffmanTable(tables, 0, 0, kDcTable);
  PutHuffmanTable(tables, 1, 0, kAcTable);
  PutSegment(out, 0xC4, tables);

  PutSegment(out, 0xDA, std::string("\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00", 10));

  BitWriter bits(out);
  BlockCoder coder(bits);
  int previousDc[3] = {0, 0, 0};
  double samples[3][64];
  for (int blockY = 0; blockY < height; blockY += 8) {
    for (int blockX = 0; blockX < width; blockX += 8) {
      // Blocks past the right or bottom edge repeat the last column or row.
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          double ycc[3];
          ShiftedYCbCrOf(colourAt(std::min(blockX + x, width - 1), std::min(blockY + y, height - 1)), ycc);
          for (int c = 0; c < 3; ++c) samples[c][y * 8 + x] = ycc[c];
        }
      for (int c = 0; c < 3; ++c) coder.Code(samples[c], quantisers.table[c == 0 ? 0 : 1], previousDc[c]);
    }
  }
  bits.Flush();
  return out + "\xFF\xD9";
}

}  // namespace

std::string JpegBytes(int width, int height) {
  return EncodeJpeg(width, height, [=](int x, int y) { return TestPictureColourAt(width, height, x, y); });
}

std::string JpegBytes(const PixelImage& image) {
  return EncodeJpeg(image.width, image.height, [&](int x, int y) {
    const Pixel& p = image.At(x, y);
    return Rgb{p.red, p.green, p.blue};
  });
}

}  // namespace testsupport
