// Sets the process's time zone (TZ) for the life of the object, so that
// local-time texts can be compared as literals.
#pragma once

#include <optional>

#include "testsupport/scoped_environment.h"

namespace testsupport {

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<ScopedEnvironment> tz_;
};

}  // namespace testsupport
