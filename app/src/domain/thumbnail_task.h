// The thumbnail task with the theme archive it takes its placeholder from.
#pragma once

#include "domain/kind_task_args.h"
#include "util/theme_archive.h"

// DomainIB::ThumbnailThreadMain with the placeholder for a photo that does
// not load taken from `theme`; releases args. The photos are loaded on
// worker threads; thumbnails and events come in list order all the same.
void MakeThumbnails(KindTaskArgs* args, const ThemeArchive& theme);
