#include "kind/column_value.h"

#include <cstdlib>

#include "debug_alloc.h"
#include "util/utils.h"

int ColumnInt(const char* text) { return text != nullptr ? atoi(text) : 0; }

int64_t ColumnSeconds(const char* text) { return text != nullptr ? strtoll(text, nullptr, 10) : 0; }

std::string AdoptText(char* text) {
  std::string copy = MakeString(text);
  DebugFree(__FILE__, __LINE__, text);
  return copy;
}
