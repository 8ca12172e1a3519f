/*
 * Makes files whose data and holes lie where a caller asks, and measures what a file occupies.
 * Both writers empty the file first and set its length with ftruncate, so a stretch no write
 * touches can stay a hole. PieceBytes derives its content from the piece alone, so the expected
 * bytes can be rebuilt later and compared with what ReadRange returns.
 */
#include "testsupport/sparse_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace testsupport {

namespace {

// Closes the descriptor on a throw as well. Copying is deleted because two owners would close the
// same number twice.
class OpenFile {
 public:
  OpenFile(const std::string& path, int flags) : fd(open(path.c_str(), flags | O_CLOEXEC, 0644)) {
    // A throwing constructor skips the destructor, so close never gets a negative descriptor.
    if (fd < 0) throw std::runtime_error("cannot open " + path);
  }
  ~OpenFile() { close(fd); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int get() const { return fd; }

 private:
  int fd;
};

void WriteAt(const OpenFile& fd, int64_t offset, const std::string& bytes, const std::string& path) {
  // A short write counts as a failure too.
  if (pwrite(fd.get(), bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot write " + path);
}

}  // namespace

// 20 MiB gives pieces of 8, 8 and 4 MiB; a size of 0 gives none.
std::vector<DataPiece> DataThroughout(int64_t size) {
  constexpr int64_t kPiece = int64_t{8} << 20;
  std::vector<DataPiece> pieces;
  for (int64_t offset = 0; offset < size; offset += kPiece) pieces.push_back({offset, std::min(kPiece, size - offset)});
  return pieces;
}

std::string PieceBytes(const DataPiece& piece) {
  std::string bytes(static_cast<size_t>(piece.length), '\0');
  // From offset 0 this runs a, h, o, v, c. No byte is zero, so a hole in place of data shows. The
  // pattern restarts with each piece: compare with the same piece boundaries that were written.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + (piece.offset + i * 7) % 26);
  return bytes;
}

void WriteSparseFile(const std::string& path, int64_t size, const std::vector<DataPiece>& pieces) {
  const OpenFile fd(path, O_WRONLY | O_CREAT | O_TRUNC);
  for (const DataPiece& piece : pieces) WriteAt(fd, piece.offset, PieceBytes(piece), path);
  // Extends the file over a hole at the end, or cuts off data beyond `size`.
  if (ftruncate(fd.get(), size) != 0) throw std::runtime_error("cannot size " + path);
}

void WriteSparseFile(const std::string& path, const std::string& head, uint64_t holeBytes, const std::string& tail) {
  const OpenFile fd(path, O_WRONLY | O_CREAT | O_TRUNC);
  const int64_t tailOffset = static_cast<int64_t>(head.size() + holeBytes);
  // Sized before the writes: with an empty tail nothing else would extend the file over the hole.
  if (ftruncate(fd.get(), tailOffset + static_cast<int64_t>(tail.size())) != 0)
    throw std::runtime_error("cannot size " + path);
  WriteAt(fd, 0, head, path);
  WriteAt(fd, tailOffset, tail, path);
}

std::vector<std::pair<int64_t, int64_t>> DataRanges(const std::string& path) {
  const OpenFile fd(path, O_RDONLY);
  std::vector<std::pair<int64_t, int64_t>> ranges;
  for (off_t offset = 0;;) {
    const off_t start = lseek(fd.get(), offset, SEEK_DATA);
    if (start < 0) break;
    const off_t end = lseek(fd.get(), start, SEEK_HOLE);
    ranges.emplace_back(start, end);
    // The end of the file counts as a hole, so the last range stops there and the next SEEK_DATA
    // fails, which ends the loop.
    offset = end;
  }
  return ranges;
}

std::string ReadRange(const std::string& path, int64_t offset, int64_t length) {
  const OpenFile fd(path, O_RDONLY);
  std::string bytes(static_cast<size_t>(length), '\0');
  const ssize_t read = pread(fd.get(), bytes.data(), bytes.size(), offset);
  // A failed read and one past the end both give an empty string.
  bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
  return bytes;
}

int64_t AllocatedBytes(const std::string& path) {
  struct stat info;
  // st_blocks counts units of 512 bytes whatever the file system's block size.
  return stat(path.c_str(), &info) == 0 ? static_cast<int64_t>(info.st_blocks) * 512 : 0;
}

int64_t FreeBytes(const std::string& folder) {
  struct statvfs room;
  if (statvfs(folder.c_str(), &room) != 0) throw std::runtime_error("cannot measure " + folder);
  return static_cast<int64_t>(room.f_bavail) * static_cast<int64_t>(room.f_frsize);
}

}  // namespace testsupport
