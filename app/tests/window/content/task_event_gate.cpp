#include "task_event_gate.h"

#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "window/window_test_support.h"

TaskEventGate::TaskEventGate(wxWindow* page) : page_(page) { page_->PushEventHandler(this); }

TaskEventGate::~TaskEventGate() {
  Open();
  page_->PopEventHandler(false);
}

void TaskEventGate::QueueEvent(wxEvent* event) {
  {
    const wxCriticalSectionLocker locker(lock_);
    if (holding_ && event->GetEventType() == wxEVT_THREAD) {
      held_.emplace_back(event);
      return;
    }
  }
  wxEvtHandler::QueueEvent(event);
}

std::unique_ptr<wxEvent> TaskEventGate::TakeFirst() {
  const wxCriticalSectionLocker locker(lock_);
  if (held_.empty()) return nullptr;
  std::unique_ptr<wxEvent> event = std::move(held_.front());
  held_.pop_front();
  return event;
}

bool TaskEventGate::DeliverUntil(const std::function<bool()>& done, int timeoutMs) {
  const wxStopWatch watch;
  while (!done() && watch.Time() < timeoutMs) {
    if (std::unique_ptr<wxEvent> event = TakeFirst()) {
      ProcessEvent(*event);
    } else {
      PumpEvents();
      wxMilliSleep(1);
    }
  }
  return done();
}

void TaskEventGate::Open() {
  {
    const wxCriticalSectionLocker locker(lock_);
    holding_ = false;
  }
  while (std::unique_ptr<wxEvent> event = TakeFirst()) ProcessEvent(*event);
}
