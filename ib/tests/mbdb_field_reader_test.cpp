/*
 * Runs ReadString and ReadDataString over small real files and checks the result flag, the text
 * and, for ReadString, how far the file position moved. FileOf turns a byte string into an open
 * file. A field there is a two-byte length, high byte first, followed by that many bytes of
 * content.
 */
#include "mbdb/mbdb_field_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A real file holding exactly `bytes`, read from its start.
class FileOf {
 public:
  explicit FileOf(const std::string& bytes) : file_(tmpfile()) {
    fwrite(bytes.data(), 1, bytes.size(), file_);
    // Writing leaves the position at the end, so without this the first read would find nothing.
    rewind(file_);
  }
  ~FileOf() { fclose(file_); }
  operator FILE*() const { return file_; }
  long position() const { return ftell(file_); }

 private:
  FILE* file_;
};

// The explicit size keeps the leading zero byte, at which a plain literal would end. The length is
// 2 and the content 01 AB.
const std::string kBinary("\x00\x02\x01\xAB", 4);

TEST(ReadStringTest, EncodingsOfTheLength) {
  struct Case {
    std::string bytes;
    bool ok;
    std::string value;
    long consumed;
  };
  const Case cases[] = {
      {std::string("\x00\x03" "abcX", 6), true, "abc", 5},
      {std::string("\xFF\xFF" "abc", 5), true, "", 2},  // absent: no bytes follow
      {std::string("\x00\x00" "abc", 5), true, "", 2},
      {std::string("\x00\x05" "abc", 5), false, "", 5},  // runs past the end
      {std::string("\x00", 1), false, "", 1},            // one length byte only
      {std::string(), false, "", 0},
      {kBinary, true, std::string("\x01\xAB", 2), 4},  // strings keep their bytes
  };
  for (const Case& c : cases) {
    FileOf file(c.bytes);
    // The marker shows that a successful read appends ("<" becomes "<abc") and that a failed one
    // leaves the string as it was.
    std::string out = "<";
    EXPECT_EQ(ReadString(file, out), c.ok);
    if (c.ok) EXPECT_EQ(out, "<" + c.value);
    else EXPECT_EQ(out, "<");
    // A failed read does not go back: with length 5 and only three bytes left, the position ends
    // at 5.
    EXPECT_EQ(file.position(), c.consumed);
  }
}

TEST(ReadStringTest, FieldEndingAtTheLastByteReadsAndTheNextFails) {
  FileOf file(std::string("\x00\x02hi", 4));
  std::string out;
  EXPECT_TRUE(ReadString(file, out));
  EXPECT_EQ(out, "hi");
  // Taking exactly the last byte does not set the end flag; only a read that runs past it does.
  EXPECT_FALSE(feof(file));
  EXPECT_FALSE(ReadString(file, out));
  EXPECT_TRUE(feof(file));
  // Once the flag is set nothing more is read.
  EXPECT_FALSE(ReadString(file, out));
}

TEST(ReadDataStringTest, PrintableStaysTextOtherwiseUppercaseHex) {
  struct Case {
    std::string bytes;
    std::string value;
  };
  // One byte outside 20 to 7F turns the whole value into hex, so 1F 41 gives "1F41" although 41
  // alone is a letter.
  const Case cases[] = {
      {std::string("\x00\x03" "abc", 5), "abc"},
      {kBinary, "01AB"},
      {std::string("\x00\x02\x20\x7F", 4), "\x20\x7F"},  // both ends of the text range
      {std::string("\x00\x02\x1F\x41", 4), "1F41"},
      {std::string("\x00\x02\x41\x80", 4), "4180"},
      {std::string("\xFF\xFF", 2), ""},
  };
  for (const Case& c : cases) {
    FileOf file(c.bytes);
    std::string out;
    EXPECT_TRUE(ReadDataString(file, out));
    EXPECT_EQ(out, c.value);
  }
}

TEST(ReadDataStringTest, CutContentFails) {
  // The length promises 4 bytes and two follow; those two must not come out as "0102".
  FileOf file(std::string("\x00\x04\x01\x02", 4));
  std::string out;
  EXPECT_FALSE(ReadDataString(file, out));
  EXPECT_EQ(out, "");
}

}  // namespace
