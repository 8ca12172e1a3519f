// Reads a whole binary or XML property-list file.
#pragma once

#include <string>

#include "owned_handles.h"

// False when the file is missing, empty, larger than any phone writes or
// cannot be read. Otherwise true, with *root the parsed tree or null when
// the bytes are not a property list or are one that libplist cannot parse
// safely (nested too deep, an XML one whose tree would pass 64 MB or whose
// entities would take minutes to decode, or a binary one whose shared
// objects would expand to a tree out of all proportion to the file). A
// lone surrogate of a binary list's UTF-16 string reads as U+FFFD.
bool ReadPlistFile(const std::string& path, OwnedPlist* root);
