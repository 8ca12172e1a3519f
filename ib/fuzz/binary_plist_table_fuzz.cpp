// Feeds arbitrary bytes to the walk that measures a binary property list
// before libplist may parse it.
#include <cstdint>

#include "util/binary_plist_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BinaryPlistTable table;
  if (!table.Open(data, size)) return 0;
  table.FitsWithin(512, size);
  table.FitsWithin(3, 16);
  table.TopDate();
  return 0;
}
