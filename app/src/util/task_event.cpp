/*
 * Releases an untaken payload on destruction, and clones an event's text and numbers without it.
 */
#include "util/task_event.h"

TaskEvent::~TaskEvent() {
  if (release) release();
}

wxEvent* TaskEvent::Clone() const {
  auto* copy = new wxThreadEvent(GetEventType(), GetId());
  copy->SetString(GetString().Clone());
  copy->SetInt(GetInt());
  copy->SetExtraLong(GetExtraLong());
  return copy;
}
