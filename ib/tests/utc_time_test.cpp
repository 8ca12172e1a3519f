/*
 * Checks UtcTime against the C library's gmtime_r, field by field, over the range of 32-bit
 * instants. One helper compares the two results for a single instant; the test feeds it
 * hand-picked edges first and then 20000 pseudo-random values. Each field mismatch prints the
 * instant, so it can be repeated alone.
 */
#include "mbdb/utc_time.h"

#include <gtest/gtest.h>

#include <random>

namespace {

void ExpectSameAsGmtime(uint32_t seconds) {
  const time_t instant = seconds;
  struct tm expected;
  // A failed ASSERT leaves only this helper, before expected is read; the loop that called it goes
  // on.
  ASSERT_NE(gmtime_r(&instant, &expected), nullptr);
  const struct tm actual = UtcTime(seconds);
  EXPECT_EQ(actual.tm_year, expected.tm_year) << seconds;
  EXPECT_EQ(actual.tm_mon, expected.tm_mon) << seconds;
  EXPECT_EQ(actual.tm_mday, expected.tm_mday) << seconds;
  EXPECT_EQ(actual.tm_hour, expected.tm_hour) << seconds;
  EXPECT_EQ(actual.tm_min, expected.tm_min) << seconds;
  EXPECT_EQ(actual.tm_sec, expected.tm_sec) << seconds;
  EXPECT_EQ(actual.tm_wday, expected.tm_wday) << seconds;
  EXPECT_EQ(actual.tm_yday, expected.tm_yday) << seconds;
  EXPECT_EQ(actual.tm_isdst, expected.tm_isdst) << seconds;
  EXPECT_EQ(actual.tm_gmtoff, expected.tm_gmtoff) << seconds;
}

TEST(UtcTimeTest, AgreesWithGmtimeOnEdgesAndRandomInstants) {
  // Epoch, leap days of 2000 and 2004, a century that is no leap year
  // (2100), the end of 2038 and the last 32-bit instant.
  for (uint32_t seconds : {0u, 59u, 86399u, 951782400u, 951868799u, 1078012800u, 1230767999u, 2147483647u,
                           2147483648u, 4107542400u, 4107628799u, 4294967295u})
    ExpectSameAsGmtime(seconds);
  // The fixed seed repeats the same instants on every run.
  std::mt19937 random(3);
  for (int i = 0; i < 20000; ++i) ExpectSameAsGmtime(static_cast<uint32_t>(random()));
}

}  // namespace
