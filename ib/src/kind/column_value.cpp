/*
 * Converts the column texts of a row, with null read as 0 or as empty text.
 */
#include "kind/column_value.h"

#include <cstdlib>

#include "owned_handles.h"
#include "util/utils.h"

int ColumnInt(const char* text) { return text != nullptr ? atoi(text) : 0; }

int64_t ColumnSeconds(const char* text) { return text != nullptr ? strtoll(text, nullptr, 10) : 0; }

// The temporary OwnedText lives until the full expression ends, so the text is copied before it is
// released.
std::string AdoptText(char* text) { return MakeString(OwnedText(text).get()); }
