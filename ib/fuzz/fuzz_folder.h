// The private folder where a fuzzer puts the files it feeds to the library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Made on first use (in memory where the machine offers it) and removed
// with everything in it when the process ends; ends in "/".
const std::string& FuzzFolder();

// Writes exactly `size` bytes to `path`, making missing parent folders.
void WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size);
