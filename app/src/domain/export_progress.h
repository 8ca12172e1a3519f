// How far one export has come, told to the kind page in whole percents of
// the export's task unit, so that its gauge moves during a long export.
#pragma once

#include <wx/event.h>

#include <cstddef>

class ExportProgress {
 public:
  // An export of `items` items whose events go to `handler` (none when it
  // is null).
  ExportProgress(wxEvtHandler* receiver, size_t itemCount);

  // `done` items are finished and `fractionOfNext` (0 to 1) of the next;
  // queues an ExportProgressed event when that makes a new whole percent.
  void Advance(size_t done, double fractionOfNext = 0);
  // Reports the rest up to 100 percent; the export's ExportDone follows.
  void Finish();

 private:
  void ReportUpTo(int percent);

  wxEvtHandler* const handler;
  const size_t items;
  int reported = 0;
};
