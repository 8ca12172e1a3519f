// Runs a piece of work in a new process of the benchmark's own program (or
// of its twin linked with another allocator), so that it meets a fresh heap
// as it does when the program starts: in a long benchmark process every
// run would inherit the freed blocks of the runs before it.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

// The program file of this process.
inline std::string OwnProgram() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// What `program arguments...` printed on its standard output; empty when it
// could not start or did not end with status 0.
inline std::string OutputOf(const std::string& program, const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child;
  const bool started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string output;
  char buffer[512];
  ssize_t read;
  while (started && (read = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(read));
  close(pipeEnds[0]);
  int status = 0;
  if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::string();
  return output;
}

// The child's side: runs `work`, which returns how many items it made,
// prints the nanoseconds it took and that number, and ends the process at
// once: what the work made is left to the exit, as a program leaves it.
template <class Work>
[[noreturn]] void ReportTimeAndExit(Work work) {
  const auto start = std::chrono::steady_clock::now();
  const size_t items = work();
  const auto nanoseconds =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
  printf("%lld %zu\n", static_cast<long long>(nanoseconds), items);
  fflush(stdout);
  _exit(0);
}

// The parent's side: the seconds the work of `program arguments...` took
// in its fresh process; negative when it failed or made another number of
// items than `items`.
inline double SecondsInFreshProcess(const std::string& program, const std::vector<std::string>& arguments,
                                    size_t items) {
  long long nanoseconds = -1;
  size_t made = 0;
  if (sscanf(OutputOf(program, arguments).c_str(), "%lld %zu", &nanoseconds, &made) != 2 || made != items)
    return -1;
  return static_cast<double>(nanoseconds) * 1e-9;
}
