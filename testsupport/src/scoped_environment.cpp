/*
 * Sets an environment variable, or unsets it for a null value, until the object's end brings back
 * the earlier value or its absence.
 */
#include "testsupport/scoped_environment.h"

#include <cstdlib>

namespace testsupport {

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : name_(name) {
  // Copied at once, because setenv may invalidate the text that getenv returned.
  if (const char* current = getenv(name)) saved_ = current;
  if (value != nullptr)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (saved_)
    setenv(name_.c_str(), saved_->c_str(), 1);
  else
    unsetenv(name_.c_str());
}

}  // namespace testsupport
