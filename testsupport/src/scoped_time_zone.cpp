/*
 * Sets TZ for an object's lifetime and calls tzset after both changes, so that local time follows.
 */
#include "testsupport/scoped_time_zone.h"

#include <ctime>

namespace testsupport {

ScopedTimeZone::ScopedTimeZone(const char* zone) {
  tz_.emplace("TZ", zone);
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  // Ended by hand, since member destruction would restore TZ after tzset had read it.
  tz_.reset();
  tzset();
}

}  // namespace testsupport
