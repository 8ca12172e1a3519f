#include "testsupport/bounded_child.h"

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "testsupport/peak_memory.h"

namespace testsupport {

namespace {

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
    const rlim_t mapped = static_cast<rlim_t>(MemoryMiB("VmSize") * 1024 * 1024);
    const rlimit limit{mapped + extraBytes, mapped + extraBytes};
    setrlimit(RLIMIT_AS, &limit);
    const double startMiB = MemoryMiB("VmRSS");
    const std::string output = work();
    WriteAll(ends[1], std::to_string(MemoryMiB("VmHWM") - startMiB) + "\n" + output);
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
  outcome.peakGrowthMiB = std::stod(outcome.output.substr(0, lineEnd));
  outcome.output.erase(0, lineEnd + 1);
  return outcome;
}

}  // namespace testsupport
