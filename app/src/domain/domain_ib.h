// The program's client of the backup-reader library and its tasks.
#pragma once

#include <wx/gdicmn.h>

class DomainIB {
 public:
  virtual ~DomainIB() = default;

  // Body of the thumbnail task (context: a KindTaskArgs with handler, grid
  // and photos): sets every photo's thumbnail in list order, queues a
  // ThumbnailBatchReady per 20 photos and for the rest, then
  // ThumbnailsDone, and releases the arguments. A batch carries a new
  // KindTaskArgs with only grid and photos, as payload of type
  // KindTaskArgs*, and "first:last" as its string. When the tasks are asked
  // to stop it ends before the next photo and queues nothing more.
  static void ThumbnailThreadMain(void* context);
  // The thumbnail size for an image of width x height pixels (both at least
  // 1): a side of 100 as a rule, never enlarged, never a side of 0.
  static wxSize FitThumbnailSize(int width, int height);
};
