#include "testsupport/bounded_child.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace testsupport {

namespace {

// The address space this process has mapped.
uint64_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

void WriteAll(int fd, const std::string& text) {
  for (size_t written = 0; written < text.size();) {
    const ssize_t done = write(fd, text.data() + written, text.size() - written);
    if (done <= 0) return;
    written += static_cast<size_t>(done);
  }
}

}  // namespace

ChildOutcome RunInBoundedChild(uint64_t extraBytes, const std::function<std::string()>& work) {
  ChildOutcome outcome;
  int ends[2];
  if (pipe(ends) != 0) return outcome;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const rlimit limit{MappedBytes() + extraBytes, MappedBytes() + extraBytes};
    setrlimit(RLIMIT_AS, &limit);
    WriteAll(ends[1], work());
    close(ends[1]);
    _exit(0);
  }
  close(ends[1]);
  char buffer[4096];
  ssize_t read;
  while (child > 0 && (read = ::read(ends[0], buffer, sizeof buffer)) > 0)
    outcome.output.append(buffer, static_cast<size_t>(read));
  close(ends[0]);
  int status = 0;
  struct rusage usage {};
  if (child > 0 && wait4(child, &status, 0, &usage) == child) {
    outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
  }
  return outcome;
}

}  // namespace testsupport
