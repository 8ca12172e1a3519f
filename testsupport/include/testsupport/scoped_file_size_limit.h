// Caps the size of every file this process writes while the object lives,
// so that a copy that would never end fails instead of filling the disk.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace testsupport {

class ScopedFileSizeLimit {
 public:
  // A write past `bytes` fails with EFBIG (the signal it raises is
  // ignored meanwhile).
  explicit ScopedFileSizeLimit(uint64_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  struct rlimit saved_;
  void (*savedHandler_)(int);
};

}  // namespace testsupport
