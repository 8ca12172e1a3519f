/*
 * Feeds XML to LoadFaceXml and checks which rectangles end up in the global FaceLayoutMap, keyed
 * by element path. Each document passes through a file in a temporary folder, and Load hands back
 * the standard error text for comparison. The map outlives a load, so the fixture empties it
 * around each test, while several loads inside one test add up. The parameterized cases pin down
 * how attributes become numbers; the single tests cover broken, missing, unreadable, deeply nested
 * and very large input.
 */
#include "util/face_layout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "testsupport/temp_dir.h"
#include "testsupport/theme_files.h"

// Beside FaceRect, where the test framework looks for them.
static bool operator==(const FaceRect& a, const FaceRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

static void PrintTo(const FaceRect& r, std::ostream* out) {
  *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

// The map holds what every earlier load left; each test starts empty.
void ClearLayout() {
  // The map holds plain pointers and owns the rectangles, so they are deleted before clear() drops
  // the last pointers to them.
  for (auto& entry : *FaceLayoutMap) delete entry.second;
  FaceLayoutMap->clear();
}

class FaceLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearLayout(); }
  void TearDown() override { ClearLayout(); }

  wxString Write(const std::string& xml) {
    const std::string path = dir.path() + "Themes/face.xml";
    testsupport::WriteFile(path, xml);
    return wxString::FromUTF8(path.c_str());
  }

  // Loads `xml` and returns what it wrote on the standard error stream.
  std::string Load(const std::string& xml) {
    // The file is written before the capture starts, so the captured text covers the load alone.
    const wxString path = Write(xml);
    testing::internal::CaptureStderr();
    EXPECT_EQ(LoadFaceXml(path), 0);
    return testing::internal::GetCapturedStderr();
  }

  // Returns a pointer into the map's own data, or null for an unknown path. It dangles once
  // ClearLayout has run, and callers assert that it is not null before reading through it.
  static const FaceRect* Find(const wxString& path) {
    const auto found = FaceLayoutMap->find(path);
    return found == FaceLayoutMap->end() ? nullptr : found->second;
  }

  testsupport::TempDir dir;
};

struct RuleCase {
  const char* name;
  std::string xml;
  std::vector<std::pair<const char*, FaceRect>> entries;  // exactly the map's contents
};

void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }

class FaceAttributeRuleTest : public FaceLayoutTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(FaceAttributeRuleTest, StoresOneRectPerElementWithAttributes) {
  EXPECT_EQ(Load(GetParam().xml), "");

  std::vector<std::pair<std::string, FaceRect>> actual;
  // Rectangles are copied out so that the comparison is by value and not by pointer. It also
  // compares order, so a case must list its entries in the map's iteration order.
  for (const auto& [path, rect] : *FaceLayoutMap) actual.emplace_back(path.utf8_string(), *rect);
  std::vector<std::pair<std::string, FaceRect>> expected;
  for (const auto& [path, rect] : GetParam().entries) expected.emplace_back(path, rect);
  EXPECT_EQ(actual, expected);
}

