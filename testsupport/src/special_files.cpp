#include "testsupport/special_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

const char* NameOf(SpecialFile kind) {
  switch (kind) {
    case SpecialFile::kFifo: return "fifo";
    case SpecialFile::kLinkToDevZero: return "link-to-dev-zero";
    case SpecialFile::kFolder: return "folder";
  }
  return "?";
}

void SpecialFileMaker::Make(SpecialFile kind, const std::string& path) {
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent);
  fs::remove_all(path);
  switch (kind) {
    case SpecialFile::kFifo:
      if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make FIFO " + path);
      fifos.push_back(path);
      break;
    case SpecialFile::kLinkToDevZero: fs::create_symlink("/dev/zero", path); break;
    case SpecialFile::kFolder: fs::create_directory(path); break;
  }
}

void SpecialFileMaker::ReleaseWaitingOpens() const {
  for (const std::string& fifo : fifos) {
    // The write end opens only while a reader waits, and closing it at once
    // gives the reader the end of the file; the read end lets a writer go.
    for (const int flags : {O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK}) {
      const int fd = open(fifo.c_str(), flags);
      if (fd >= 0) close(fd);
    }
  }
}

}  // namespace testsupport
