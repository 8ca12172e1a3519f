/*
 * Checks the helpers for text, times, paths and plist nodes, mostly through tables that pair an
 * input with its expected result. Heap strings returned by the helpers go through Take, which
 * copies and releases them, so that the tests compare plain values and own nothing. Tests with
 * fixed time texts set their own time zone first, and the file test works in a temporary
 * directory. Plist nodes are either built by hand or parsed from bytes, because parsing can yield
 * strings that the building calls do not.
 */
#include "util/utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ctime>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "debug_alloc.h"
#include "testsupport/backup_writer.h"
#include "testsupport/binary_plist_builder.h"
#include "testsupport/plist_bytes.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::BinaryPlistBuilder;
using testsupport::ScopedTimeZone;
using testsupport::TempDir;

// The text of a returned heap string, which is released; nullopt for null.
std::optional<std::string> Take(char* text) {
  // Null is kept apart from "", so a test can tell a helper that returned nothing from one that
  // returned an empty text. The copy has to be made before DebugFree releases the buffer.
  if (text == nullptr) return std::nullopt;
  std::string copy = text;
  DebugFree(__FILE__, __LINE__, text);
  return copy;
}

// Seconds from 1970-01-01 to 2001-01-01, both at 00:00 UTC: 11323 days of 86400 seconds.
const int64_t kMacEpoch = 978307200;

