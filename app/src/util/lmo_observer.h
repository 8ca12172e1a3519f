// The receiving half of the observer pair through which the two pages hand
// control to each other.
#pragma once

#include <cstdint>

class LmoSubject;

class LmoObserver {
 public:
  virtual ~LmoObserver() = default;
  // `arg` is a pointer-sized value chosen by the notifier.
  virtual void OnNotify(LmoSubject* subject, intptr_t arg) = 0;
};
