#include "testsupport/sparse_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

namespace {

void WriteAt(int fd, uint64_t offset, const std::string& bytes, const std::string& path) {
  if (pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteSparseFile(const std::string& path, const std::string& head, uint64_t holeBytes, const std::string& tail) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  const uint64_t tailOffset = head.size() + holeBytes;
  if (ftruncate(fd, static_cast<off_t>(tailOffset + tail.size())) != 0)
    throw std::runtime_error("cannot size " + path);
  WriteAt(fd, 0, head, path);
  WriteAt(fd, tailOffset, tail, path);
  close(fd);
}

uint64_t StoredBytes(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) throw std::runtime_error("cannot stat " + path);
  return static_cast<uint64_t>(info.st_blocks) * 512;
}

}  // namespace testsupport
