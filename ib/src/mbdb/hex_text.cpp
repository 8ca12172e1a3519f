#include "mbdb/hex_text.h"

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
  size_t length = 0;
  size_t group = 0;
  size_t nextGroupStart = groupCount > 0 ? groupSizes[0] : count;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0 && i == nextGroupStart) {
      text[length++] = ' ';
      ++group;
      nextGroupStart += group < groupCount ? groupSizes[group] : count;
    }
    PutDigits(kUpperPairs, bytes + i, 1, text + length);
    length += 2;
  }
  return std::string(text, length);
}
