#include "util/plist_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/binary_plist_builder.h"
#include "testsupport/bounded_child.h"
#include "testsupport/hostile_plists.h"
#include "testsupport/peak_memory.h"
#include "testsupport/plist_bytes.h"
#include "testsupport/plist_text.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::BinaryPlistBuilder;
using Ref = BinaryPlistBuilder::Ref;
using testsupport::Repeated;

// What a read gave: the tree as PlistText writes it ("null" for a file
// that is no property list libplist can parse safely), or this text for
// a file that was not read at all.
const char kUnreadable[] = "(unreadable)";

// A case writes its file at the path it is given.
struct HostileFile {
  const char* name;
  std::function<void(const std::string& path)> write;
  std::string expected;
};

void PrintTo(const HostileFile& file, std::ostream* out) { *out << file.name; }

// "a 64 KB string" becomes "A64KBString".
std::string CaseName(const testing::TestParamInfo<HostileFile>& info) {
  std::string name;
  bool wordStart = true;
  for (const char* c = info.param.name; *c != '\0'; ++c) {
    const unsigned char letter = static_cast<unsigned char>(*c);
    if (isalnum(letter)) name += static_cast<char>(wordStart ? toupper(letter) : letter);
    wordStart = *c == ' ';
  }
  return name;
}

std::function<void(const std::string&)> Bytes(std::function<std::string()> make) {
  return [make](const std::string& path) { testsupport::WriteFile(path, make()); };
}

std::function<void(const std::string&)> Binary(std::function<Ref(BinaryPlistBuilder&)> build) {
  return Bytes([build] {
    BinaryPlistBuilder builder;
    const Ref top = build(builder);
    return builder.Bytes(top);
  });
}

std::function<void(const std::string&)> Xml(std::function<std::string()> body) {
  return Bytes([body] { return testsupport::XmlPlist(body()); });
}

// An array of `times` references to one object.
Ref Shared(BinaryPlistBuilder& b, Ref object, size_t times) { return b.Array(std::vector<Ref>(times, object)); }

// No case may come near a real machine's memory or stack; a reader that
// tries is stopped by the cap on the child's address space.
const uint64_t kChildAddressSpace = uint64_t{512} << 20;
const double kPeakGrowthMiB = 256;

class HostilePlistFileTest : public testing::TestWithParam<HostileFile> {};

TEST_P(HostilePlistFileTest, ReadsWithinBoundsOrNotAtAll) {
  testsupport::TempDir dir;
  const std::string path = dir.path() + "list.plist";
  GetParam().write(path);
  const testsupport::ChildOutcome outcome = testsupport::RunInBoundedChild(kChildAddressSpace, [&path] {
    OwnedPlist root;
    return ReadPlistFile(path, &root) ? testsupport::PlistText(root.get()) : std::string(kUnreadable);
  });
  ASSERT_TRUE(outcome.finished) << "the reader died";
  EXPECT_EQ(outcome.output, GetParam().expected);
  if (testsupport::kPeaksShowMemoryInUse) {
    EXPECT_LT(outcome.peakGrowthMiB, kPeakGrowthMiB);
  }
}

const std::string kBigText(64 << 10, 'x');

