// The thumbnail task with the theme archive it takes its placeholder from.
#pragma once

#include "domain/kind_task_args.h"
#include "util/task_event.h"
#include "util/theme_archive.h"

// DomainIB::ThumbnailThreadMain with the placeholder for a photo that does
// not load taken from `theme`; releases args. The photos are loaded on
// worker threads; thumbnails and events come in list order all the same.
void MakeThumbnails(KindTaskArgs* args, const ThemeArchive& theme);

// The ThumbnailBatchReady event for photos[first..last] shown in `grid`: it
// owns a new KindTaskArgs holding only grid and photos until a handler takes
// it, and carries "first:last". The kind page builds it too, for thumbnails
// made earlier.
TaskEvent* NewThumbnailBatchEvent(GsGrid* grid, PhotoList* photos, int first, int last);
