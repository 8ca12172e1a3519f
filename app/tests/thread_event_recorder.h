// An event handler standing in for the kind page: it records the thread
// events that tasks queue on it.
#pragma once

#include <wx/event.h>

#include <functional>
#include <vector>

// Dispatches the events queued for every handler until `done` says so;
// false when it did not within the time limit.
bool DispatchEventsUntil(const std::function<bool()>& done, int seconds = 60);

class ThreadEventRecorder : public wxEvtHandler {
 public:
  struct Received {
    int id;
    int payload;
    long extraLong;
    wxString text;
  };

  ThreadEventRecorder();

  // Dispatches queued events until `count` have arrived in all; false when
  // they did not within the time limit.
  bool WaitForEvents(size_t count, int seconds = 60);
  // Dispatches whatever is queued by now.
  void DispatchQueued();

  std::vector<Received> events;
  // The percents of each ExportProgressed, kept apart from the events the
  // tasks end or hand results with.
  std::vector<int> exportProgress;

 private:
  void OnThreadEvent(wxThreadEvent& event);
};
