/*
 * Runs CompareVersions over a table of version pairs, each in both directions, and checks the sign
 * of the result: parts compare as numbers, missing parts count as 0 and letters after a part's
 * digits are ignored.
 */
#include "domain/version_compare.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
  const char* a;
  const char* b;
  int order;  // -1, 0 or 1
};

void PrintTo(const VersionCase& c, std::ostream* out) { *out << "\"" << c.a << "\" vs \"" << c.b << "\""; }

class CompareVersionsTest : public ::testing::TestWithParam<VersionCase> {};

// Reduces a result to -1, 0 or 1, since its size is not checked: 7 gives 1 - 0, -3 gives 0 - 1.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST_P(CompareVersionsTest, OrdersByNumericParts) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(Sign(CompareVersions(c.a, c.b)), c.order) << c.a << " vs " << c.b;
  // Swapping the sides must flip the sign, and equal pairs stay at 0.
  EXPECT_EQ(Sign(CompareVersions(c.b, c.a)), -c.order) << c.b << " vs " << c.a;
}

// 2.10 ranks above 2.9 although plain text order says otherwise. 18446744073709551617 is 2^64 + 1,
// which would wrap to 1 in 64 bits and make the last pair look equal.
INSTANTIATE_TEST_SUITE_P(Table, CompareVersionsTest,
                         ::testing::Values(VersionCase{"2.1.1", "2.1.10", -1}, VersionCase{"2.1.1", "2.1.1", 0},
                                           VersionCase{"2.1.1", "2.1", 1}, VersionCase{"2.1.1", "2.1.1.0", 0},
                                           VersionCase{"2.1.1", "3", -1}, VersionCase{"2.10", "2.9", 1},
                                           VersionCase{"2.01", "2.1", 0}, VersionCase{"2.1.1b", "2.1.1", 0},
                                           VersionCase{"2.1.2rc", "2.1.10", -1}, VersionCase{"beta", "0", 0},
                                           VersionCase{"", "0.0", 0}, VersionCase{"2..1", "2.0.1", 0},
                                           // Beyond any machine number: still exact.
                                           VersionCase{"2.99999999999999999999", "2.99999999999999999998", 1},
                                           VersionCase{"2.1.1", "2.1.18446744073709551617", -1}));

}  // namespace
