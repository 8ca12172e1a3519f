// Allocation wrappers that take the caller's source location; they behave
// like the C functions they wrap.
#pragma once

#include <cstddef>

void* DebugMalloc(const char* file, int line, size_t size);
void* DebugCalloc(const char* file, int line, size_t count, size_t size);
void DebugFree(const char* file, int line, void* pointer);
char* DebugStrdup(const char* file, int line, const char* text);
