#include "wb_base.h"

#include <cstdlib>

WbBase::WbBase()
    : selfPtr(this), selfStamp(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this))) {}

// A plain store into a dying object may be optimised away; the cleared
// pointer is what lets CheckedAccess spot a destroyed object.
WbBase::~WbBase() { *static_cast<WbBase* volatile*>(&selfPtr) = nullptr; }

__attribute__((no_sanitize("vptr"))) bool HasIntactStamp(const WbBase* object) {
  return object->selfStamp == static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object->selfPtr));
}

void RaiseIntegrityFault() { std::abort(); }

void OnNullObject() { RaiseIntegrityFault(); }

void OnStampMismatch() { RaiseIntegrityFault(); }
