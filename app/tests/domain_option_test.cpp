/*
 * Feeds option files and update documents, good and broken, to DomainOption and checks what comes
 * out. The option tests go through a real file: Write stores the bytes and builds the object on
 * that path, LoadOptions reads it, and ValuesOf lines up the seven fields for one comparison. The
 * update tests need neither file nor object, as Parse hands bytes in memory to the static
 * ParseUpdateDocument. Both parameterised suites take their inputs from the tables at their
 * instantiation, where an expected empty version means that no usable entry was found.
 */
#include "domain/domain_option.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <random>
#include <string>
#include <vector>

#include "testsupport/option_files.h"
#include "testsupport/temp_dir.h"

namespace {

// In the order in which the fields are filled. The fifth has no file suffix here, because loading
// appends one.
const std::vector<std::string> kSevenValues = {"http://help.example/", "two",   "http://support.example/", "four",
                                               "http://dl.example/quillbox", "http://product.example/", "seven"};

// Lists the fields in file order, not by meaning, so that a value stored in its neighbour's field
// shows up as a mismatch. A field that was not filled gives "".
std::vector<std::string> ValuesOf(const DomainOption& option) {
  std::vector<std::string> values;
  for (const wxString* value : {&option.helpUrl, &option.value2, &option.supportUrl, &option.value4, &option.updateUrl,
                                &option.productUrl, &option.value7})
    values.push_back(value->utf8_string());
  return values;
}

class DomainOptionTest : public ::testing::Test {
 protected:
  // Leaves LoadOptions to the caller, so that a test can set the fields between construction and
  // load.
  DomainOption Write(const std::string& bytes) {
    testsupport::WriteFile(path(), bytes);
    return DomainOption(wxString::FromUTF8(path().c_str()));
  }
  // Adds no separator: dir.path() has to end in one for the file to lie inside the folder.
  std::string path() const { return dir.path() + "option.cfg"; }

  testsupport::TempDir dir;
};

TEST_F(DomainOptionTest, SevenValuesLoadByPosition) {
  DomainOption option = Write(testsupport::OptionFileXml(kSevenValues));

  EXPECT_TRUE(option.LoadOptions());

  EXPECT_EQ(ValuesOf(option), (std::vector<std::string>{"http://help.example/", "two", "http://support.example/",
                                                        "four", "http://dl.example/quillbox-update.xml",
                                                        "http://product.example/", "seven"}));
  EXPECT_EQ(option.GetHelpUrl(), "http://help.example/");
  EXPECT_EQ(option.GetSupportUrl(), "http://support.example/");
  EXPECT_EQ(option.GetProductUrl(), "http://product.example/");
}

TEST_F(DomainOptionTest, SixValuesAreKeptButTheLoadFails) {
  // One value short: loading is not all or nothing, so the six present are stored although the
  // result is false.
  DomainOption option = Write(testsupport::OptionFileXml({kSevenValues.begin(), kSevenValues.begin() + 6}));

  EXPECT_FALSE(option.LoadOptions());

  EXPECT_EQ(ValuesOf(option), (std::vector<std::string>{"http://help.example/", "two", "http://support.example/",
                                                        "four", "http://dl.example/quillbox-update.xml",
                                                        "http://product.example/", ""}));
}

TEST_F(DomainOptionTest, NamesAreNotLookedAtAndLaterNodesIgnored) {
  // The values are the children of the root's first child, taken by position: "c" occurs three
  // times and is read each time. The eighth value and the root's second child must change nothing,
  // and the CDATA text has to arrive with its angle brackets.
  DomainOption option = Write(
      "<a><b><c>1</c><d>2</d><c>3</c><c>4</c><e>\xE2\x82\xAC</e><f>6</f><g><![CDATA[<7>]]></g><h>8</h></b>"
      "<ignored/></a>");

  EXPECT_TRUE(option.LoadOptions());

  // The suffix goes on whatever the fifth value is, here a lone three-byte character.
  EXPECT_EQ(ValuesOf(option), (std::vector<std::string>{"1", "2", "3", "4", "\xE2\x82\xAC-update.xml", "6", "<7>"}));
}

struct BrokenCase {
  const char* name;
  std::string bytes;  // empty: no file
};

// Without this, GoogleTest would describe a failing case by dumping the struct rather than by its
// short name.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// Takes WithParamInterface rather than TestWithParam, which would bring in ::testing::Test a
// second time beside the fixture's own.
class BrokenOptionFileTest : public DomainOptionTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenOptionFileTest, FailsWithoutTouchingAnyValue) {
  DomainOption option = GetParam().bytes.empty() ? DomainOption(wxString::FromUTF8(path().c_str()))
                                                 : Write(GetParam().bytes);
  // Set after construction and before the load. With a text other than "", a load that clears the
  // fields before it fails is caught too.
  for (wxString* value : {&option.helpUrl, &option.value2, &option.supportUrl, &option.value4, &option.updateUrl,
                          &option.productUrl, &option.value7})
    *value = "old";

  EXPECT_FALSE(option.LoadOptions());