// A name other than x, y or width sets the height, so red="7" and then size="9" leave 9. Numbers
// are read as far as their digits go: "12px" gives 12, " -7" gives -7 and "abc" gives 0. Elements
// without attributes add to the path but get no entry.
INSTANTIATE_TEST_SUITE_P(
    Documents, FaceAttributeRuleTest,
    ::testing::Values(
        RuleCase{"AllFour",
                 R"(<face><kindwindow x="10" y="20" width="300" height="40"/></face>)",
                 {{"/face/kindwindow", {10, 20, 300, 40}}}},
        RuleCase{"OtherNamesFillHeightLastWins",
                 R"(<face><c x="1" red="7" size="9"/></face>)",
                 {{"/face/c", {1, 0, 0, 9}}}},
        RuleCase{"NamesAreCaseSensitive", R"(<face><c X="4" Width="5"/></face>)", {{"/face/c", {0, 0, 0, 5}}}},
        RuleCase{"LeadingDigitsOnly",
                 R"(<face><c width="12px" x="abc" y=" -7" height="+8"/></face>)",
                 {{"/face/c", {0, -7, 12, 8}}}},
        RuleCase{"OutOfRangeClamps",
                 R"(<face><c x="99999999999999999999" y="-99999999999"/></face>)",
                 {{"/face/c", {INT_MAX, INT_MIN, 0, 0}}}},
        RuleCase{"RootAndPathsThroughBareElements",
                 R"(<face x="5"><listwindow><grid y="3"/></listwindow></face>)",
                 {{"/face", {5, 0, 0, 0}}, {"/face/listwindow/grid", {0, 3, 0, 0}}}},
        RuleCase{"LaterSiblingWins",
                 R"(<face><b x="1" y="1"/><b width="2"/></face>)",
                 {{"/face/b", {0, 0, 2, 0}}}},
        RuleCase{"TextIsIgnored", "<face>text<t x=\"1\">more</t></face>", {{"/face/t", {1, 0, 0, 0}}}},
        RuleCase{"NonAsciiNames",
                 "<face><fen\xC3\xAAtre x=\"3\"/></face>",
                 {{"/face/fen\xC3\xAAtre", {3, 0, 0, 0}}}},
        RuleCase{"DeclaredLatin1",
                 "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><face><fen\xEAtre y=\"4\"/></face>",
                 {{"/face/fen\xC3\xAAtre", {0, 4, 0, 0}}}}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

TEST_F(FaceLayoutTest, ReadsADocumentThatSpansManyChunks) {
  std::string xml = "<face>\n";
  for (int i = 0; i < 400; ++i) xml += "  <item" + std::to_string(i) + " x=\"" + std::to_string(i) + "\" y=\"1\"/>\n";
  xml += "</face>\n";
  // Guards the premise of the test: if the generated text shrank, it might no longer need more
  // than one read.
  ASSERT_GT(xml.size(), 10u * 1024);

  EXPECT_EQ(Load(xml), "");

  EXPECT_EQ(FaceLayoutMap->size(), 400u);
  ASSERT_NE(Find("/face/item399"), nullptr);
  EXPECT_EQ(*Find("/face/item399"), (FaceRect{399, 1, 0, 0}));
}

TEST_F(FaceLayoutTest, SyntaxErrorWritesTheLineAndKeepsEarlierEntries) {
  const wxString path = Write("<face>\n<a x=\"1\"/>\n<b>\n</c>\n<d x=\"2\"/>\n</face>\n");

  testing::internal::CaptureStderr();
  EXPECT_EQ(LoadFaceXml(path), 0);

  EXPECT_EQ(testing::internal::GetCapturedStderr(), "mismatched tag at line 4 ->" + path.utf8_string() + "\n");
  EXPECT_NE(Find("/face/a"), nullptr);
  EXPECT_EQ(Find("/face/d"), nullptr);
}

TEST_F(FaceLayoutTest, CutOffFileKeepsItsEntriesWithoutAnErrorLine) {
  // The text ends with <b> and the root still open. Entries are stored when a start tag is read,
  // so the missing end tags cost nothing.
  EXPECT_EQ(Load("<face><a x=\"1\"/><b><c y=\"2\"/>"), "");

  EXPECT_NE(Find("/face/a"), nullptr);
  EXPECT_NE(Find("/face/b/c"), nullptr);
}

TEST_F(FaceLayoutTest, NotXmlAtAllWritesTheErrorLine) {
  // The length 11 is passed because the bytes contain NULs, at which a plain C string would end.
  EXPECT_THAT(Load(std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)), ::testing::HasSubstr(" at line 1 ->"));
  EXPECT_TRUE(FaceLayoutMap->empty());
}

TEST_F(FaceLayoutTest, MissingFileGivesMinusOneAndLeavesTheMap) {
  // Stores one entry first, so that the failed load has something it could wrongly remove.
  Load(R"(<face><a x="1"/></face>)");

  EXPECT_EQ(LoadFaceXml(wxString::FromUTF8((dir.path() + "none.xml").c_str())), -1);
  EXPECT_EQ(FaceLayoutMap->size(), 1u);
}

TEST_F(FaceLayoutTest, ReadErrorEndsTheFileInsteadOfSpinning) {
  // Opens, but every read fails without reaching the end of the file.
  EXPECT_EQ(LoadFaceXml("/proc/self/mem"), 0);
  EXPECT_TRUE(FaceLayoutMap->empty());
}

TEST_F(FaceLayoutTest, SecondLoadAddsAndReplaces) {
  Load(R"(<face><a x="1"/><b x="2"/></face>)");
  Load(R"(<face><b y="3"/><c x="4"/></face>)");

  // The second document replaces /face/b as a whole: {2, 0, 0, 0} becomes {0, 3, 0, 0}, with no x
  // carried over. /face/a is untouched and /face/c is new, which makes three.
  EXPECT_EQ(FaceLayoutMap->size(), 3u);
  EXPECT_EQ(*Find("/face/a"), (FaceRect{1, 0, 0, 0}));
  EXPECT_EQ(*Find("/face/b"), (FaceRect{0, 3, 0, 0}));
}

TEST_F(FaceLayoutTest, DeepNestingIsReadWithoutRecordingOverlongPaths) {
  const auto start = std::chrono::steady_clock::now();

  EXPECT_EQ(Load(testsupport::NestedFaceXml(10000)), "");

  // The bound is generous; it is there to catch a cost that grows steeply with depth, not to
  // measure speed.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  ASSERT_NE(Find("/face/e"), nullptr);
  EXPECT_EQ(Find("/face/e")->x, 1);
  // "/face" and 2045 times "/e" are 4095 characters; one more level is too long.
  wxString deepest = "/face";
  for (int level = 1; level <= 2045; ++level) deepest += "/e";
  ASSERT_NE(Find(deepest), nullptr);
  EXPECT_EQ(Find(deepest)->x, 2045);
  // The total equals the deepest recorded level, so the levels below it add no entries, not even
  // under shortened paths.
  EXPECT_EQ(FaceLayoutMap->size(), 2045u);
}

TEST_F(FaceLayoutTest, HugeAttributeValues) {
  const std::string digits(200 * 1024, '9');
  const std::string letters(250 * 1024, 'a');
  const auto start = std::chrono::steady_clock::now();

  // The digits clamp to INT_MAX. The colour value goes to the height like any other name, and
  // letters read as 0. Finding <b> shows that parsing goes on after both values.
  EXPECT_EQ(Load("<face><a x=\"" + digits + "\" colour=\"" + letters + "\"/><b y=\"2\"/></face>"), "");

  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  ASSERT_NE(Find("/face/a"), nullptr);
  EXPECT_EQ(*Find("/face/a"), (FaceRect{INT_MAX, 0, 0, 0}));
  EXPECT_NE(Find("/face/b"), nullptr);
}

TEST_F(FaceLayoutTest, OversizedFileKeepsWhatCameBeforeItsLimit) {
  const auto start = std::chrono::steady_clock::now();

  // The value of x alone is 16 MiB, so the limit falls inside the start tag of <b>. That tag is
  // never complete and leaves no entry, while <a> was stored long before. Reaching the limit
  // writes no error line.
  EXPECT_EQ(Load("<face><a x=\"1\"/><b x=\"" + std::string(16 << 20, '7') + "\"/></face>"), "");

  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_NE(Find("/face/a"), nullptr);
  EXPECT_EQ(Find("/face/b"), nullptr);
}

}  // namespace
