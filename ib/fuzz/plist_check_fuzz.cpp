// Feeds arbitrary bytes to the checks that run before libplist sees a
// property list: the binary structure check, with the surrogate repair,
// and the XML nesting scan. libplist itself is not fuzzed here.
#include <cstdint>
#include <string_view>
#include <vector>

#include "util/binary_plist_table.h"
#include "util/xml_nesting_scanner.h"

namespace {

const uint64_t kTreeBytes = 64 << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  XmlNestingScanner(std::string_view(reinterpret_cast<const char*>(data), size)).NestsWithin(512);
  std::vector<uint8_t> bytes(data, data + size);
  BinaryPlistTable table;
  if (!table.Open(bytes.data(), bytes.size()) || !table.DeclaresRoomFor(kTreeBytes)) return 0;
  // Every reported unit is written, so a run past the bytes shows.
  const bool fits = table.ForEachUtf16String(kTreeBytes, [&bytes](size_t offset, size_t units) {
    for (size_t i = 0; i < 2 * units; ++i) bytes[offset + i] ^= 0x5A;
  });
  if (fits && table.Open(bytes.data(), bytes.size())) {
    table.FitsWithin(512, kTreeBytes);
    table.TopDate();
  }
  return 0;
}
