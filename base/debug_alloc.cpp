/*
 * Passes each request to the C library and ignores the location, so these blocks and plain
 * malloc's are interchangeable.
 */
#include "debug_alloc.h"

#include <cstdlib>
#include <cstring>

void* DebugMalloc(const char*, int, size_t size) { return malloc(size); }

void* DebugCalloc(const char*, int, size_t count, size_t size) { return calloc(count, size); }

void DebugFree(const char*, int, void* pointer) {
  if (pointer != nullptr) free(pointer);
}

char* DebugStrdup(const char*, int, const char* text) { return strdup(text); }
