#include "kind/photo/path_matcher.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The rule the automaton must keep: the first pattern, in order, found
// anywhere in the text.
size_t FirstByPlainSearch(const std::vector<std::string>& patterns, const std::string& text) {
  // An empty pattern is found at position 0 even in an empty text, so it wins unless an earlier
  // pattern occurs.
  for (size_t i = 0; i < patterns.size(); ++i)
    if (text.find(patterns[i]) != std::string::npos) return i;
  return PathMatcher::kNoMatch;
}

size_t FirstByMatcher(const std::vector<std::string>& patterns, const std::string& text) {
  const std::vector<std::string_view> views(patterns.begin(), patterns.end());
  return PathMatcher(views).FirstMatchIn(text);
}

struct MatchCase {
  const char* what;
  std::vector<std::string> patterns;
  std::string text;
  size_t expected;
};

// gtest finds this by argument-dependent lookup and so prints a failing case by its name, not as
// raw bytes.
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.what; }

class PathMatcherCaseTest : public testing::TestWithParam<MatchCase> {};

TEST_P(PathMatcherCaseTest, FindsTheFirstPatternInOrder) {
  const MatchCase& c = GetParam();
  EXPECT_EQ(FirstByMatcher(c.patterns, c.text), c.expected);
  EXPECT_EQ(FirstByPlainSearch(c.patterns, c.text), c.expected) << "the case itself is wrong";
}

// In "ushers" the pattern "she" is complete first, at offset 1, yet "hers" at offset 2 wins
// because it is listed first. In "abce" the attempt at "abcd" breaks off at the "e", by which time
// "bc" has gone by, so the answer is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathMatcherCaseTest,
    testing::Values(
        MatchCase{"no patterns", {}, "Media/DCIM/100APPLE/IMG_0001.JPG", PathMatcher::kNoMatch},
        MatchCase{"none occurs",
                  {"IMG_0002.JPG", "DCIM/101APPLE"},
                  "Media/DCIM/100APPLE/IMG_0001.JPG",
                  PathMatcher::kNoMatch},
        MatchCase{"order wins over position", {"IMG_0001.JPG", "DCIM"}, "Media/DCIM/100APPLE/IMG_0001.JPG", 0},
        MatchCase{"order wins over length",
                  {"100APPLE/IMG_0001.JPG", "DCIM/100APPLE/IMG_0001.JPG"},
                  "Media/DCIM/100APPLE/IMG_0001.JPG",
                  0},
        MatchCase{"a repeated pattern keeps its first place", {"x", "IMG", "IMG"}, "IMG", 1},
        MatchCase{"case counts", {"dcim/100apple", "DCIM/100APPLE"}, "Media/DCIM/100APPLE/IMG_0001.JPG", 1},
        MatchCase{"found only by a fallback", {"hers", "his", "she"}, "ushers", 0},
        MatchCase{"a pattern inside another's partial match", {"abcd", "bc"}, "abce", 1},
        MatchCase{"the empty pattern occurs everywhere", {"zzz", ""}, "", 1},
        MatchCase{"pattern longer than the text", {"DCIM/100APPLE/IMG_0001.JPG"}, "DCIM", PathMatcher::kNoMatch},
        MatchCase{"bytes above 0x7F", {"\xC3\xA9t\xC3\xA9.JPG", "\xFF"}, "Media/DCIM/\xFF/\xC3\xA9t\xC3\xA9.JPG", 0},
        MatchCase{"embedded NUL bytes", {std::string("b\0c", 3)}, std::string("a\0b\0c", 5), 0}),
    [](const testing::TestParamInfo<MatchCase>& info) {
      std::string name;
      // gtest accepts only letters, digits and underscores here, so "another's" becomes
      // "another_s". The cast matters because isalnum is undefined for a negative char.
      for (const char* c = info.param.what; *c != '\0'; ++c) name += isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Small alphabets make overlaps, shared prefixes and fallback chains common.
std::string RandomText(std::mt19937& random, const std::string& alphabet, size_t maxLength) {
  std::string text(random() % (maxLength + 1), '\0');
  for (char& c : text) c = alphabet[random() % alphabet.size()];
  return text;
}

TEST(PathMatcherTest, AgreesWithThePlainSearchOnRandomInputs) {
  std::mt19937 random(20240615);
  const std::string alphabets[] = {"ab", "ab/", "DCIM/01", std::string("a\0\xFF", 3)};
  for (int round = 0; round < 3000; ++round) {
    const std::string& alphabet = alphabets[round % 4];
    std::vector<std::string> patterns(random() % 12);
    for (std::string& pattern : patterns) pattern = RandomText(random, alphabet, 6);
    // The views point into the strings, so they are taken only after the last pattern has its
    // final text.
    const std::vector<std::string_view> views(patterns.begin(), patterns.end());
    const PathMatcher matcher(views);
    for (int t = 0; t < 20; ++t) {
      const std::string text = RandomText(random, alphabet, 40);
      ASSERT_EQ(matcher.FirstMatchIn(text), FirstByPlainSearch(patterns, text))
          << "round " << round << ", text \"" << text << "\"";
    }
  }
}

// A node with a child for every byte value, reached also by fallbacks:
// the children of one node are more than a byte can count.
TEST(PathMatcherTest, FindsEveryChildOfANodeWithAllByteValues) {
  std::vector<std::string> patterns;
  for (int byte = 255; byte >= 0; --byte) patterns.push_back(std::string("a") + static_cast<char>(byte));
  const std::vector<std::string_view> views(patterns.begin(), patterns.end());
  const PathMatcher matcher(views);
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text = std::string("aab") + "a" + static_cast<char>(byte);
    EXPECT_EQ(matcher.FirstMatchIn(text), FirstByPlainSearch(patterns, text)) << "byte " << byte;
  }
}

}  // namespace
