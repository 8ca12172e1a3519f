#include "leak_tracker.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

int32_t g_leakObjectCount = 0;
std::map<uintptr_t, char*> g_leakRecords;

namespace {

// Threads that call into the library at once make and release tracked
// objects at once.
std::mutex g_leakRecordsMutex;

}  // namespace

void TrackObject(const char* file, int line, const char* tag, int isNew, const void* object) {
  const uintptr_t key = reinterpret_cast<uintptr_t>(object);
  if (isNew == 0) {
    const std::lock_guard<std::mutex> lock(g_leakRecordsMutex);
    auto found = g_leakRecords.find(key);
    if (found == g_leakRecords.end()) return;
    free(found->second);
    g_leakRecords.erase(found);
    --g_leakObjectCount;
    return;
  }
  // The whole 64-bit address goes into the text, as a signed number.
  const long long address = static_cast<long long>(static_cast<intptr_t>(key));
  char stackText[256];
  const int length = snprintf(stackText, sizeof stackText, "%s:%d:%s:%d:%lld", file, line, tag, isNew, address);
  if (length < 0) return;
  char* text = static_cast<char*>(calloc(static_cast<size_t>(length) + 1, 1));
  if (text == nullptr) return;
  if (static_cast<size_t>(length) < sizeof stackText)
    memcpy(text, stackText, static_cast<size_t>(length));
  else
    snprintf(text, static_cast<size_t>(length) + 1, "%s:%d:%s:%d:%lld", file, line, tag, isNew, address);
  const std::lock_guard<std::mutex> lock(g_leakRecordsMutex);
  auto inserted = g_leakRecords.emplace(key, text);
  if (!inserted.second) {
    free(inserted.first->second);
    inserted.first->second = text;
  }
  ++g_leakObjectCount;
}

void ReportLeaks() {
  const std::lock_guard<std::mutex> lock(g_leakRecordsMutex);
  printf("leak obj num %ld\n", static_cast<long>(g_leakObjectCount));
  for (const auto& record : g_leakRecords) printf("%s\n", record.second);
}
