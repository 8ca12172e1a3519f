// Holds back the task events that reach a page, so that a test decides
// when each one arrives: what a worker queued stays queued until the test
// hands it over, however fast the worker was.
#pragma once

#include <wx/event.h>
#include <wx/thread.h>
#include <wx/window.h>

#include <deque>
#include <functional>
#include <memory>

class TaskEventGate : public wxEvtHandler {
 public:
  // Placed in front of `page`'s own handling; tasks started from now on
  // queue their events on the gate.
  explicit TaskEventGate(wxWindow* page);
  // Hands over what it still holds and steps aside; the tasks that queue on
  // it must have ended by then.
  ~TaskEventGate() override;

  TaskEventGate(const TaskEventGate&) = delete;
  TaskEventGate& operator=(const TaskEventGate&) = delete;

  // Hands the held events over one at a time, letting the toolkit queue
  // more, until `done` holds; false when it does not within `timeoutMs`.
  bool DeliverUntil(const std::function<bool()>& done, int timeoutMs = 60000);
  // Hands over what it holds and lets every later event straight through.
  void Open();

  // From any thread: a task event is kept until handed over; the gate
  // handles it then as the toolkit would, passing it on to the page.
  void QueueEvent(wxEvent* event) override;

 private:
  // The first held event, or null.
  std::unique_ptr<wxEvent> TakeFirst();

  wxWindow* page_;
  wxCriticalSection lock_;
  bool holding_ = true;
  std::deque<std::unique_ptr<wxEvent>> held_;
};
