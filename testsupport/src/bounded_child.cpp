#include "testsupport/bounded_child.h"

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace testsupport {

namespace {

// The address space this process has mapped.
uint64_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// "VmRSS" (now) or "VmHWM" (the peak) of /proc/self/status, in KiB.
uint64_t ResidentKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, field.size() + 1, field + ":") == 0) return std::stoull(line.substr(field.size() + 1));
  }
  return 0;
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
    const uint64_t startKiB = ResidentKiB("VmRSS");
    const std::string output = work();
    WriteAll(ends[1], std::to_string(ResidentKiB("VmHWM") - startKiB) + "\n" + output);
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
  outcome.finished = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  const size_t lineEnd = outcome.output.find('\n');
  if (!outcome.finished || lineEnd == std::string::npos) return ChildOutcome();
  outcome.peakGrowthMiB = std::stod(outcome.output.substr(0, lineEnd)) / 1024.0;
  outcome.output.erase(0, lineEnd + 1);
  return outcome;
}

}  // namespace testsupport
