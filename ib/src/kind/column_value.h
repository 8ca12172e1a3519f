// How the kinds read the texts a query row hands them (a NULL column is a
// null text).
#pragma once

#include <cstdint>
#include <string>

// The leading integer as atoi reads it; NULL is 0.
int ColumnInt(const char* text);

// The same read 64 bits wide, so seconds past 2038 (or 2069 for times
// counted from 2001) keep their year; every kind reads its dates with it.
int64_t ColumnSeconds(const char* text);

// A copy of a text the helpers allocated, which is released; empty for null.
std::string AdoptText(char* text);
