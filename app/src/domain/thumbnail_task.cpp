#include "domain/thumbnail_task.h"

#include <utility>

#include "domain/task_event_id.h"
#include "domain/thumbnail_batch_event.h"
#include "domain/thumbnail_decoder.h"
#include "util/task_thread.h"
#include "wb_new.h"

namespace {

constexpr int kBatchSize = 20;

// The pictures become bitmaps when the page takes the batch on the GUI
// thread; without a page they just go.
void QueueBatch(const KindTaskArgs* args, const ThemeArchive& theme, int first, int last,
                ThumbnailBatchEvent::Pictures pictures) {
  if (args->handler == nullptr) return;
  auto* event = new ThumbnailBatchEvent(args->grid, args->photos, first, last);
  event->CarryPictures(std::move(pictures), theme);
  wxQueueEvent(args->handler, event);
}

}  // namespace

void MakeThumbnails(KindTaskArgs* args, const ThemeArchive& theme) {
  const int count = static_cast<int>(args->photos->size());
  ThumbnailBatchEvent::Pictures pictures;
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
      pictures.push_back(decoder.TakeNext());
      if (pictures.size() == kBatchSize) {
        QueueBatch(args, theme, j - (kBatchSize - 1), j, std::move(pictures));
        pictures.clear();
      }
    }
  }
  if (!stopped) {
    const int inBatch = static_cast<int>(pictures.size());
    if (inBatch != 0) QueueBatch(args, theme, count - inBatch, count - 1, std::move(pictures));
    if (args->handler != nullptr) wxQueueEvent(args->handler, new wxThreadEvent(wxEVT_THREAD, ThumbnailsDone));
  }
  wbDELETE(__FILE__, __LINE__, args);
}

TaskEvent* NewThumbnailBatchEvent(GsGrid* grid, PhotoList* photos, int first, int last) {
  return new ThumbnailBatchEvent(grid, photos, first, last);
}
