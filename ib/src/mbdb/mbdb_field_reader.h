// Readers of the manifest's length-prefixed fields. Both follow the C
// runtime's end-of-file flag: a field that ends exactly at the last byte
// reads, the next read fails.
#pragma once

#include <cstdio>
#include <string>

// Appends one string field to `out`; false when it runs past the end.
bool ReadString(FILE* file, std::string& out);

// Appends one data field: as text when every byte lies in 0x20..0x7F,
// otherwise as uppercase hex.
bool ReadDataString(FILE* file, std::string& out);
