#include "mbdb/hex_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(HexDigitTest, DigitsBothCasesAndValues) {
  EXPECT_EQ(HexDigitUpper(0x0), '0');
  EXPECT_EQ(HexDigitUpper(0xA), 'A');
  EXPECT_EQ(HexDigitUpper(0x1F), 'F');  // only the low four bits count
  EXPECT_EQ(HexDigitLower(0xB), 'b');
  EXPECT_EQ(HexDigitValue('7'), 7u);
  EXPECT_EQ(HexDigitValue('c'), 12u);
  EXPECT_EQ(HexDigitValue('C'), 12u);
  // A character that is no hex digit gives 0, the same as '0', so the result alone cannot reveal
  // bad input.
  EXPECT_EQ(HexDigitValue('g'), 0u);
  EXPECT_EQ(HexDigitValue(' '), 0u);
}

TEST(HexTextTest, EveryByteInBothCases) {
  unsigned char bytes[256];
  std::string upper;
  std::string lower;
  for (unsigned i = 0; i < 256; ++i) {
    bytes[i] = static_cast<unsigned char>(i);
    char digits[3];
    snprintf(digits, sizeof digits, "%02X", i);
    upper += digits;
    snprintf(digits, sizeof digits, "%02x", i);
    lower += digits;
  }
  EXPECT_EQ(UppercaseHex(bytes, 256), upper);
  EXPECT_EQ(LowercaseHex(bytes, 256), lower);
  EXPECT_EQ(UppercaseHex(bytes, 0), "");
}

TEST(HexDumpGroupedTest, BlankBeforeEachGroupButTheFirst) {
  const unsigned char bytes[] = {0x00, 0x01, 0xAB, 0xCD, 0xEF};
  const size_t groups[] = {2, 1, 2};
  EXPECT_EQ(HexDumpGrouped(bytes, 5, groups, 3), "0001 AB CDEF");
}

TEST(HexDumpGroupedTest, FixedBlockOfTheManifest) {
  unsigned char block[40] = {0x00, 0x01};
  const size_t groups[] = {2, 4, 4, 4, 4, 4, 4, 4, 8, 1, 1};
  const std::string text = HexDumpGrouped(block, 40, groups, 11);
  EXPECT_EQ(text,
            "0001 00000000 00000000 00000000 00000000 00000000 00000000 00000000 "
            "0000000000000000 00 00");
  // The groups add up to 40 bytes, hence 80 digits, plus 10 blanks between 11 groups.
  EXPECT_EQ(text.size(), 90u);
}

}  // namespace
