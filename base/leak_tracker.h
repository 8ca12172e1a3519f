// Bookkeeping of the objects made with wbNEW, one state per deliverable.
// TrackObject and ReportLeaks may run on several threads at once; the two
// globals are read directly only while no other thread tracks objects.
#pragma once

#include <cstdint>
#include <map>

extern int32_t g_leakObjectCount;
extern std::map<uintptr_t, char*> g_leakRecords;

// isNew non-zero records a creation, 0 a release.
void TrackObject(const char* file, int line, const char* tag, int isNew, const void* object);

// Helpers that nothing in the system calls.
// Prints the count and every live record to the standard output.
void ReportLeaks();
