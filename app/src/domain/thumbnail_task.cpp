#include "domain/thumbnail_task.h"

#include <wx/image.h>
#include <wx/log.h>

#include "domain/task_event_id.h"
#include "domain/thumbnail_decoder.h"
#include "util/task_event.h"
#include "util/task_thread.h"
#include "wb_new.h"

namespace {

constexpr int kBatchSize = 20;
const char kPlaceholderEntry[] = "image/content/unload_picture.png";

void ReleaseBatch(KindTaskArgs* batch) { wbDELETE(__FILE__, __LINE__, batch); }

void QueueBatch(const KindTaskArgs* args, int first, int last) {
  if (args->handler == nullptr) return;
  wxQueueEvent(args->handler, NewThumbnailBatchEvent(args->grid, args->photos, first, last));
}

// Bitmaps are made here, on the task's own thread, one after the other as
// before the loading was shared out; the workers only make images.
wxBitmap* NewThumbnail(const wxImage* scaled, const ThemeArchive& theme) {
  wxLogNull quiet;
  if (scaled == nullptr) return theme.NewBitmap(kPlaceholderEntry, wxBITMAP_TYPE_PNG);
  return new wxBitmap(*scaled, -1);
}

}  // namespace

void MakeThumbnails(KindTaskArgs* args, const ThemeArchive& theme) {
  const int count = static_cast<int>(args->photos->size());
  int inBatch = 0;
  bool stopped = false;
  {
    // Its workers have all ended when this block is left, before anything
    // more is queued or the arguments go.
    ThumbnailDecoder decoder(*args->photos);
    for (int j = 0; j < count; ++j) {
      // Closing the window waits for the tasks; this one stops at once.
      if (TaskThread::IsStopRequested()) {
        stopped = true;
        break;
      }
      Photo* photo = (*args->photos)[j];
      photo->thumbnail = NewThumbnail(decoder.TakeNext().get(), theme);
      if (++inBatch == kBatchSize) {
        QueueBatch(args, j - (kBatchSize - 1), j);
        inBatch = 0;
      }
    }
  }
  if (!stopped) {
    if (inBatch != 0) QueueBatch(args, count - inBatch, count - 1);
    if (args->handler != nullptr) wxQueueEvent(args->handler, new wxThreadEvent(wxEVT_THREAD, ThumbnailsDone));
  }
  wbDELETE(__FILE__, __LINE__, args);
}

TaskEvent* NewThumbnailBatchEvent(GsGrid* grid, PhotoList* photos, int first, int last) {
  KindTaskArgs* batch = new KindTaskArgs();
  batch->photos = photos;
  batch->grid = grid;
  auto* event = new TaskEvent(ThumbnailBatchReady, batch, ReleaseBatch);
  event->SetString(wxString::Format("%d:%d", first, last));
  return event;
}
