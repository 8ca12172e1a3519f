// A task's thread event that owns what it carries until a handler takes
// it, so that an event never handled (still queued when its handler goes
// away) does not lose what it carries: it releases it.
#pragma once

#include <wx/event.h>

#include <functional>

class TaskEvent : public wxThreadEvent {
 public:
  // `releasePayload` frees `payload` unless a handler took it.
  template <class Payload>
  TaskEvent(int id, Payload* payload, void (*releasePayload)(Payload*))
      : wxThreadEvent(wxEVT_THREAD, id), release([payload, releasePayload] { releasePayload(payload); }) {
    SetPayload(payload);
  }
  ~TaskEvent() override;

  // A copy carries nothing: only one event can own the payload.
  wxEvent* Clone() const override;

  // The payload, now the caller's.
  template <class Payload>
  Payload* TakePayload() {
    release = nullptr;
    return GetPayload<Payload*>();
  }

 private:
  std::function<void()> release;
};

// What a task's event carries, now the handler's; for an event that owns
// nothing, its plain payload.
template <class Payload>
Payload* TakeTaskPayload(wxThreadEvent& event) {
  auto* owner = dynamic_cast<TaskEvent*>(&event);
  return owner != nullptr ? owner->TakePayload<Payload>() : event.GetPayload<Payload*>();
}
