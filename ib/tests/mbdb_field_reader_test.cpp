#include "mbdb/mbdb_field_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A real file holding exactly `bytes`, read from its start.
class FileOf {
 public:
  explicit FileOf(const std::string& bytes) : file_(tmpfile()) {
    fwrite(bytes.data(), 1, bytes.size(), file_);
    rewind(file_);
  }
  ~FileOf() { fclose(file_); }
  operator FILE*() const { return file_; }

 private:
  FILE* file_;
};

// The byte after what was read, or -1 at the end.
int NextByte(ManifestReader& reader) {
  const unsigned char* next = reader.Peek(1);
  return next != nullptr ? *next : -1;
}

// The explicit size keeps the leading zero byte, at which a plain literal would end. The length is
// 2 and the content 01 AB.
const std::string kBinary("\x00\x02\x01\xAB", 4);

TEST(ReadStringTest, EncodingsOfTheLength) {
  struct Case {
    std::string bytes;
    bool ok;
    std::string value;
    int next;  // the byte the reader stands on afterwards
  };
  const Case cases[] = {
      {std::string("\x00\x03" "abcX", 6), true, "abc", 'X'},
      {std::string("\xFF\xFF" "abc", 5), true, "", 'a'},  // absent: no bytes follow
      {std::string("\x00\x00" "abc", 5), true, "", 'a'},
      {std::string("\x00\x05" "abc", 5), false, "", 0},   // runs past the end: nothing consumed
      {std::string("\x00\x04" "abc", 5), false, "", 0},   // one byte short
      {std::string("\x00", 1), false, "", 0},             // one length byte only
      {std::string(), false, "", -1},
      {kBinary + "Y", true, std::string("\x01\xAB", 2), 'Y'},  // strings keep their bytes
      {std::string("\xFF\xFE", 2) + std::string(0xFFFE, 'x') + "Z", true, std::string(0xFFFE, 'x'), 'Z'},
  };
  for (const Case& c : cases) {
    FileOf file(c.bytes);
    ManifestReader reader(file);
    std::string out = "<";
    EXPECT_EQ(ReadString(reader, out), c.ok) << c.bytes.size();
    EXPECT_EQ(out, c.ok ? c.value : "<");
    EXPECT_EQ(NextByte(reader), c.next) << c.bytes.size();
  }
}

TEST(ReadStringTest, FieldEndingAtTheLastByteReadsAndTheNextFails) {
  FileOf file(std::string("\x00\x02hi", 4));
  ManifestReader reader(file);
  std::string out;
  EXPECT_TRUE(ReadString(reader, out));
  EXPECT_EQ(out, "hi");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(ReadString(reader, out));
  EXPECT_EQ(out, "hi");
}

// The reader keeps a small buffer: fields of every length follow one
// another across its refills and come out whole.
TEST(ReadStringTest, FieldsAcrossManyBufferFills) {
  std::string bytes;
  std::vector<std::string> values;
  for (size_t length = 0; bytes.size() < 600 * 1024; length = (length * 7 + 4099) % 0x10000) {
    std::string value(length, 'a');
    for (size_t i = 0; i < length; ++i) value[i] = static_cast<char>('a' + (i + values.size()) % 26);
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(length & 0xFF);
    bytes += value;
    values.push_back(value);
  }
  FileOf file(bytes);
  ManifestReader reader(file);
  for (size_t i = 0; i < values.size(); ++i) {
    std::string out;
    ASSERT_TRUE(ReadString(reader, out)) << i;
    ASSERT_EQ(out, values[i]) << i;
  }
  EXPECT_TRUE(reader.AtEnd());
}

TEST(ReadDataStringTest, PrintableStaysTextOtherwiseUppercaseHex) {
  struct Case {
    std::string bytes;
    std::string value;
  };
  const Case cases[] = {
      {std::string("\x00\x03" "abc", 5), "abc"},
      {kBinary, "01AB"},
      {std::string("\x00\x02\x20\x7F", 4), "\x20\x7F"},  // both ends of the text range
      {std::string("\x00\x02\x1F\x41", 4), "1F41"},
      {std::string("\x00\x02\x41\x80", 4), "4180"},
      {std::string("\x00\x01\x00", 3), "00"},
      {std::string("\x00\x14", 2) + std::string("\xDA\x39\xA3\xEE\x5E\x6B\x4B\x0D\x32\x55\xBF\xEF\x95\x60\x18\x90\xAF\xD8\x07\x09", 20),
       "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709"},
      {std::string("\xFF\xFF", 2), ""},
  };
  for (const Case& c : cases) {
    FileOf file(c.bytes);
    ManifestReader reader(file);
    std::string out = "old";
    EXPECT_TRUE(ReadDataString(reader, out));
    EXPECT_EQ(out, c.value);
    EXPECT_TRUE(reader.AtEnd());
  }
}

TEST(ReadDataStringTest, CutContentFails) {
  FileOf file(std::string("\x00\x04\x01\x02", 4));
  ManifestReader reader(file);
  std::string out;
  EXPECT_FALSE(ReadDataString(reader, out));
  EXPECT_EQ(out, "");
  EXPECT_EQ(NextByte(reader), 0);
}

}  // namespace
