/*
 * Encodes values one by one as binary property list objects and joins them into a whole file. Each
 * adding method appends one encoded object to a shared list and returns its index, which arrays
 * and dictionaries then store as a reference. Children are therefore normally added before their
 * container, and Bytes comes last, laying out header, objects, offset table and trailer.
 * References are not checked against the list.
 */
#include "testsupport/binary_plist_builder.h"

#include <cstring>

namespace testsupport {

namespace {

// Fixed widths let a container be encoded before the final number of objects is known.
const size_t kRefSize = 4;
const size_t kOffsetSize = 8;

void AppendBigEndian(std::string& out, uint64_t value, size_t size) {
  for (size_t i = size; i > 0; --i) out += static_cast<char>((value >> (8 * (i - 1))) & 0xFF);
}

// An integer object of the smallest of the sizes 1, 2, 4 and 8 bytes.
std::string IntegerObject(uint64_t value) {
  unsigned power = 0;
  while (power < 3 && value >> (8 << power) != 0) ++power;
  std::string object(1, static_cast<char>(0x10 | power));
  AppendBigEndian(object, value, size_t{1} << power);
  return object;
}

// A marker with its count: in the low half up to 14, else an integer after it.
std::string Header(unsigned type, size_t count) {
  // Low half 15 announces a separate count, so 20 ASCII characters start with 5F 10 14.
  if (count < 15) return std::string(1, static_cast<char>((type << 4) | count));
  return std::string(1, static_cast<char>((type << 4) | 0x0F)) + IntegerObject(count);
}

}  // namespace

BinaryPlistBuilder::Ref BinaryPlistBuilder::Add(std::string object) {
  objects_.push_back(std::move(object));
  return static_cast<Ref>(objects_.size() - 1);
}

BinaryPlistBuilder::Ref BinaryPlistBuilder::AsciiString(const std::string& bytes) {
  return Add(Header(0x5, bytes.size()) + bytes);
}

BinaryPlistBuilder::Ref BinaryPlistBuilder::Utf16String(const std::u16string& units) {
  // Counts 16-bit units, not bytes; a surrogate pair counts as two.
  std::string object = Header(0x6, units.size());
  for (char16_t unit : units) AppendBigEndian(object, unit, 2);
  return Add(object);
}

BinaryPlistBuilder::Ref BinaryPlistBuilder::Data(const std::string& bytes) {
  return Add(Header(0x4, bytes.size()) + bytes);
}

BinaryPlistBuilder::Ref BinaryPlistBuilder::Uint(uint64_t value) { return Add(IntegerObject(value)); }

BinaryPlistBuilder::Ref BinaryPlistBuilder::Date(double seconds) {
  uint64_t bits = 0;
  memcpy(&bits, &seconds, sizeof bits);
  std::string object(1, '\x33');
  AppendBigEndian(object, bits, 8);
  return Add(object);
}

BinaryPlistBuilder::Ref BinaryPlistBuilder::Array(const std::vector<Ref>& items) {
  std::string object = Header(0xA, items.size());
  for (Ref item : items) AppendBigEndian(object, item, kRefSize);
  return Add(object);
}

BinaryPlistBuilder::Ref BinaryPlistBuilder::Dict(const std::vector<std::pair<Ref, Ref>>& items) {
  std::string object = Header(0xD, items.size());
  // All key references come first, then all values in the same order.
  for (const auto& item : items) AppendBigEndian(object, item.first, kRefSize);
  for (const auto& item : items) AppendBigEndian(object, item.second, kRefSize);
  return Add(object);
}

std::string BinaryPlistBuilder::Bytes(Ref top) const {
  std::string out = "bplist00";
  std::vector<uint64_t> offsets;
  for (const std::string& object : objects_) {
    // Offsets count from the start of the file, so the first is 8.
    offsets.push_back(out.size());
    out += object;
  }
  const uint64_t tableOffset = out.size();
  for (uint64_t offset : offsets) AppendBigEndian(out, offset, kOffsetSize);
  // The trailer takes 32 bytes: 6 zeros, two width bytes and three 8-byte numbers.
  out += std::string(6, '\0');
  out += static_cast<char>(kOffsetSize);
  out += static_cast<char>(kRefSize);
  AppendBigEndian(out, objects_.size(), 8);
  AppendBigEndian(out, top, 8);
  AppendBigEndian(out, tableOffset, 8);
  return out;
}

BinaryPlistBuilder::Ref NestedArrays(BinaryPlistBuilder& builder, size_t depth) {
  BinaryPlistBuilder::Ref inner = builder.Array({});
  // Depth 0 and 1 both give one empty array.
  for (size_t level = 1; level < depth; ++level) inner = builder.Array({inner});
  return inner;
}

}  // namespace testsupport
