#include "domain/export_progress.h"

#include <algorithm>

#include "domain/task_event_id.h"

ExportProgress::ExportProgress(wxEvtHandler* receiver, size_t itemCount) : handler(receiver), items(itemCount) {}

void ExportProgress::Advance(size_t done, double fractionOfNext) {
  if (items == 0) return;
  const double share = (static_cast<double>(done) + std::clamp(fractionOfNext, 0.0, 1.0)) / items;
  ReportUpTo(static_cast<int>(std::min(share, 1.0) * 100));
}

void ExportProgress::Finish() { ReportUpTo(100); }

void ExportProgress::ReportUpTo(int percent) {
  if (percent <= reported) return;
  if (handler != nullptr) {
    auto* event = new wxThreadEvent(wxEVT_THREAD, ExportProgressed);
    event->SetInt(percent - reported);
    wxQueueEvent(handler, event);
  }
  reported = percent;
}
