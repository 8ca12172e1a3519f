#include "domain/output_file.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "owned_handles.h"
#include "wb_tool.h"

namespace {

// A hidden name beside `path` that no other writer of this process picks.
std::string TemporaryPathBeside(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const size_t lastSlash = path.rfind('/');
  const size_t nameAt = lastSlash == std::string::npos ? 0 : lastSlash + 1;
  return path.substr(0, nameAt) + "." + path.substr(nameAt) + "." + std::to_string(getpid()) + "-" +
         std::to_string(counter++) + ".part";
}

}  // namespace

bool ReplaceFileWith(const char* path, const std::function<bool(FILE*)>& write) {
  std::string temporary;
  OwnedFile file;
  for (int attempt = 0; attempt < 100 && file == nullptr; ++attempt) {
    temporary = TemporaryPathBeside(path);
    file.reset(WBfopen(temporary.c_str(), "wx"));
    if (file == nullptr && errno != EEXIST) return false;
  }
  if (file == nullptr) return false;
  bool written = write(file.get());
  // Closed by hand: a close that fails leaves the file incomplete.
  written = fclose(file.release()) == 0 && written;
  if (written && rename(temporary.c_str(), path) == 0) return true;
  remove(temporary.c_str());
  return false;
}
