/*
 * Checks how message text is broken into lines for a given pixel width. The wrapping function
 * takes its measurement as a callback, so these tests pass in a made-up one and need neither a
 * font nor a display. A table of texts runs through one parameterised test, and a separate test
 * covers a callback that returns too few widths.
 */
#include "window/content/message_text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every character 10 pixels wide.
wxArrayInt TenEach(const wxString& paragraph) {
  wxArrayInt widths;
  // The widths are running totals, each the extent up to and including that character: "abc" gives
  // 10, 20, 30.
  for (size_t i = 0; i < paragraph.length(); ++i) widths.push_back(10 * static_cast<int>(i + 1));
  return widths;
}

struct WrapCase {
  const char* name;
  const char* text;  // UTF-8
  int width;
  std::vector<const char*> lines;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

class MessageTextWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(MessageTextWrapTest, BreaksAtNewlinesAndAtTheLastSpaceThatFits) {
  const WrapCase& c = GetParam();

  const wxArrayString lines = WrapMessageText(wxString::FromUTF8(c.text), c.width, TenEach);

  std::vector<std::string> actual;
  for (const wxString& line : lines) actual.push_back(line.utf8_string());
  // The expected lines become std::string first, so that text is compared and not pointers.
  EXPECT_EQ(actual, std::vector<std::string>(c.lines.begin(), c.lines.end()));
}

// With ten pixels a character, "see you at" is exactly 100 wide and stays together, while "the
// station" would need 110 and breaks again. The 25-letter word is cut into 10, 10 and 5 letters,
// and " ok" still fits behind the last five at 80. The thumbs-up case is 40 wide against 30: a cut
// at the limit would part the emoji from its skin tone, so the break moves in front of both.
INSTANTIATE_TEST_SUITE_P(
    Texts, MessageTextWrapTest,
    ::testing::Values(WrapCase{"FitsExactly", "see you soon", 120, {"see you soon"}}, WrapCase{"Empty", "", 100, {""}},
                      WrapCase{"AtTheLastSpace", "see you at the station", 100, {"see you at", "the", "station"}},
                      WrapCase{"SpacesAtABreakAreDropped", "aaaa      bbbb", 60, {"aaaa", "bbbb"}},
                      WrapCase{"OverflowingSpaceIsTheBreak", "abcde fgh", 50, {"abcde", "fgh"}},
                      WrapCase{"LeadingSpacesOfAParagraphStay", "  indented", 100, {"  indented"}},
                      WrapCase{"Newlines", "one\ntwo\n\nfour\n", 100, {"one", "two", "", "four", ""}},
                      WrapCase{"WindowsNewlines", "one\r\ntwo", 100, {"one", "two"}},
                      WrapCase{"LongWordBetweenCharacters",
                               "abcdefghijklmnopqrstuvwxy ok",
                               100,
                               {"abcdefghij", "klmnopqrst", "uvwxy ok"}},
                      WrapCase{"NonAscii",
                               "\xC3\xA4\xC3\xB6\xC3\xBC \xC3\x9F\xE2\x82\xAC\xE6\x97\xA5",
                               50,
                               {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xC3\x9F\xE2\x82\xAC\xE6\x97\xA5"}},
                      // A thumbs-up with a skin tone is two characters drawn as one.
                      WrapCase{"EmojiModifierStaysWithItsEmoji",
                               "ab\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",
                               30,
                               {"ab", "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"}},
                      // Man, joiner, woman, joiner, girl: wider than the line, kept whole.
                      WrapCase{"JoinedEmojiWiderThanTheLine",
                               "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 x",
                               20,
                               {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "x"}},
                      WrapCase{"CombiningAccentStaysWithItsLetter", "e\xCC\x81", 10, {"e\xCC\x81"}},
                      WrapCase{"NoWidthOneCharacterEach", "abc", 0, {"a", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The callback returns no widths at all. Both paragraphs are far wider than 30, yet each comes
// back uncut; the newline still separates them, since that needs no measurement.
TEST(MessageTextWrap, AMeasurementThatDoesNotCoverTheTextKeepsTheParagraphWhole) {
  const wxArrayString lines =
      WrapMessageText("first paragraph\nsecond", 30, [](const wxString&) { return wxArrayInt(); });

  EXPECT_EQ(lines, wxArrayString(2, std::vector<wxString>{"first paragraph", "second"}.data()));
}

}  // namespace
