#include "domain/output_file.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "wb_tool.h"

namespace {

constexpr size_t kKernelChunk = size_t{1} << 30;
constexpr size_t kBlock = size_t{1} << 20;

// A hidden name beside `path` that no other writer of this process picks.
std::string TemporaryPathBeside(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const size_t lastSlash = path.rfind('/');
  const size_t nameAt = lastSlash == std::string::npos ? 0 : lastSlash + 1;
  return path.substr(0, nameAt) + "." + path.substr(nameAt) + "." + std::to_string(getpid()) + "-" +
         std::to_string(counter++) + ".part";
}

bool WriteAll(int destination, const char* bytes, size_t count) {
  while (count > 0) {
    const ssize_t written = write(destination, bytes, count);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    count -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

bool ReplaceFileWith(const char* path, const std::function<bool(FILE*)>& write) {
  std::string temporary;
  FILE* file = nullptr;
  for (int attempt = 0; attempt < 100 && file == nullptr; ++attempt) {
    temporary = TemporaryPathBeside(path);
    file = WBfopen(temporary.c_str(), "wx");
    if (file == nullptr && errno != EEXIST) return false;
  }
  if (file == nullptr) return false;
  bool written = write(file);
  written = fclose(file) == 0 && written;
  if (written && rename(temporary.c_str(), path) == 0) return true;
  remove(temporary.c_str());
  return false;
}

bool CopyFileData(int source, int destination) {
  for (;;) {
    const ssize_t copied = copy_file_range(source, nullptr, destination, nullptr, kKernelChunk, 0);
    if (copied > 0) continue;
    if (copied < 0 && errno == EINTR) continue;
    // End of file, or a pair of files the kernel cannot copy between: the
    // plain loop goes on from the offsets reached. It also catches files
    // whose reported size is 0 although they have content.
    break;
  }
  const std::unique_ptr<char[]> buffer(new char[kBlock]);
  for (;;) {
    const ssize_t read = ::read(source, buffer.get(), kBlock);
    if (read == 0) return true;
    if (read < 0 && errno == EINTR) continue;
    if (read < 0 || !WriteAll(destination, buffer.get(), static_cast<size_t>(read))) return false;
  }
}
