#include "testsupport/scoped_address_space_limit.h"

#include <stdexcept>

#include "testsupport/peak_memory.h"

namespace testsupport {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCanCap = false;
#else
constexpr bool kCanCap = true;
#endif

constexpr double kBytesPerMiB = 1024.0 * 1024.0;

}  // namespace

ScopedAddressSpaceLimit::ScopedAddressSpaceLimit(uint64_t bytes) {
  if (!kCanCap) return;
  if (getrlimit(RLIMIT_AS, &saved) != 0) throw std::runtime_error("getrlimit failed");
  struct rlimit limit = saved;
  limit.rlim_cur = static_cast<rlim_t>(MemoryMiB("VmSize") * kBytesPerMiB) + static_cast<rlim_t>(bytes);
  if (saved.rlim_max != RLIM_INFINITY && limit.rlim_cur > saved.rlim_max) limit.rlim_cur = saved.rlim_max;
  if (setrlimit(RLIMIT_AS, &limit) != 0) throw std::runtime_error("setrlimit failed");
  capped = true;
}

ScopedAddressSpaceLimit::~ScopedAddressSpaceLimit() {
  if (capped) setrlimit(RLIMIT_AS, &saved);
}

}  // namespace testsupport
