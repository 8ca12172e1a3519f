// The data of one open regular file copied into another, holes kept, and
// only when it fits in the free space of the destination's file system.
#pragma once

#include <stdint.h>
#include <sys/types.h>

#include "wb_tool.h"

// Copies the first `size` bytes of `source` into the empty `destination`:
// only the pieces that hold data, so the copy keeps the holes of a sparse
// file, and in blocks of a few MiB, asking `watcher` (when not null)
// between them. A source that ends sooner is copied as far as it goes.
// False with errno set: ENOSPC when the data does not fit in the free
// space of the destination's file system (nothing is written then),
// ECANCELED when the watcher stopped the copy.
bool CopyFileData(int source, int destination, off_t size, WBCopyWatcher watcher, void* context);
