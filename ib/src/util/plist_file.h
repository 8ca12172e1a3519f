// Reads a whole binary or XML property-list file.
#pragma once

#include <string>

#include "owned_handles.h"

// False when the file is missing, empty or cannot be read. Otherwise true,
// with *root the parsed tree or null when the bytes
// are not a property list or are a binary one that libplist cannot parse
// safely (nested too deep, or expanding to more nodes than it has bytes).
bool ReadPlistFile(const std::string& path, OwnedPlist* root);
