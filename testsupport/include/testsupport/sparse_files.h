// Sparse files: large to look at, a few blocks on disk. They stand for the
// huge files a backup may hold, without filling a disk.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A piece of data at `offset`, `length` bytes of a pattern of its own.
struct DataPiece {
  int64_t offset;
  int64_t length;
};

// Writes a file of `size` bytes holding `pieces` and holes everywhere else.
void WriteSparseFile(const std::string& path, int64_t size, const std::vector<DataPiece>& pieces);
// `head`, then `holeBytes` of hole, then `tail`.
void WriteSparseFile(const std::string& path, const std::string& head, uint64_t holeBytes, const std::string& tail);
// Pieces that fill `size` bytes with data, none of them large, for a file
// without holes that is written without holding it in memory.
std::vector<DataPiece> DataThroughout(int64_t size);
// The bytes of a piece as WriteSparseFile writes them.
std::string PieceBytes(const DataPiece& piece);
// Where the file holds data, as the file system reports it: [start, end)
// ranges in order.
std::vector<std::pair<int64_t, int64_t>> DataRanges(const std::string& path);
// `length` bytes at `offset` of the file.
std::string ReadRange(const std::string& path, int64_t offset, int64_t length);
// What the file takes on disk.
int64_t AllocatedBytes(const std::string& path);
// What an unprivileged writer may still put into the folder's file system.
int64_t FreeBytes(const std::string& folder);

}  // namespace testsupport
