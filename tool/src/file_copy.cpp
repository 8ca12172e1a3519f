#include "file_copy.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

// Small enough that a stop is answered at once, large enough that the
// kernel copies at full speed.
constexpr off_t kBlock = off_t{4} << 20;

// Calls visit(start, end) for every piece of data in the first `size`
// bytes of `fd`, in order; false as soon as a visit says false. Where the
// file system cannot tell holes, the rest counts as data.
template <class Visit>
bool ForEachDataPiece(int fd, off_t size, Visit visit) {
  off_t offset = 0;
  while (offset < size) {
    off_t start = lseek(fd, offset, SEEK_DATA);
    off_t end = size;
    if (start < 0) {
      // Nothing but a hole is left, or the file ended sooner.
      if (errno == ENXIO) return true;
      start = offset;
    } else {
      if (start >= size) return true;
      const off_t hole = lseek(fd, start, SEEK_HOLE);
      if (hole > start) end = std::min(hole, size);
    }
    if (!visit(start, end)) return false;
    offset = end;
  }
  return true;
}

// The bytes of data in the first `size` bytes of `fd`, and in how many
// pieces they lie.
struct DataAmount {
  int64_t bytes = 0;
  int64_t pieces = 0;
};

DataAmount DataIn(int fd, off_t size) {
  DataAmount amount;
  ForEachDataPiece(fd, size, [&amount](off_t start, off_t end) {
    amount.bytes += end - start;
    ++amount.pieces;
    return true;
  });
  return amount;
}

bool FitsInFreeSpace(int destination, const DataAmount& data) {
  struct statvfs room;
  if (fstatvfs(destination, &room) != 0) return true;
  const uint64_t blockSize = room.f_frsize != 0 ? room.f_frsize : room.f_bsize;
  // Each piece may take one block more than its bytes.
  const uint64_t needed = static_cast<uint64_t>(data.bytes) + static_cast<uint64_t>(data.pieces) * blockSize;
  return needed <= static_cast<uint64_t>(room.f_bavail) * blockSize;
}

class DataCopier {
 public:
  DataCopier(int sourceFile, int destinationFile, WBCopyWatcher copyWatcher, void* watcherContext, int64_t totalBytes)
      : source(sourceFile),
        destination(destinationFile),
        watcher(copyWatcher),
        context(watcherContext),
        total(totalBytes) {}

  // False with errno set when the copy failed or was stopped.
  bool Copy(off_t start, off_t end) {
    off_t offset = start;
    while (offset < end) {
      if (!GoOn()) return false;
      const ssize_t copied = CopyBlock(offset, static_cast<size_t>(std::min(end - offset, kBlock)));
      if (copied < 0) return false;
      // The source ended sooner.
      if (copied == 0) return true;
      offset += copied;
      done += copied;
    }
    return true;
  }

  bool GoOn() {
    if (watcher == nullptr || watcher(context, done, total) == 0) return true;
    errno = ECANCELED;
    return false;
  }

 private:
  // Copies up to `count` bytes at `offset`, in the kernel where it can: the
  // bytes copied, 0 at the end of the source, -1 on a failure.
  ssize_t CopyBlock(off_t offset, size_t count) {
    while (inKernel) {
      off_t in = offset;
      off_t out = offset;
      const ssize_t copied = copy_file_range(source, &in, destination, &out, count, 0);
      if (copied >= 0) return copied;
      if (errno == EINTR) continue;
      // A pair of files the kernel cannot copy between: the plain copy
      // takes over.
      inKernel = false;
    }
    if (!buffer) buffer.reset(new char[kBlock]);
    ssize_t read;
    do read = pread(source, buffer.get(), count, offset);
    while (read < 0 && errno == EINTR);
    if (read <= 0) return read;
    for (ssize_t written = 0; written < read;) {
      const ssize_t step = pwrite(destination, buffer.get() + written, static_cast<size_t>(read - written),
                                  offset + written);
      if (step < 0 && errno == EINTR) continue;
      if (step <= 0) {
        if (step == 0) errno = EIO;
        return -1;
      }
      written += step;
    }
    return read;
  }

  const int source;
  const int destination;
  const WBCopyWatcher watcher;
  void* const context;
  const int64_t total;
  int64_t done = 0;
  bool inKernel = true;
  std::unique_ptr<char[]> buffer;
};

}  // namespace

bool CopyFileData(int source, int destination, off_t size, WBCopyWatcher watcher, void* context) {
  const DataAmount data = DataIn(source, size);
  if (!FitsInFreeSpace(destination, data)) {
    errno = ENOSPC;
    return false;
  }
  DataCopier copier(source, destination, watcher, context, data.bytes);
  if (!ForEachDataPiece(source, size, [&copier](off_t start, off_t end) { return copier.Copy(start, end); }) ||
      !copier.GoOn())
    return false;
  // The holes at the end, up to where the source ends now.
  struct stat now;
  const off_t end = fstat(source, &now) == 0 ? std::min(size, now.st_size) : size;
  return ftruncate(destination, end) == 0;
}
