/*
 * Holds a list of observer pointers and calls them one after another on the notifying thread.
 */
#include "util/lmo_subject.h"

void LmoSubject::Attach(LmoObserver* observer) { observers.push_back(observer); }

void LmoSubject::Detach(LmoObserver* observer) { observers.remove(observer); }

void LmoSubject::Notify(intptr_t arg) {
  for (LmoObserver* observer : observers) observer->OnNotify(this, arg);
}
