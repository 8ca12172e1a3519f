// The notifying half of the observer pair. Observers are not owned; an
// observer attached twice is notified twice.
#pragma once

#include <cstdint>
#include <list>

#include "util/lmo_observer.h"

class LmoSubject {
 public:
  virtual ~LmoSubject() = default;

  void Attach(LmoObserver* observer);
  // Calls OnNotify on each observer in attach order. An observer must not
  // attach or detach observers of this subject from inside OnNotify.
  virtual void Notify(intptr_t arg);

  // Helpers that nothing in the system calls.
  // Removes every entry of `observer`.
  void Detach(LmoObserver* observer);

 private:
  std::list<LmoObserver*> observers;
};
