// Creation and release helpers that take the caller's source location.
// Classes that derive from LeakTracked are recorded by the leak tracker.
#pragma once

#include <type_traits>

#include "leak_tracker.h"

// Marker base of the classes whose objects the leak tracker records.
struct LeakTracked {};

template <class T>
T* wbNEW(const char* file, int line, T* object) {
  TrackObject(file, line, "wbNEW", 1, object);
  return object;
}

template <class T>
void wbDELETE(const char* file, int line, T*& object) {
  if (object == nullptr) return;
  if constexpr (std::is_base_of<LeakTracked, T>::value) TrackObject(file, line, "wbDELETE", 0, object);
  delete object;
  object = nullptr;
}

template <class T>
void wbDELETE_ARRAY(const char* /*file*/, int /*line*/, T*& array) {
  if (array == nullptr) return;
  delete[] array;
  array = nullptr;
}
