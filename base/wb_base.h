// Root class of every library object and every program record, with the
// self-stamp that CheckedAccess verifies before an object taken out of a
// container is read.
#pragma once

#include <cstdint>
#include <type_traits>

class WbBase {
 public:
  WbBase();
  virtual ~WbBase();

  WbBase(const WbBase&) = delete;
  WbBase& operator=(const WbBase&) = delete;

  WbBase* selfPtr;
  uint64_t selfStamp;
};

// Ends the process at once: no message, no unwinding, no clean-up.
[[noreturn]] void RaiseIntegrityFault();
[[noreturn]] void OnNullObject();
[[noreturn]] void OnStampMismatch();

// Whether the stamp still matches; also asked of objects whose destructor
// may have run, which is the point of the check.
bool HasIntactStamp(const WbBase* object);

// The per-class CheckedAccess: returns the object typed as its own class
// after checking that it is there and that its stamp still matches.
template <class T>
T* CheckedAccess(T* object) {
  static_assert(std::is_base_of<WbBase, T>::value, "CheckedAccess needs a WbBase");
  if (object == nullptr) OnNullObject();
  if (!HasIntactStamp(object)) OnStampMismatch();
  return object;
}
