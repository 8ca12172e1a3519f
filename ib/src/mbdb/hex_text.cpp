/*
 * Converts a hex digit to its value, and bytes to uppercase hex text with blanks between groups.
 */
#include "mbdb/hex_text.h"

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
  // Two digits and at most one blank per byte; up to 85 bytes fit the stack buffer.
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
      // After the last group the start moves beyond `count`, so no more blanks follow. Sizes 2 and
      // 4 over 6 bytes give "AABB CCDDEEFF".
      nextGroupStart += group < groupCount ? groupSizes[group] : count;
    }
    text[length++] = HexDigitUpper(bytes[i] >> 4);
    text[length++] = HexDigitUpper(bytes[i]);
  }
  return std::string(text, length);
}
