#include "thread_event_recorder.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>

ThreadEventRecorder::ThreadEventRecorder() { Bind(wxEVT_THREAD, &ThreadEventRecorder::OnThreadEvent, this); }

bool ThreadEventRecorder::WaitForEvents(size_t count, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    DispatchQueued();
    if (events.size() >= count) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    wxMilliSleep(1);
  }
}

void ThreadEventRecorder::DispatchQueued() { wxAppConsole::GetInstance()->ProcessPendingEvents(); }

void ThreadEventRecorder::OnThreadEvent(wxThreadEvent& event) { events.push_back({event.GetId(), event.GetInt()}); }
