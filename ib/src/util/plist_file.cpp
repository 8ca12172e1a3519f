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
// file's tree takes a few times its size.
uint64_t MaxTreeBytes(uint32_t fileBytes) { return (uint64_t{64} << 20) + 16 * uint64_t{fileBytes}; }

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
  const uint64_t maxTreeBytes = MaxTreeBytes(length);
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
  } else if (XmlNestingScanner(std::string_view(buffer.get(), length)).NestsWithin(kMaxNesting)) {
    plist_from_xml(buffer.get(), length, &parsed);
  }
  root->reset(parsed);
  return true;
}
