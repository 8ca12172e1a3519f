// What the library's benchmarks share.
#pragma once

#include <sys/resource.h>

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

// The process's largest resident set so far.
inline double PeakRssMiB() {
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}
