/*
 * Sets the process's soft file size limit for an object's lifetime and ignores SIGXFSZ, so that an
 * oversized write fails with an error instead of ending the process.
 */
#include "testsupport/scoped_file_size_limit.h"

#include <stdexcept>

namespace testsupport {

ScopedFileSizeLimit::ScopedFileSizeLimit(uint64_t bytes) {
  if (getrlimit(RLIMIT_FSIZE, &saved_) != 0) throw std::runtime_error("getrlimit failed");
  savedHandler_ = signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = saved_;
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("setrlimit failed");
}

ScopedFileSizeLimit::~ScopedFileSizeLimit() {
  // The limit goes back first, so the old signal handling never meets the temporary limit.
  setrlimit(RLIMIT_FSIZE, &saved_);
  signal(SIGXFSZ, savedHandler_);
}

}  // namespace testsupport
