/*
 * Makes theme archives and their parts in memory: PNG images, a ZIP container, and XML describing
 * a face. Images go from a ThemeImage description to pixels, to PNG bytes and to a ZipEntry;
 * ZipBytes then joins the entries, and WriteThemeArchive puts an archive on disk. Both formats
 * store their data uncompressed, so no compression library is needed, but lengths and checksums
 * must be exact. The CRC function serves PNG and ZIP alike.
 */
#include "testsupport/theme_files.h"

#include <algorithm>
#include <array>

#include "testsupport/temp_dir.h"

namespace testsupport {

namespace {

// Computes the CRC-32 used by PNG and ZIP, one byte at a time through a table that is built on the
// first call. The text "123456789" gives 0xCBF43926. Passing an earlier result as crc continues
// that checksum over further bytes.
uint32_t Crc32(const std::string& bytes, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  // The register starts from all ones and is inverted again at the end, so the default of 0 means
  // a fresh start and an empty string gives 0.
  crc = ~crc;
  for (unsigned char byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// The checksum at the end of a zlib stream: a is 1 plus the sum of the bytes, b the sum of the
// successive values of a. For the single byte "a", 97, both are 98 and the result is 0x00620062;
// empty input gives 1.
uint32_t Adler32(const std::string& bytes) {
  uint32_t a = 1;
  uint32_t b = 0;
  for (unsigned char byte : bytes) {
    // Reducing at each step, by the largest prime below 65536, keeps both sums within 16 bits, so
    // they fit side by side in the result.
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBigEndian32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Writes the lowest byte first and as many bytes as asked for; higher bits are dropped. The value
// 0x04034b50 in four bytes comes out as "PK", 3, 4.
void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The length counts the data alone, while the CRC also covers the four-letter type. A chunk
// without data is valid and has length 0.
void PutPngChunk(std::string& out, const std::string& type, const std::string& data) {
  PutBigEndian32(out, static_cast<uint32_t>(data.size()));
  out += type;
  out += data;
  PutBigEndian32(out, Crc32(type + data));
}

// A zlib stream of uncompressed deflate blocks.
std::string StoredZlib(const std::string& raw) {
  // The two-byte zlib header: deflate with a 32 KB window. Read as one number, 0x7801 is 31 * 991,
  // and the format requires a multiple of 31.
  std::string out = "\x78\x01";
  size_t offset = 0;
  // The body runs at least once, because even an empty stream needs one block that is marked as
  // the last.
  do {
    // A stored block has a 16-bit length, so 70000 bytes become a block of 65535 and a last one of
    // 4465.
    const size_t length = std::min<size_t>(65535, raw.size() - offset);
    const bool last = offset + length == raw.size();
    // The lowest bit marks the last block and the next two, both 0, mean stored. The rest of the
    // byte is padding, so the length starts on a byte boundary.
    out += static_cast<char>(last ? 1 : 0);
    PutLittleEndian(out, static_cast<uint32_t>(length), 2);
    // The length follows again with its bits inverted, as a check for the reader: 5 is written as
    // 05 00 FA FF.
    PutLittleEndian(out, static_cast<uint32_t>(~length & 0xFFFF), 2);
    out.append(raw, offset, length);
    offset += length;
  } while (offset < raw.size());
  // Covers the raw bytes without the block headers, and is big-endian unlike the block lengths.
  PutBigEndian32(out, Adler32(raw));
  return out;
}

}  // namespace

// Encodes 8-bit RGB or RGBA, dropping alpha when the image has none. The raw data is one filter
// byte and then the pixels for each row, so a 3 by 2 RGB image takes 2 * (1 + 9) = 20 bytes before
// the zlib wrapping.
std::string PngBytes(const PixelImage& image) {
  std::string header;
  PutBigEndian32(header, static_cast<uint32_t>(image.width));
  PutBigEndian32(header, static_cast<uint32_t>(image.height));
  header += '\x08';                          // bits per sample
  header += image.hasAlpha ? '\x06' : '\x02';  // RGBA or RGB
  header += std::string(3, '\0');            // deflate, adaptive filters, no interlace

  std::string raw;
  for (int y = 0; y < image.height; ++y) {
    raw += '\0';  // no filter on this row
    for (int x = 0; x < image.width; ++x) {
      const Pixel& p = image.pixels[static_cast<size_t>(y) * image.width + x];
      raw += static_cast<char>(p.red);
      raw += static_cast<char>(p.green);
      raw += static_cast<char>(p.blue);
      if (image.hasAlpha) raw += static_cast<char>(p.alpha);
    }
  }

  std::string png = "\x89PNG\r\n\x1a\n";
  PutPngChunk(png, "IHDR", header);
  PutPngChunk(png, "IDAT", StoredZlib(raw));
  PutPngChunk(png, "IEND", "");
  return png;
}

// Builds the archive in two strings at once: local headers with the contents, and the central
// directory that points back to them. The order and width of the fields are the format itself, so
// none may be moved or left out. The entry count and the name lengths have 16 bits each, which
// limits both to 65535.
std::string ZipBytes(const std::vector<ZipEntry>& entries) {
  const uint32_t kDosTime = 0;
  const uint32_t kDosDate = (44u << 9) | (1u << 5) | 1u;  // 2024-01-01
  std::string local;
  std::string central;
  for (const ZipEntry& entry : entries) {
    // Taken before the entry is appended, so it is where its local header begins. The first entry
    // has 0; if it is named "a" and holds 3 bytes, the next begins at 30 + 1 + 3 = 34.
    const uint32_t offset = static_cast<uint32_t>(local.size());
    const uint32_t crc = Crc32(entry.bytes);
    const uint32_t size = static_cast<uint32_t>(entry.bytes.size());
    const uint32_t nameLength = static_cast<uint32_t>(entry.name.size());

    PutLittleEndian(local, 0x04034b50, 4);
    PutLittleEndian(local, 20, 2);  // version needed
    PutLittleEndian(local, 0, 2);   // flags
    PutLittleEndian(local, 0, 2);   // stored
    PutLittleEndian(local, kDosTime, 2);
    PutLittleEndian(local, kDosDate, 2);
    PutLittleEndian(local, crc, 4);
    // Compressed and uncompressed size, which are equal because the contents are stored.
    PutLittleEndian(local, size, 4);
    PutLittleEndian(local, size, 4);
    PutLittleEndian(local, nameLength, 2);
    PutLittleEndian(local, 0, 2);  // extra field
    local += entry.name;
    local += entry.bytes;

    PutLittleEndian(central, 0x02014b50, 4);
    PutLittleEndian(central, 20, 2);  // made by
    PutLittleEndian(central, 20, 2);  // version needed
    PutLittleEndian(central, 0, 2);
    PutLittleEndian(central, 0, 2);
    PutLittleEndian(central, kDosTime, 2);
    PutLittleEndian(central, kDosDate, 2);
    PutLittleEndian(central, crc, 4);
    PutLittleEndian(central, size, 4);
    PutLittleEndian(central, size, 4);
    PutLittleEndian(central, nameLength, 2);
    PutLittleEndian(central, 0, 2);  // extra field
    PutLittleEndian(central, 0, 2);  // comment
    PutLittleEndian(central, 0, 2);  // disk
    PutLittleEndian(central, 0, 2);  // internal attributes
    PutLittleEndian(central, 0, 4);  // external attributes
    PutLittleEndian(central, offset, 4);
    central += entry.name;
  }

  // The directory follows the contents directly, so its offset in the closing record is simply the
  // size of local. Both entry counts there are the same, as the archive has a single disk.
  std::string zip = local + central;
  PutLittleEndian(zip, 0x06054b50, 4);
  PutLittleEndian(zip, 0, 2);
  PutLittleEndian(zip, 0, 2);
  PutLittleEndian(zip, static_cast<uint32_t>(entries.size()), 2);
  PutLittleEndian(zip, static_cast<uint32_t>(entries.size()), 2);
  PutLittleEndian(zip, static_cast<uint32_t>(central.size()), 4);
  PutLittleEndian(zip, static_cast<uint32_t>(local.size()), 4);
  PutLittleEndian(zip, 0, 2);  // comment
  return zip;
}

// The folder must end in a slash, as a TempDir path does, since the rest is appended as it stands.
// WriteFile creates the Themes folder when needed.
std::string WriteThemeArchive(const std::string& installDir, const std::string& bytes) {
  const std::string path = installDir + "Themes/default.zip";
  WriteFile(path, bytes);
  return path;
}

std::vector<std::string> KindIconEntryNames() {
  return {"image/content/call-history.png", "image/content/contacts.png",    "image/content/messages.png",
          "image/content/notes.png",        "image/content/safari.png",      "image/content/calendar.png",
          "image/content/reminders.png",    "image/content/voice-memos.png", "image/content/camera-roll.png",
          "image/content/photos.png"};
}

// Gives neighbouring kinds clearly different colours: kind 3 is 89, 173, 180. Keep kind between 0
// and 10, as red would pass 255 at 11 and wrap around.
Pixel KindIconColour(int kind) {
  return Pixel{uint8_t(20 + 23 * kind), uint8_t(230 - 19 * kind), uint8_t(kind % 2 == 0 ? 60 : 180), 255};
}

// Red tells the direction and the other channels the part, so one pixel shows which image it came
// from. The row matters for the centre alone: row 13 has green 120 + 10 * 1 = 130, and the pattern
// repeats after 12 rows.
Pixel BubblePixel(bool outgoing, BubblePart part, int row) {
  const uint8_t side = outgoing ? 200 : 40;
  switch (part) {
    case BubblePart::Top:
      return Pixel{side, 90, 10, 255};
    case BubblePart::Center:
      return Pixel{side, uint8_t(120 + 10 * (row % 12)), 140, 255};
    case BubblePart::Bottom:
      return Pixel{side, 30, 250, 255};
  }
  return Pixel();
}

// Makes three images for incoming bubbles and then three for outgoing ones. Top and bottom have a
// single base colour, so ThemeImageEntry can make them.
std::vector<ZipEntry> BubbleImageEntries(const BubbleImageSizes& sizes) {
  std::vector<ZipEntry> entries;
  for (const bool outgoing : {false, true}) {
    const std::string prefix = std::string("image/content/message/") + (outgoing ? "outgoing_" : "incoming_");
    entries.push_back(
        ThemeImageEntry({prefix + "top.png", sizes.width, sizes.topHeight, BubblePixel(outgoing, BubblePart::Top, 0)}));
    // Filled pixel by pixel because its colour changes with the row, which a ThemeImage cannot
    // describe.
    PixelImage center(sizes.width, sizes.centerHeight, false);
    for (int y = 0; y < sizes.centerHeight; ++y)
      for (int x = 0; x < sizes.width; ++x) center.At(x, y) = BubblePixel(outgoing, BubblePart::Center, y);
    entries.push_back({prefix + "center.png", PngBytes(center)});
    entries.push_back(ThemeImageEntry(
        {prefix + "bottom.png", sizes.width, sizes.bottomHeight, BubblePixel(outgoing, BubblePart::Bottom, 0)}));
  }
  return entries;
}

// Nests elements to any depth with the level as attribute: depth 2 gives <face><e x="1"><e
// x="2"></e></e></face>, and 0 gives an empty face.
std::string NestedFaceXml(int depth) {
  std::string xml = "<face>";
  for (int level = 1; level <= depth; ++level) xml += "<e x=\"" + std::to_string(level) + "\">";
  for (int level = 1; level <= depth; ++level) xml += "</e>";
  return xml + "</face>";
}

namespace {

// Keeps empty parts: "a/b" gives a and b, "a/" gives a and an empty part, and an empty path gives
// one empty part. The result therefore always has a last element, which FaceXml takes without a
// check.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs while start equals the size too, so that the part after a final slash is not lost.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

// Without a gradient the image has one colour. With one, red and green hold the column and row
// modulo 256 and blue stays as given: the pixel at column 300, row 5 has red 44 and green 5.
PixelImage ThemeImagePixels(const ThemeImage& image) {
  PixelImage pixels(image.width, image.height, false, image.colour);
  if (!image.gradient) return pixels;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      pixels.At(x, y) = Pixel{uint8_t(x % 256), uint8_t(y % 256), image.colour.blue, 255};
  return pixels;
}

ZipEntry ThemeImageEntry(const ThemeImage& image) { return {image.entry, PngBytes(ThemeImagePixels(image))}; }

std::string ThemeArchiveBytes(const std::vector<ThemeImage>& images) {
  std::vector<ZipEntry> entries;
  for (const ThemeImage& image : images) entries.push_back(ThemeImageEntry(image));
  return ZipBytes(entries);
}

// Writes a flat list of paths as nested elements, using a stack of those still open. The paths
// "a", "a/b", "c" give b inside a, and c beside a. Missing parents are not created, so a parent
// must come before its children, with no element in between that closes it. The same path twice
// gives two siblings.
std::string FaceXml(const std::vector<FaceEntry>& entries) {
  std::string xml = "<face>\n";
  std::vector<std::string> open;
  for (const FaceEntry& entry : entries) {
    const std::vector<std::string> parts = SplitPath(entry.path);
    const std::vector<std::string> parents(parts.begin(), parts.end() - 1);
    // Closes elements until the open ones are a prefix of the new entry's parents. The size is
    // compared first because std::equal reads as many parents as there are open elements.
    while (open.size() > parents.size() || !std::equal(open.begin(), open.end(), parents.begin())) {
      xml += "</" + open.back() + ">\n";
      open.pop_back();
    }
    xml += "<" + parts.back();
    for (const auto& attribute : entry.attributes)
      xml += " " + attribute.first + "=\"" + std::to_string(attribute.second) + "\"";
    xml += ">\n";
    // Stays open, as the next entry may be a child; the loop above or the one at the end closes
    // it.
    open.push_back(parts.back());
  }
  while (!open.empty()) {
    xml += "</" + open.back() + ">\n";
    open.pop_back();
  }
  return xml + "</face>\n";
}

}  // namespace testsupport
