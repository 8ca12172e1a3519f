#include "thread_event_recorder.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

#include "domain/task_event_id.h"

ThreadEventRecorder::ThreadEventRecorder() { Bind(wxEVT_THREAD, &ThreadEventRecorder::OnThreadEvent, this); }

bool DispatchEventsUntil(const std::function<bool()>& done, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    // Tested before the deadline, so a condition met in the last round still counts.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    wxMilliSleep(1);
  }
}

bool ThreadEventRecorder::WaitForEvents(size_t count, int seconds) {
  return DispatchEventsUntil([this, count] { return events.size() >= count; }, seconds);
}

void ThreadEventRecorder::DispatchQueued() { wxAppConsole::GetInstance()->ProcessPendingEvents(); }

void ThreadEventRecorder::OnThreadEvent(wxThreadEvent& event) {
  if (event.GetId() == ExportProgressed) {
    exportProgress.push_back(event.GetInt());
    return;
  }
  events.push_back({event.GetId(), event.GetInt(), event.GetExtraLong(), event.GetString()});
}
