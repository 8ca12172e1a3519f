#include "own_process.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <thread>

namespace {

size_t ThreadCount() {
  std::error_code error;
  const std::filesystem::directory_iterator tasks("/proc/self/task", error);
  return error ? 0 : static_cast<size_t>(std::distance(tasks, std::filesystem::directory_iterator()));
}

// A task thread that has ended still frees the toolkit's per-thread data on
// its way out; exiting before it is gone would report that data as leaked.
void AwaitThreadsGone(size_t count) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (ThreadCount() > count && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The fresh run's own report is not shown; what it writes to stderr is,
// when the calling test fails.
void RunAndExit(const std::function<void()>& steps) {
  const size_t threadsBefore = ThreadCount();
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
  AwaitThreadsGone(threadsBefore);
  std::exit(failed ? EXIT_FAILURE : EXIT_SUCCESS);
}

}  // namespace

void ExpectInOwnProcess(const std::function<void()>& steps) {
  // A fresh run of the program rather than a fork: the toolkit has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunAndExit(steps), testing::ExitedWithCode(EXIT_SUCCESS), "");
}
