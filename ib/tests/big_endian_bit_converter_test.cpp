/*
 * Checks reads of big-endian integers at byte offsets, and a helper that copies part of a buffer
 * backwards.
 */
#include "util/big_endian_bit_converter.h"

#include <gtest/gtest.h>

namespace {

using namespace BigEndianBitConverter;

TEST(BigEndianBitConverterTest, ReadsAtTheGivenOffset) {
  const unsigned char bytes[] = {0xAA, 0x01, 0x02, 0x80, 0x00, 0x00, 0x01,
                                 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
  // Bytes 01 02 give 0x0102, which is 258; read in the other order they would give 513.
  EXPECT_EQ(ToUInt16(bytes, 1), 258);
  EXPECT_EQ(ToInt16(bytes, 3), -32768);
  EXPECT_EQ(ToUInt32(bytes, 3), 0x80000001u);
  EXPECT_EQ(ToInt32(bytes, 3), static_cast<int32_t>(0x80000001u));
  EXPECT_EQ(ToInt64(bytes, 7), 1);
}

TEST(BigEndianBitConverterTest, SignedAndUnsignedReadsOfAllOnes) {
  const unsigned char ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(ToUInt16(ones, 0), 0xFFFF);
  EXPECT_EQ(ToInt32(ones, 0), -1);
  EXPECT_EQ(ToUInt32(ones, 0), 0xFFFFFFFFu);
  EXPECT_EQ(ToInt64(ones, 0), -1);
}

TEST(ReverseBytesTest, CopiesTheRangeInReverseOrder) {
  const unsigned char source[] = {1, 2, 3, 4, 5};
  // Arguments 1 and 3 pick the values 2, 3, 4 here. The copy is on the heap and belongs to the
  // caller, hence the free below.
  unsigned char* copy = ReverseBytes(source, 1, 3);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy[0], 4);
  EXPECT_EQ(copy[1], 3);
  EXPECT_EQ(copy[2], 2);
  free(copy);
}

}  // namespace