  EXPECT_EQ(ValuesOf(option), std::vector<std::string>(7, "old"));
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. Each byte keeps
// the low eight bits of one generator output.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// The cases fail at different stages: no file, no XML, XML without a container, a container
// without values. NotWellFormed holds a complete first value before its error, so it shows that
// nothing is stored until the whole document has parsed. The names become part of the test names
// and must be unique, of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BrokenOptionFileTest,
                         ::testing::Values(BrokenCase{"Missing", ""}, BrokenCase{"NotXml", RandomBytes(4096, 1)},
                                           BrokenCase{"PlainText", "help=http://help.example/\n"},
                                           BrokenCase{"RootWithoutChild", "<options/>"},
                                           BrokenCase{"ContainerWithoutValues", "<options><urls/></options>"},
                                           BrokenCase{"NotWellFormed", "<options><urls><v>1</v></options>"}),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// The stream reads straight from the buffer without copying it, so `bytes` has to outlive the
// call, as it does here.
wxString Parse(const std::string& bytes) {
  wxMemoryInputStream stream(bytes.data(), bytes.size());
  return DomainOption::ParseUpdateDocument(stream);
}

using testsupport::UpdateDocumentXml;

struct UpdateCase {
  const char* name;
  std::string document;
  const char* version;
};

void PrintTo(const UpdateCase& c, std::ostream* out) { *out << c.name; }

class UpdateDocumentTest : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(UpdateDocumentTest, FindsTheVersionAfterTheProductTitle) {
  EXPECT_EQ(Parse(GetParam().document), GetParam().version);
}

// A valid document of exactly `size` bytes that lists the product, padded
// with comments.
std::string PaddedDocument(size_t size) {
  const std::string head = "<products><p name=\"Velmora Quillbox\" version=\"2.4\"/>";
  const std::string tail = "</products>";
  std::string document = head;
  // `size` must be at least the length of head and tail together, or this unsigned subtraction
  // wraps round.
  const size_t padding = size - head.size() - tail.size();
  while (document.size() + 1000 <= head.size() + padding) document += "<!--" + std::string(993, 'x') + "-->";
  // Each comment is 4 + 993 + 3 = 1000 bytes, so fewer than 1000 are left for spaces: a padding of
  // 2500 becomes two comments and 500 spaces.
  document += std::string(head.size() + padding - document.size(), ' ');
  return document + tail;
}

// The version is the attribute value right after the title, whatever the names. The last two cases
// differ by one byte, which pins the limit as inclusive.
INSTANTIATE_TEST_SUITE_P(
    Documents, UpdateDocumentTest,
    ::testing::Values(
        UpdateCase{"Listed", UpdateDocumentXml({{{"name", "Velmora Quillbox"}, {"version", "2.2"}}}), "2.2"},
        UpdateCase{"LastMatchingElementCounts",
                   UpdateDocumentXml({{{"name", "Velmora Quillbox"}, {"version", "2.2"}},
                                      {{"name", "Other"}, {"version", "9.9"}},
                                      {{"name", "Velmora Quillbox"}, {"version", "2.3"}}}),
                   "2.3"},
        UpdateCase{"FirstMatchInsideAnElementCounts",
                   UpdateDocumentXml({{{"a", "Velmora Quillbox"}, {"b", "1.0"}, {"c", "Velmora Quillbox"}, {"d", "9"}}}),
                   "1.0"},
        UpdateCase{"NamesAreNotLookedAt", UpdateDocumentXml({{{"id", "7"}, {"t", "Velmora Quillbox"}, {"v", "3"}}}),
                   "3"},
        UpdateCase{"TitleInLastAttributeOnly",
                   UpdateDocumentXml({{{"version", "2.2"}, {"name", "Velmora Quillbox"}}}), ""},
        UpdateCase{"OtherCase", UpdateDocumentXml({{{"name", "velmora quillbox"}, {"version", "2.2"}}}), ""},
        UpdateCase{"OnlyChildrenOfTheRoot",
                   "<products><group><p name=\"Velmora Quillbox\" version=\"5\"/></group></products>", ""},
        UpdateCase{"RootAttributesAreNotLookedAt", "<products name=\"Velmora Quillbox\" version=\"5\"/>", ""},
        UpdateCase{"Empty", "", ""}, UpdateCase{"RandomBytes", RandomBytes(64 * 1024, 2), ""},
        UpdateCase{"NotWellFormed", "<products><p name=\"Velmora Quillbox\" version=\"2\"></products>", ""},
        UpdateCase{"AtTheSizeLimit", PaddedDocument(DomainOption::kMaxUpdateDocumentBytes), "2.4"},
        UpdateCase{"OverTheSizeLimit", PaddedDocument(DomainOption::kMaxUpdateDocumentBytes + 1), ""}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST(UpdateDocumentStreamTest, StreamThatIsNotReadyGivesEmpty) {
  // Silences wxWidgets' own message about the failed open; it has to be in place before the stream
  // is constructed.
  wxLogNull quiet;
  wxFileInputStream missing("/nonexistent/quillbox-update.xml");
  ASSERT_FALSE(missing.IsOk());

  EXPECT_EQ(DomainOption::ParseUpdateDocument(missing), "");
}

}  // namespace
