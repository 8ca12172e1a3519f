#include "util/binary_plist_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "testsupport/binary_plist_builder.h"

namespace {

using testsupport::BinaryPlistBuilder;
using Ref = BinaryPlistBuilder::Ref;

const size_t kDepth = 512;
const uint64_t kTreeBytes = 1 << 20;

// Opens the bytes and tells whether the tree fits within the bounds.
bool Fits(const std::string& bytes, size_t maxDepth = kDepth) {
  BinaryPlistTable table;
  EXPECT_TRUE(table.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return table.FitsWithin(maxDepth, kTreeBytes);
}

std::string Built(const std::function<Ref(BinaryPlistBuilder&)>& build) {
  BinaryPlistBuilder builder;
  // The callback adds the objects and returns the reference of the one that becomes the top of the
  // tree.
  const Ref top = build(builder);
  return builder.Bytes(top);
}

TEST(BinaryPlistTableTest, OpensOnlyAWholeTable) {
  const std::string good = Built([](BinaryPlistBuilder& b) { return b.AsciiString("x"); });
  // Counts from the end of the file, where 1 is the last byte, because the fixed-size trailer with
  // the sizes and counts stands there. Multi-byte fields are big-endian, so changing their last
  // byte sets a small value.
  auto withByte = [&good](size_t fromEnd, char value) {
    std::string bytes = good;
    bytes[bytes.size() - fromEnd] = value;
    return bytes;
  };
  struct Case {
    const char* name;
    std::string bytes;
    bool opens;
  };
  const Case cases[] = {
      {"a whole list", good, true},
      {"no trailer", good.substr(0, good.size() - 1), false},
      {"another version", "bplist01" + good.substr(8), false},
      {"offsets of no size", withByte(26, 0), false},
      {"references of nine bytes", withByte(25, 9), false},
      {"more objects than the table holds", withByte(17, 9), false},
      {"top object past the last", withByte(9, 1), false},
      {"offset table inside the trailer", withByte(1, 60), false},
      {"offset table inside the header", withByte(1, 2), false},
  };
  for (const Case& c : cases) {
    BinaryPlistTable table;
    EXPECT_EQ(table.Open(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.opens) << c.name;
  }
}

TEST(BinaryPlistTableTest, MeasuresNestingLoopsAndRepeatedReferences) {
  struct Case {
    const char* name;
    std::string bytes;
    bool fits;
  };
  // A tree may fail by depth or by node count. The string referred to a thousand times makes 1001
  // nodes, yet passes, since its references alone take at least 1000 bytes and header and trailer
  // add more.
  const Case cases[] = {
      {"a single value", Built([](BinaryPlistBuilder& b) { return b.Uint(7); }), true},
      {"nested as deep as the bound", Built([](BinaryPlistBuilder& b) { return NestedArrays(b, kDepth); }), true},
      {"one level deeper", Built([](BinaryPlistBuilder& b) { return NestedArrays(b, kDepth + 1); }), false},
      {"a hundred thousand levels", Built([](BinaryPlistBuilder& b) { return NestedArrays(b, 100000); }), false},
      {"levels through dictionary values",
       Built([](BinaryPlistBuilder& b) {
         Ref inner = b.Array({});
         // 512 dictionaries around the empty array make 513 levels, one more than the bound.
         for (size_t level = 1; level <= kDepth; ++level) inner = b.Dict({{b.AsciiString("k"), inner}});
         return inner;
       }),
       false},
      {"an array holding itself", Built([](BinaryPlistBuilder& b) { return b.Array({b.NextRef()}); }), false},
      {"two arrays holding each other",
       Built([](BinaryPlistBuilder& b) {
         // NextRef is the reference the next added object will get. The first array points one
         // ahead, to the second, and the second points one back, which closes the loop.
         b.Array({b.NextRef() + 1});
         return b.Array({b.NextRef() - 1});
       }),
       false},
      {"one string referred to a thousand times",
       Built([](BinaryPlistBuilder& b) { return b.Array(std::vector<Ref>(1000, b.AsciiString("same"))); }), true},
      {"arrays holding the next one twice, forty times",
       Built([](BinaryPlistBuilder& b) {
         Ref inner = b.Array({});
         // Only 41 arrays are stored, but following both references at each step visits about 2 to
         // the power of 41 nodes. The node bound must stop this, as the depth is small.
         for (int level = 0; level < 40; ++level) inner = b.Array({inner, inner});
         return inner;
       }),
       false},
      {"a shared list that stands deeper on a later path",
       Built([](BinaryPlistBuilder& b) {
         const Ref shared = NestedArrays(b, 10);
         Ref deep = b.Array({shared});
         // The 507 arrays of this chain and the top one put the shared list at level 509, so its
         // 10 levels reach 518. Through the first reference it ends at level 11. A walk that
         // skipped lists it had already measured would miss the deeper path.
         for (size_t level = 1; level < kDepth - 5; ++level) deep = b.Array({deep});
         return b.Array({shared, deep});
       }),
       false},
      {"a reference past the last object",
       Built([](BinaryPlistBuilder& b) { return b.Array({b.NextRef() + 5}); }), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Fits(c.bytes), c.fits) << c.name;
}

// A tree of few nodes may still hold gigabytes: each reference to a string
// or data object is a copy of its bytes.
TEST(BinaryPlistTableTest, MeasuresTheBytesSharedObjectsExpandTo) {
  const std::string text(64 << 10, 'x');
  auto shared = [](BinaryPlistBuilder& b, Ref object, size_t times) {
    return b.Array(std::vector<Ref>(times, object));
  };
  struct Case {
    const char* name;
    std::string bytes;
    bool fits;
  };
  const Case cases[] = {
      {"a 64 KB string referred to 15 times",
       Built([&](BinaryPlistBuilder& b) { return shared(b, b.AsciiString(text), 15); }), true},
      {"the same string referred to 17 times",
       Built([&](BinaryPlistBuilder& b) { return shared(b, b.AsciiString(text), 17); }), false},
      {"a 64 KB data object referred to 17 times",
       Built([&](BinaryPlistBuilder& b) { return shared(b, b.Data(text), 17); }), false},
      {"a 16 384 unit UTF-16 string referred to 17 times, decoded four bytes a unit",
       Built([&](BinaryPlistBuilder& b) { return shared(b, b.Utf16String(std::u16string(16384, u'x')), 17); }),
       false},
      {"dictionaries sharing a 64 KB key, 17 times",
       Built([&](BinaryPlistBuilder& b) {
         const Ref key = b.AsciiString(text);
         const Ref one = b.Uint(1);
         std::vector<Ref> dicts;
         for (int i = 0; i < 17; ++i) dicts.push_back(b.Dict({{key, one}}));
         return b.Array(dicts);
       }),
       false},
      {"an array of a hundred strings, shared a hundred times",
       Built([&](BinaryPlistBuilder& b) {
         std::vector<Ref> strings;
         for (int i = 0; i < 100; ++i) strings.push_back(b.AsciiString(std::to_string(i)));
         return shared(b, b.Array(strings), 100);
       }),
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(Fits(c.bytes), c.fits) << c.name;
}

// Nothing is kept per declared object before this check, which needs
// nothing but the trailer.
TEST(BinaryPlistTableTest, DeclaredObjectsNeedRoomInTheTree) {
  for (const auto& [objects, fits] : {std::pair<int, bool>{8192, true}, {8193, false}}) {
    const std::string bytes = Built([objects = objects](BinaryPlistBuilder& b) {
      for (int i = 1; i < objects; ++i) b.Uint(1);
      return b.Uint(7);
    });
    BinaryPlistTable table;
    ASSERT_TRUE(table.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(table.DeclaresRoomFor(kTreeBytes), fits) << objects;
    EXPECT_EQ(table.FitsWithin(kDepth, kTreeBytes), fits) << objects;
  }
}

TEST(BinaryPlistTableTest, ContainerCountsRunningPastTheObjectsDoNotFit) {
  // The low half of an array's marker is its count, so 0xAE claims 14 references where one is
  // stored. Open still succeeds; it is FitsWithin that has to notice.
  std::string bytes = Built([](BinaryPlistBuilder& b) { return b.Array({b.Uint(1)}); });
  // The array's marker is the second object, right after the integer's two bytes.
  bytes[10] = '\xAE';
  EXPECT_FALSE(Fits(bytes));
}

TEST(BinaryPlistTableTest, TopDateHoldsTheWholeDouble) {
  for (double seconds : {0.0, 5e9, -3e9, 1e300}) {
    const std::string bytes = Built([seconds](BinaryPlistBuilder& b) { return b.Date(seconds); });
    BinaryPlistTable table;
    ASSERT_TRUE(table.Open(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(table.TopDate(), seconds);
  }
  const std::string nan = Built([](BinaryPlistBuilder& b) { return b.Date(NAN); });
  BinaryPlistTable table;
  ASSERT_TRUE(table.Open(reinterpret_cast<const uint8_t*>(nan.data()), nan.size()));
  // NaN equals nothing, itself included, so it needs isnan. The fallback 0 makes a missing date
  // fail here.
  EXPECT_TRUE(std::isnan(table.TopDate().value_or(0)));
  const std::string text = Built([](BinaryPlistBuilder& b) { return b.AsciiString("2100"); });
  ASSERT_TRUE(table.Open(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  EXPECT_EQ(table.TopDate(), std::nullopt);
}

}  // namespace
