#include "own_process.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "util/task_thread.h"

namespace {

// The program's task threads, told by their name from the toolkit's own
// threads, which never end.
size_t TaskThreadCount() {
  size_t count = 0;
  std::error_code error;
  for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream comm(thread.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == TaskThread::kThreadName) ++count;
  }
  return count;
}

// A task thread that has ended still frees the toolkit's per-thread data on
// its way out; exiting before it is gone would report that data as leaked.
// The deadline only ends a run whose steps failed with a task still going.
void AwaitTaskThreadsGone(size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (TaskThreadCount() > count && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The fresh run's own report is not shown; what it writes to stderr is,
// when the calling test fails.
void RunAndExit(const std::function<void()>& steps) {
  const size_t tasksBefore = TaskThreadCount();
  testing::TestPartResultArray results;
  {
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
    steps();
  }
  bool failed = false;
  for (int i = 0; i < results.size(); ++i) {
    const testing::TestPartResult& result = results.GetTestPartResult(i);
    if (!result.failed()) continue;
    failed = true;
    fprintf(stderr, "%s:%d: %s\n", result.file_name(), result.line_number(), result.message());
  }
  AwaitTaskThreadsGone(tasksBefore);
  std::exit(failed ? EXIT_FAILURE : EXIT_SUCCESS);
}

}  // namespace

void ExpectInOwnProcess(const std::function<void()>& steps) {
  // A fresh run of the program rather than a fork: the toolkit has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunAndExit(steps), testing::ExitedWithCode(EXIT_SUCCESS), "");
}
