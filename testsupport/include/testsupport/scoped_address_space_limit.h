// Caps how much more address space this process may take while the object
// lives, so that a read that would fill the memory fails instead of taking
// the machine's. AddressSanitizer reserves terabytes up front and cannot
// live under a cap: there the object caps nothing.
#pragma once

#include <sys/resource.h>

#include <cstdint>

namespace testsupport {

class ScopedAddressSpaceLimit {
 public:
  // Allocations past `bytes` beyond what the process maps now fail.
  explicit ScopedAddressSpaceLimit(uint64_t bytes);
  ~ScopedAddressSpaceLimit();
  ScopedAddressSpaceLimit(const ScopedAddressSpaceLimit&) = delete;
  ScopedAddressSpaceLimit& operator=(const ScopedAddressSpaceLimit&) = delete;

 private:
  bool capped = false;
  struct rlimit saved;
};

}  // namespace testsupport
