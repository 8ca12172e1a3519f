// What the library's benchmarks share.
#pragma once

#include "testsupport/peak_memory.h"

// The row callback of a floor: the statement runs, nothing is kept.
inline int IgnoreRow(void*, int, char**, char**) { return 0; }

// The heap allocator of this program, for the benchmarks' labels.
inline const char* OwnAllocator() {
#ifdef QUILLBOX_SYSTEM_MALLOC_TWIN
  return "system malloc";
#else
  return QUILLBOX_ALLOCATOR;
#endif
}

// The process's largest resident set since it started its program. Not
// getrusage's figure: a child started by posix_spawn counts there the peak
// of the parent whose memory it shared until its exec.
inline double PeakRssMiB() { return testsupport::MemoryMiB("VmHWM"); }