// libplist copies an object once per reference to it.
const HostileFile kSharedObjects[] = {
    {"a 64 KB string referred to 65 536 times in an Info.plist",
     Bytes([] { return testsupport::SharedStringInfoPlist(64 << 10, 65536); }), "null"},
    {"50 000 history entries sharing one 160 KB title",
     Bytes([] { return testsupport::SharedTitleHistoryPlist(50000, 160 << 10); }), "null"},
    {"a 32 768 unit UTF-16 string referred to 65 536 times",
     Binary([](BinaryPlistBuilder& b) { return Shared(b, b.Utf16String(std::u16string(32768, u'\u00e9')), 65536); }),
     "null"},
    {"a 64 KB data object referred to 65 536 times",
     Binary([](BinaryPlistBuilder& b) { return Shared(b, b.Data(kBigText), 65536); }), "null"},
    {"65 536 dictionaries sharing a 64 KB key",
     Binary([](BinaryPlistBuilder& b) {
       const Ref key = b.AsciiString(kBigText);
       const Ref one = b.Uint(1);
       std::vector<Ref> dicts;
       for (int i = 0; i < 65536; ++i) dicts.push_back(b.Dict({{key, one}}));
       return b.Array(dicts);
     }),
     "null"},
    {"arrays of a shared array of a thousand strings, a thousand times",
     Binary([](BinaryPlistBuilder& b) {
       std::vector<Ref> strings;
       for (int i = 0; i < 1000; ++i) strings.push_back(b.AsciiString(std::to_string(i)));
       return Shared(b, b.Array(strings), 1000);
     }),
     "null"},
    {"one 65 536 unit UTF-16 string behind 200 000 offsets", Bytes([] {
       const uint32_t units = 65536;
       const uint32_t offsets = 200000;
       std::string bytes = std::string("bplist00") + '\x6F' + '\x12';
       for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((units >> shift) & 0xFF);
       bytes += Repeated(std::string("\xD8\x00", 2), units);
       const uint64_t tableOffset = bytes.size();
       bytes += Repeated(std::string("\0\0\0\x08", 4), offsets);
       bytes += std::string(6, '\0') + '\x04' + '\x01';
       for (uint64_t value : {uint64_t{offsets}, uint64_t{0}, tableOffset})
         for (int shift = 56; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
       return bytes;
     }),
     "null"},
    {"a short string shared by a thousand items",
     Binary([](BinaryPlistBuilder& b) { return Shared(b, b.AsciiString("same"), 1000); }),
     testsupport::ListText(std::vector<std::string>(1000, "\"same\""))},
};
INSTANTIATE_TEST_SUITE_P(SharedObjects, HostilePlistFileTest, testing::ValuesIn(kSharedObjects), CaseName);

// libplist frees its trees recursively, also when it gives up on a text.
const size_t kDeep = 200000;
const HostileFile kDeepXml[] = {
    {"200 000 nested arrays", Bytes([] { return testsupport::NestedArraysXmlPlist(kDeep); }), "null"},
    {"200 000 nested dictionaries",
     Xml([] { return Repeated("<dict><key>k</key>", kDeep) + "<true/>" + Repeated("</dict>", kDeep); }), "null"},
    {"200 000 arrays never closed", Xml([] { return Repeated("<array>", kDeep); }), "null"},
    {"closing tags inside comments",
     Xml([] { return Repeated("<array><!-- </array> -->", kDeep) + Repeated("</array>", kDeep); }), "null"},
    {"closing tags inside CDATA sections",
     Xml([] { return Repeated("<array><string><![CDATA[</array>]]></string>", kDeep) + Repeated("</array>", kDeep); }),
     "null"},
    {"closing tags inside quoted attributes",
     Xml([] { return Repeated("<array a=\"</array>\">", kDeep) + Repeated("</array>", kDeep); }), "null"},
    {"513 nested arrays", Bytes([] { return testsupport::NestedArraysXmlPlist(513); }), "null"},
    {"512 nested arrays", Bytes([] { return testsupport::NestedArraysXmlPlist(512); }),
     Repeated("[", 512) + Repeated("]", 512)},
    {"512 arrays inside an empty top array that libplist goes on filling",
     Xml([] { return "<array/>" + Repeated("<array>", 512) + Repeated("</array>", 512); }), "null"},
    {"511 arrays inside an empty top array",
     Xml([] { return "<array/>" + Repeated("<array>", 511) + Repeated("</array>", 511); }),
     Repeated("[", 512) + Repeated("]", 512)},
    {"many siblings among comments, CDATA and empty elements",
     Xml([] {
       return "<array>" + Repeated("<array><!-- <array> --><string><![CDATA[<array>]]></string><array/></array>", 1000) +
              "</array>";
     }),
     "[" + Repeated("[\"<array>\", []], ", 999) + "[\"<array>\", []]]"},
};
INSTANTIATE_TEST_SUITE_P(DeepXml, HostilePlistFileTest, testing::ValuesIn(kDeepXml), CaseName);

// libplist takes a node of over a hundred bytes for each element, and
// moves the rest of a text over each entity it decodes.
const size_t kElementsWithin = 480000;
const size_t kElementsPast = 520000;
const HostileFile kCostlyXml[] = {
    {"10 MB of small history entries", Bytes([] { return testsupport::SmallEntriesXmlHistoryPlist(140000); }), "null"},
    {"520 000 empty values", Xml([] { return "<array>" + Repeated("<true/>", kElementsPast) + "</array>"; }), "null"},
    {"480 000 empty values", Xml([] { return "<array>" + Repeated("<true/>", kElementsWithin) + "</array>"; }),
     testsupport::ListText(std::vector<std::string>(kElementsWithin, "<bool>"))},
    {"a string of 140 000 entities", Bytes([] { return testsupport::EntitiesXmlPlist(140000); }), "null"},
    {"a 64 KB string with a thousand entities",
     Xml([] { return "<string>" + Repeated("&lt;", 1000) + kBigText + "</string>"; }),
     "\"" + Repeated("<", 1000) + kBigText + "\""},
};
INSTANTIATE_TEST_SUITE_P(CostlyXml, HostilePlistFileTest, testing::ValuesIn(kCostlyXml), CaseName);

std::function<void(const std::string&)> SparseTable(uint64_t size) {
  return [size](const std::string& path) { testsupport::WriteSparseBinaryPlist(path, size); };
}

const HostileFile kSparseFiles[] = {
    {"a 60 MiB file declaring 60 million objects", SparseTable(uint64_t{60} << 20), "null"},
    {"a 256 MB file declaring 256 million objects", SparseTable(256000000), kUnreadable},
    {"a 1 GiB file declaring a billion objects", SparseTable(uint64_t{1} << 30), kUnreadable},
    {"a small table of the same shape", SparseTable(4096), "<bool>"},
};
INSTANTIATE_TEST_SUITE_P(SparseFiles, HostilePlistFileTest, testing::ValuesIn(kSparseFiles), CaseName);

std::function<void(const std::string&)> Utf16(const std::u16string& units) {
  return Binary([units](BinaryPlistBuilder& b) { return b.Utf16String(units); });
}

// Each lone surrogate reads as U+FFFD (EF BF BD); whole pairs stay.
const HostileFile kLoneSurrogates[] = {
    {"a lone high surrogate between letters", Utf16(u"a\xD800" u"b"), "\"a\xEF\xBF\xBD" "b\""},
    {"a lone high surrogate before a pair", Utf16(u"\xD800\xD800\xDC00"), "\"\xEF\xBF\xBD\xF0\x90\x80\x80\""},
    {"a lone low surrogate first", Utf16(u"\xDC00" u"a"), "\"\xEF\xBF\xBD" "a\""},
    {"a high surrogate at the end", Utf16(u"a\xDBFF"), "\"a\xEF\xBF\xBD\""},
    {"a low surrogate after a pair", Utf16(u"\xD83D\xDE00\xDE00"), "\"\xF0\x9F\x98\x80\xEF\xBF\xBD\""},
    {"a whole pair", Utf16(u"\xD83D\xDE00"), "\"\xF0\x9F\x98\x80\""},
    {"a dictionary key and a shared value",
     Binary([](BinaryPlistBuilder& b) {
       const Ref value = b.Utf16String(u"v\xDC00");
       return b.Dict({{b.Utf16String(u"k\xD800"), value}, {b.AsciiString("same"), value}});
     }),
     "{\"k\xEF\xBF\xBD\": \"v\xEF\xBF\xBD\", \"same\": \"v\xEF\xBF\xBD\"}"},
};
INSTANTIATE_TEST_SUITE_P(LoneSurrogates, HostilePlistFileTest, testing::ValuesIn(kLoneSurrogates), CaseName);

}  // namespace
