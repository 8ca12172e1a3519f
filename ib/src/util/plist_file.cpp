#include "util/plist_file.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "debug_alloc.h"
#include "util/binary_plist_table.h"
#include "util/utils.h"
#include "util/xml_nesting_scanner.h"
#include "wb_tool.h"

namespace {

// "Info.plist" and "History.plist" of real phones stay within a few MB.
const int64_t kMaxFileBytes = int64_t{64} << 20;

// libplist recurses once per level of a list and overflows the stack long
// before any real file's depth; no real file comes near this one.
const size_t kMaxNesting = 512;

// libplist copies an object once per reference to it, so a small binary
// file of shared strings and lists becomes a tree of gigabytes. A real
// binary file's tree takes a few times its size (a history list ten times,
// its keys copied into every entry).
uint64_t MaxBinaryTreeBytes(uint32_t fileBytes) { return (uint64_t{64} << 20) + 16 * uint64_t{fileBytes}; }

// libplist takes a node of over a hundred bytes for each element of an XML
// file, a few bytes of it: a history list of 10 MB of small entries gave
// answers of 270 MB (of 56 MB, 1.4 GB in 4 s). A real XML list holds an
// element in 20 bytes and more, its tree at most five times the file, and
// its long texts (an "Info.plist" of several MB of base64 data) count once:
// the tree of real XML files of a few MB stays far below this bound.
const uint64_t kMaxXmlTreeBytes = uint64_t{64} << 20;

// A real list's texts hold a few entities each, moved a few kB; a text of
// 0.7 MB of entities moved 10^11 bytes in a second.
const uint64_t kMaxUnescapeBytes = uint64_t{4} << 30;

// An XML list's tree holds a node per element and at most its text.
bool XmlFitsWithin(std::string_view text) {
  XmlNestingScanner scanner(text);
  return scanner.NestsWithin(kMaxNesting) && text.size() <= kMaxXmlTreeBytes &&
         scanner.Elements() <= (kMaxXmlTreeBytes - text.size()) / kPlistNodeBytes &&
         scanner.UnescapeBytes() <= kMaxUnescapeBytes;
}

// libplist drops a lone surrogate, and with a lone high one the pair after
// it; each becomes U+FFFD in the bytes instead, so that libplist decodes
// every UTF-16 string as Utf16ToUtf8 does.
// False when the strings alone would take more than `maxTreeBytes`.
bool ReplaceLoneSurrogatesInStrings(uint8_t* bytes, const BinaryPlistTable& table, uint64_t maxTreeBytes) {
  std::vector<uint16_t> units;
  return table.ForEachUtf16String(maxTreeBytes, [bytes, &units](size_t offset, size_t count) {
    uint8_t* first = bytes + offset;
    units.resize(count);
    for (size_t i = 0; i < count; ++i) units[i] = static_cast<uint16_t>(first[2 * i] << 8 | first[2 * i + 1]);
    ReplaceLoneSurrogates(units.data(), count);
    for (size_t i = 0; i < count; ++i) {
      first[2 * i] = static_cast<uint8_t>(units[i] >> 8);
      first[2 * i + 1] = static_cast<uint8_t>(units[i] & 0xFF);
    }
  });
}

// Readies the bytes of a binary list for libplist; false when it cannot
// parse them safely.
bool PrepareBinaryPlist(char* text, uint32_t length) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(text);
  const uint64_t maxTreeBytes = MaxBinaryTreeBytes(length);
  BinaryPlistTable table;
  if (!table.Open(bytes, length) || !table.DeclaresRoomFor(maxTreeBytes) ||
      !ReplaceLoneSurrogatesInStrings(bytes, table, maxTreeBytes))
    return false;
  // libplist reads the bytes as they are now, so they are measured now.
  return table.Open(bytes, length) && table.FitsWithin(kMaxNesting, maxTreeBytes);
}

}  // namespace

bool ReadPlistFile(const std::string& path, OwnedPlist* root) {
  root->reset();
  const int64_t size = WBGetFileSize(path.c_str());
  if (size <= 0 || size > kMaxFileBytes) return false;
  const OwnedFile file(WBfopen(path.c_str(), "rb"));
  if (file == nullptr) return false;
  const OwnedText buffer(static_cast<char*>(DebugCalloc(__FILE__, __LINE__, static_cast<size_t>(size) + 1, 1)));
  if (buffer == nullptr) return false;
  // The file may have shrunk since its size was taken.
  const uint32_t length = static_cast<uint32_t>(fread(buffer.get(), 1, static_cast<size_t>(size), file.get()));
  plist_t parsed = nullptr;
  if (IsBinaryPlist(path.c_str())) {
    if (PrepareBinaryPlist(buffer.get(), length)) plist_from_bin(buffer.get(), length, &parsed);
  } else if (XmlFitsWithin(std::string_view(buffer.get(), length))) {
    plist_from_xml(buffer.get(), length, &parsed);
  }
  root->reset(parsed);
  return true;
}
