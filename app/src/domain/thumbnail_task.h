// The thumbnail task with the theme archive it takes its placeholder from.
#pragma once

#include "domain/kind_task_args.h"
#include "util/task_event.h"
#include "util/theme_archive.h"

// DomainIB::ThumbnailThreadMain with the placeholder for a photo that does
// not load taken from `theme`; releases args. The photos are loaded on
// worker threads and travel as pictures in the batches, in list order; the
// thumbnails are made when the GUI thread takes a batch.
void MakeThumbnails(KindTaskArgs* args, const ThemeArchive& theme);

// The ThumbnailBatchReady event for photos[first..last] shown in `grid`,
// without pictures: the kind page builds it for thumbnails made earlier.
TaskEvent* NewThumbnailBatchEvent(GsGrid* grid, PhotoList* photos, int first, int last);
