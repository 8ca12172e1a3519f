#include "mbdb/hex_text.h"

#include <algorithm>
#include <cstring>

namespace {

// The two digits of every byte value, so that a byte costs one copy.
struct DigitPairs {
  explicit DigitPairs(char (*digit)(unsigned)) {
    for (unsigned value = 0; value < 256; ++value) {
      pairs[value][0] = digit(value >> 4);
      pairs[value][1] = digit(value);
    }
  }
  char pairs[256][2];
};

const DigitPairs kUpperPairs(HexDigitUpper);
const DigitPairs kLowerPairs(HexDigitLower);

char* PutDigits(const DigitPairs& digits, const unsigned char* bytes, size_t count, char* out) {
  for (size_t i = 0; i < count; ++i, out += 2) memcpy(out, digits.pairs[bytes[i]], 2);
  return out;
}

std::string HexText(const DigitPairs& digits, const unsigned char* bytes, size_t count) {
  std::string text(2 * count, '\0');
  PutDigits(digits, bytes, count, &text[0]);
  return text;
}

}  // namespace

std::string UppercaseHex(const unsigned char* bytes, size_t count) { return HexText(kUpperPairs, bytes, count); }

std::string LowercaseHex(const unsigned char* bytes, size_t count) { return HexText(kLowerPairs, bytes, count); }

unsigned HexDigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return static_cast<unsigned>(digit - '0');
  if (digit >= 'A' && digit <= 'F') return static_cast<unsigned>(digit - 'A' + 10);
  if (digit >= 'a' && digit <= 'f') return static_cast<unsigned>(digit - 'a' + 10);
  return 0;
}

std::string HexDumpGrouped(const unsigned char* bytes, size_t count, const size_t* groupSizes,
                           size_t groupCount) {
  char stackBuffer[256];
  std::string heapBuffer;
  const size_t capacity = count * 3;
  char* text = stackBuffer;
  if (capacity > sizeof stackBuffer) {
    heapBuffer.resize(capacity);
    text = &heapBuffer[0];
  }
  // Group by group; the bytes after the last listed group form one more.
  char* end = text;
  size_t start = 0;
  for (size_t group = 0; start < count; ++group) {
    const size_t size = group < groupCount ? std::min(groupSizes[group], count - start) : count - start;
    if (size == 0) continue;
    if (start > 0) *end++ = ' ';
    end = PutDigits(kUpperPairs, bytes + start, size, end);
    start += size;
  }
  return std::string(text, static_cast<size_t>(end - text));
}
