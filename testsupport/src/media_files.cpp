/*
 * Makes PNG, MPEG-4 and WAVE files in memory without a codec library. A picture goes from pixel
 * rows through a zlib stream into PNG chunks: StoredZlib copies its input unchanged, while
 * ZerosZlib compresses a run of zeros it never builds. The audio makers nest Box calls or write
 * little-endian fields around their data. The content depends only on the arguments, so a test can
 * repeat a call and get the same file.
 */
#include "testsupport/media_files.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "byte_writing.h"

namespace testsupport {

namespace {

const int kTile = 8;

int TilesAcross(int pixels) { return (pixels + kTile - 1) / kTile; }

// Spreads the tiles evenly over 0 to 255: tile 2 of 5 gives 255 * 2 / 4 = 127. A single tile gives
// 0, which avoids dividing by zero.
uint8_t Ramp(int tile, int tiles) { return static_cast<uint8_t>(tiles > 1 ? 255 * tile / (tiles - 1) : 0); }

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

// Both sums stay below 65521, so each fits 16 bits. The byte 97 alone gives a = 98 and b = 98, so
// the result is 0x00620062.
uint32_t Adler32(const std::string& bytes) {
  uint32_t a = 1, b = 0;
  for (unsigned char byte : bytes) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
  // The length counts the data only, while the CRC covers the type as well.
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
  // Runs at least once, so empty input still gets the final block a deflate stream needs. An input
  // of 70000 bytes makes blocks of 65535 and 4465.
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
  // Writes into the caller's string, which must outlive this object. Nothing else may be appended
  // to it until Flush has run, as up to seven bits wait in byte_.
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
  // In the fixed table, literals 0 to 143 start at 0x30 and symbols 280 to 287 at 0xC0. Length 258
  // is symbol 285, which has no extra bits.
  const uint32_t kLiteralZero = 0x30;
  const uint32_t kLength258 = 0xC5;
  uint64_t left = count;
  if (left > 0) {
    // The first zero must be a literal, since a copy needs a byte to look back at. For a count of
    // 520, 519 are left: two copies take 516 and three literals the rest.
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
  // Adler-32 without the data: zeros leave the low sum at 1, so the high sum grows by 1 per byte.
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
  // The identity matrix: 1.0 is 0x00010000 in 16.16 fixed point, but the last entry is 2.30, where
  // 1.0 is 0x40000000.
  for (uint32_t value : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u}) PutU32(header, value);
  header.append(24, '\0');
  PutU32(header, 2);  // next track id
  return header;
}

// --- WAVE ---

// A pentatonic tune: notes of a quarter or half second, each a sine with a
// soft second harmonic that rises quickly and fades.
std::string TuneSamples(unsigned durationSeconds, unsigned seed, unsigned sampleRate) {
  static const double kScale[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25, 587.33, 659.25};
  uint32_t state = seed * 2654435761u + 1;
  // Uses the high 16 bits, because the low bits of such a generator repeat after short cycles.
  auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 16; };
  const size_t total = static_cast<size_t>(durationSeconds) * sampleRate;
  std::string samples;
  samples.reserve(total * 2);
  double frequency = kScale[next() % 8];
  size_t noteLength = sampleRate / 4, inNote = 0;
  for (size_t i = 0; i < total; ++i, ++inNote) {
    if (inNote == noteLength) {
      frequency = kScale[next() % 8];
      noteLength = sampleRate / (next() % 3 == 0 ? 2 : 4);
      inNote = 0;
    }
    const double t = static_cast<double>(inNote) / sampleRate;
    // Restarts from 0 with each note and ends its rise after 0.02 s, which is 160 samples at 8000
    // Hz.
    const double envelope = std::min(1.0, t * 50) * std::exp(-t * 6);
    const double phase = 2 * M_PI * frequency * static_cast<double>(i) / sampleRate;
    // At most 0.3 * 1.25 = 0.375 of full scale, so the scaled value fits int16_t.
    const double value = 0.3 * envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    PutLittleEndian(samples, static_cast<uint16_t>(static_cast<int16_t>(std::lround(value * 32767))), 2);
  }
  return samples;
}

// The signature and header of an 8-bit RGB PNG of width x height pixels.
std::string RgbPngStart(int width, int height) {
  CheckImageSize(width, height, 0x7FFFFFFF);
  std::string out = "\x89PNG\r\n\x1A\n";
  std::string header;
  PutU32(header, static_cast<uint32_t>(width));
  PutU32(header, static_cast<uint32_t>(height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
  PutChunk(out, "IHDR", header);
  return out;
}

}  // namespace

// BmpBytes draws with this too, so both formats hold the same pixels. For a width of 16, red is 0
// for x below 8 and 255 from there.
Rgb TestPictureColourAt(int width, int height, int x, int y) {
  return {Ramp(x / kTile, TilesAcross(width)), Ramp(y / kTile, TilesAcross(height)), 128};
}

std::string PngBytes(int width, int height) {
  std::string out = RgbPngStart(width, height);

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

// The rows are never held in memory, so large sizes stay cheap: 1000 x 1000 pixels are 3001000
// zeros but make a file of about 19 KB.
std::string BlackPngBytes(int width, int height) {
  std::string out = RgbPngStart(width, height);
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

std::string WavBytes(unsigned durationSeconds, unsigned seed) {
  const unsigned kSampleRate = 8000, kChannels = 1, kBitsPerSample = 16;
  const unsigned blockAlign = kChannels * kBitsPerSample / 8;
  const std::string samples = TuneSamples(durationSeconds, seed, kSampleRate);
  std::string format;
  PutLittleEndian(format, 1, 2);  // PCM
  PutLittleEndian(format, kChannels, 2);
  PutLittleEndian(format, kSampleRate, 4);
  PutLittleEndian(format, kSampleRate * blockAlign, 4);
  PutLittleEndian(format, blockAlign, 2);
  PutLittleEndian(format, kBitsPerSample, 2);
  std::string out = "RIFF";
  // Counts what follows this field: the WAVE tag, two chunk headers, 16 bytes of format and the
  // samples. One second has 16000 bytes of samples, so the value is 16036.
  PutLittleEndian(out, static_cast<uint32_t>(4 + 8 + format.size() + 8 + samples.size()), 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, static_cast<uint32_t>(format.size()), 4);
  out += format + "data";
  PutLittleEndian(out, static_cast<uint32_t>(samples.size()), 4);
  return out + samples;
}

}  // namespace testsupport
