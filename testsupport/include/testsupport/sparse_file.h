// Writes files whose apparent size is far beyond the blocks they hold: the
// gap between two pieces is a hole that reads as zeros and takes no disk.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// `head`, then `holeBytes` of hole, then `tail`.
void WriteSparseFile(const std::string& path, const std::string& head, uint64_t holeBytes, const std::string& tail);

// The bytes the file's blocks take on disk.
uint64_t StoredBytes(const std::string& path);

}  // namespace testsupport