TEST(Utf16ToUtf8Test, ConvertsUnitsPairsAndLoneSurrogates) {
  struct Case {
    std::vector<uint16_t> units;
    std::string utf8;
  };
  // A pair is worth 0x10000 + (high - 0xD800) * 0x400 + (low - 0xDC00): D83D DE00 gives 0x10000 +
  // 0xF400 + 0x200 = 0x1F600, the bytes F0 9F 98 80. Each half without its partner becomes U+FFFD,
  // the bytes EF BF BD, and the units after it are still converted.
  const Case cases[] = {
      {{0x41, 0x62}, "Ab"},
      {{0x00E9}, "\xC3\xA9"},
      {{0x20AC}, "\xE2\x82\xAC"},
      {{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},             // one pair, one four-byte sequence
      {{0x41, 0xD83D, 0xDE00, 0x42}, "A\xF0\x9F\x98\x80" "B"},
      {{0xD83D, 0x41}, "\xEF\xBF\xBD" "A"},               // high surrogate without its low half
      {{0x41, 0xD83D}, "A\xEF\xBF\xBD"},                  // high surrogate at the end
      {{0xDE00}, "\xEF\xBF\xBD"},                         // low surrogate alone
      {{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},     // halves in the wrong order
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf16ToUtf8(c.units.data(), c.units.size()), c.utf8) << c.utf8;
}

TEST(Utf16ToUtf8Test, StopsAtTheGivenLength) {
  const uint16_t units[] = {0x41, 0xD83D, 0xDE00};
  // The low half stands in the array but beyond the length 2, so the high half must count as
  // alone. A null pointer gives the empty text whatever the length says.
  EXPECT_EQ(Utf16ToUtf8(units, 2), "A\xEF\xBF\xBD");
  EXPECT_EQ(Utf16ToUtf8(nullptr, 5), "");
}

TEST(FormatDurationTest, HoursAreNotCapped) {
  // The last case is traced as 4294967295 = 1193046 * 3600 + 1695, and 1695 = 28 * 60 + 15. Hours
  // have at least two digits and grow as needed.
  const std::pair<unsigned, const char*> cases[] = {
      {0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {360000, "100:00:00"}, {UINT_MAX, "1193046:28:15"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(Take(FormatDuration(seconds)), text) << seconds;
}

TEST(FormatTimeTest, UnixAndMacTimesInUtc) {
  // The formatters give local time, so the expected texts hold only while the zone is fixed.
  ScopedTimeZone zone("UTC");
  EXPECT_EQ(Take(FormatUnixTime(0)), "1970-01-01 00:00:00");
  EXPECT_EQ(Take(FormatUnixTime(-1)), "1969-12-31 23:59:59");
  EXPECT_EQ(Take(FormatUnixTime(253402300799)), "9999-12-31 23:59:59");
  EXPECT_EQ(Take(FormatMacAbsoluteTime(0)), "2001-01-01 00:00:00");
  EXPECT_EQ(Take(FormatMacAbsoluteTime(441763200)), "2015-01-01 00:00:00");
  EXPECT_EQ(Take(FormatMacAbsoluteTime(-1)), "2000-12-31 23:59:59");
  // Past the 32-bit limit: 978307200 + 2^31 needs 64-bit arithmetic.
  EXPECT_EQ(Take(FormatMacAbsoluteTime(INT64_C(2147483648))), "2069-01-19 03:14:08");
}

TEST(FormatTimeTest, MacTimesAreLocalTimeLikeUnixTimes) {
  ScopedTimeZone zone("Europe/Berlin");
  EXPECT_EQ(Take(FormatUnixTime(0)), "1970-01-01 01:00:00");
  EXPECT_EQ(Take(FormatMacAbsoluteTime(0)), "2001-01-01 01:00:00");
  // 2001-07-01 12:00:00 UTC, summer time: two hours ahead.
  EXPECT_EQ(Take(FormatMacAbsoluteTime(15681600)), "2001-07-01 14:00:00");
  // The same instant must give the same text from both formatters: 0 on the Mac scale is 978307200
  // on the Unix scale. The values cover winter, summer, a day before 2001 and one too large for 32
  // bits.
  for (int64_t seconds : {INT64_C(0), INT64_C(15681600), INT64_C(441763200), INT64_C(-86400), INT64_C(3000000000)})
    EXPECT_EQ(Take(FormatMacAbsoluteTime(seconds)), Take(FormatUnixTime(kMacEpoch + seconds))) << seconds;
}

TEST(FormatTimeTest, InstantsWithoutAFourDigitYearGiveTheEmptyText) {
  ScopedTimeZone zone("UTC");
  // Year 10000, year -1, the instant whose tm_year is INT_MAX (so adding
  // 1900 would overflow), and instants the runtime cannot convert at all.
  const int64_t unconvertible[] = {INT64_C(253402300800), INT64_C(-62167219201), INT64_C(67768036191676799),
                                   INT64_MAX, INT64_MIN};
  for (int64_t seconds : unconvertible) {
    EXPECT_EQ(Take(FormatUnixTime(seconds)), "") << seconds;
    // Subtracting the epoch from INT64_MIN would itself overflow, so a value that low is passed
    // unshifted; it is just as far out of range on the Mac scale.
    const int64_t macSeconds = seconds < INT64_MIN + kMacEpoch ? seconds : seconds - kMacEpoch;
    EXPECT_EQ(Take(FormatMacAbsoluteTime(macSeconds)), "") << macSeconds;
  }
  // The smallest Mac time whose Unix value no longer fits: adding the epoch would give INT64_MAX +
  // 1.
  EXPECT_EQ(Take(FormatMacAbsoluteTime(INT64_MAX - kMacEpoch + 1)), "");
}

TEST(FormatTimeTest, CurrentTimeHasABlankPaddedDay) {
  std::string text;
  std::string expected;
  // Retry when the second turns between the two readings.
  for (int attempt = 0; attempt < 5; ++attempt) {
    // The clock is read before and after the call; equal readings mean that both texts describe
    // the same second. If all five attempts straddle a change, the last pair is compared as it is.
    const time_t before = time(nullptr);
    text = *Take(FormatCurrentTime());
    struct tm local;
    ASSERT_NE(localtime_r(&before, &local), nullptr);
    char buffer[32];
    strftime(buffer, sizeof buffer, "%Y-%m-%e %H:%M:%S", &local);  // %e: day padded with a blank
    expected = buffer;
    if (time(nullptr) == before) break;
  }
  EXPECT_EQ(text, expected);
  // Index 8 is the first character of the day, after "YYYY-MM-". The fifth of a month reads " 5"
  // there, not "05". The size is asserted first so that the index is within the text.
  ASSERT_EQ(text.size(), 19u);
  EXPECT_NE(text[8], '0');
}

TEST(SplitJoinTest, JoinsTheNonEmptyTokens) {
  struct Case {
    const char* text;
    const char* delimiters;
    const char* separator;
    std::optional<std::string> joined;
  };
  // Runs of delimiters count as one, and those at the ends vanish. A text without any token gives
  // null, not "", and a null separator joins the tokens with nothing between them.
  const Case cases[] = {
      {"  one   two  ", " ", " ", "one two"},
      {"   ", " ", " ", std::nullopt},
      {"", " ", " ", std::nullopt},
      {"(555) 123-4567", "()- ", nullptr, "5551234567"},
      {"a,b;;c", ",;", " - ", "a - b - c"},
      {"single", " ", ",", "single"},
      {nullptr, " ", " ", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Take(SplitJoin(c.text, c.delimiters, c.separator)), c.joined) << (c.text ? c.text : "(null)");
}

TEST(IsDigitsOrTest, DigitsAndTheGivenCharacterOnly) {
  EXPECT_TRUE(IsDigitsOr("12-34", '-'));
  // An empty text passes, since no character in it breaks the rule; callers that need a digit must
  // check for one themselves.
  EXPECT_TRUE(IsDigitsOr("", '-'));
  EXPECT_TRUE(IsDigitsOr("--", '-'));
  EXPECT_FALSE(IsDigitsOr("12a4", '-'));
  EXPECT_FALSE(IsDigitsOr("12 34", '-'));
  EXPECT_FALSE(IsDigitsOr("+1234", '-'));
}

TEST(IsBinaryPlistTest, OnlyTheFullMagicCounts) {
  TempDir dir;
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, "key", plist_new_string("value"));
  // All eight bytes "bplist00" are needed: seven are too few and another version number is
  // refused. Nothing has to follow them, so the bare magic counts as well.
  const std::pair<std::string, int> files[] = {
      {"", 0},
      {"bplist0", 0},
      {"bplist01", 0},
      {"bplist00", 1},
      {testsupport::PlistBytes(root, testsupport::PlistFormat::kBinary), 1},
      {testsupport::PlistBytes(root, testsupport::PlistFormat::kXml), 0},
  };
  // The table holds serialized copies, so the tree can go before the loop; freeing root also frees
  // the string it took over.
  plist_free(root);
  for (size_t i = 0; i < std::size(files); ++i) {
    const std::string path = dir.path() + "file" + std::to_string(i);
    testsupport::WriteFile(path, files[i].first);
    EXPECT_EQ(IsBinaryPlist(path.c_str()), files[i].second) << i;
  }
  // A path that cannot be read as a file, missing or a directory, answers 0 like any other
  // non-plist.
  EXPECT_EQ(IsBinaryPlist((dir.path() + "missing").c_str()), 0);
  EXPECT_EQ(IsBinaryPlist(dir.path().c_str()), 0);
}

TEST(PlistTextTest, NullTextsBecomeEmptyStrings) {
  plist_t dict = plist_new_dict();
  PlistDictInsertString(dict, "title", nullptr);
  // Here an empty text is replaced by the visible "(None)", while PlistDictInsertString stores ""
  // for null.
  PlistDictInsertOrNone(dict, "none", "");
  plist_t array = plist_new_array();
  PlistArrayAppendString(array, nullptr);
  // These pointers belong to the nodes, so they are compared before the containers are freed.
  EXPECT_STREQ(plist_get_string_ptr(plist_dict_get_item(dict, "title"), nullptr), "");
  EXPECT_STREQ(plist_get_string_ptr(plist_dict_get_item(dict, "none"), nullptr), "(None)");
  EXPECT_STREQ(plist_get_string_ptr(plist_array_get_item(array, 0), nullptr), "");
  EXPECT_EQ(MakeString(nullptr), "");
  plist_free(array);
  plist_free(dict);
}

// Nodes as parsed files give them: libplist keeps a zero unit of a binary
// UTF-16 string or a zero byte of an XML one inside the stored length.
TEST(PlistNodeReadersTest, StringsEndAtTheirFirstZeroAndDatesKeepEverySecond) {
  auto binary = [](const std::function<BinaryPlistBuilder::Ref(BinaryPlistBuilder&)>& build) {
    BinaryPlistBuilder builder;
    const BinaryPlistBuilder::Ref top = build(builder);
    return builder.Bytes(top);
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::optional<std::string> text;
    std::optional<double> seconds;
  };
  // nullopt means that the node is of another type, which keeps an empty string apart from an
  // integer. The UTF-16 literals carry an explicit length, 8 for the name, because a plain literal
  // would end at its zero unit. Dates are seconds since 2001 and may be negative or fractional.
  const Case cases[] = {
      {"plain string", testsupport::XmlPlist("<string>Phone</string>"), "Phone", std::nullopt},
      {"zero byte in XML", testsupport::XmlPlist("<string>Pho" + std::string(1, '\0') + "ne</string>"), "Pho", std::nullopt},
      {"zero unit in UTF-16",
       binary([](BinaryPlistBuilder& b) { return b.Utf16String(std::u16string(u"J\u00fcrgen\0x", 8)); }),
       "J\xC3\xBCrgen", std::nullopt},
      {"zero unit first", binary([](BinaryPlistBuilder& b) { return b.Utf16String(std::u16string(u"\0x", 2)); }), "",
       std::nullopt},
      {"empty string", testsupport::XmlPlist("<string/>"), "", std::nullopt},
      {"integer", testsupport::XmlPlist("<integer>7</integer>"), std::nullopt, std::nullopt},
      {"date past 2069", binary([](BinaryPlistBuilder& b) { return b.Date(5e9); }), std::nullopt, 5e9},
      {"date before 1933", binary([](BinaryPlistBuilder& b) { return b.Date(-3e9); }), std::nullopt, -3e9},
      {"date with a fraction", binary([](BinaryPlistBuilder& b) { return b.Date(-0.5); }), std::nullopt, -0.5},
      {"XML date of 2100", testsupport::XmlPlist("<date>2100-06-01T12:00:00Z</date>"), std::nullopt, 3137227200.0},
  };
  for (const Case& c : cases) {
    plist_t node = testsupport::ParsedPlist(c.bytes);
    ASSERT_NE(node, nullptr) << c.name;
    EXPECT_EQ(PlistStringText(node), c.text) << c.name;
    EXPECT_EQ(PlistDateSeconds(node), c.seconds) << c.name;
    plist_free(node);
  }
  EXPECT_EQ(PlistStringText(nullptr), std::nullopt);
  EXPECT_EQ(PlistDateSeconds(nullptr), std::nullopt);
}

TEST(TextHelpersTest, PathsAndReplacements) {
  // A folder text without any slash is joined as it stands; one that contains a slash gets another
  // before the name unless it already ends in one.
  EXPECT_EQ(Take(JoinPath("folder", "name")), "foldername");
  EXPECT_EQ(Take(JoinPath("a/b/", "name")), "a/b/name");
  EXPECT_EQ(Take(JoinPath("a/b", "name")), "a/b/name");
  EXPECT_STREQ(FileNamePart("a/b/c.txt"), "c.txt");
  EXPECT_EQ(Take(FileExtension("c.tar.gz")), ".gz");
  EXPECT_EQ(Take(FileExtension("README")), std::nullopt);
  // The search resumes after the inserted text, so it cannot loop.
  EXPECT_EQ(Take(ReplaceText("a-a", "a", "aa")), "aa-aa");
  EXPECT_EQ(Take(ReplaceText("abc", "", "x")), "abc");
  // The new character comes before the old one in the arguments: each backslash becomes a slash.
  EXPECT_EQ(Take(ReplaceChar("a\\b\\c", '/', '\\')), "a/b/c");
  EXPECT_EQ(Take(ReplaceChar(nullptr, '/', '\\')), std::nullopt);
}

}  // namespace
