#include "own_process.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The fresh run's own report is not shown; what it writes to stderr is,
// when the calling test fails.
void RunAndExit(const std::function<void()>& steps) {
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
  std::exit(failed ? EXIT_FAILURE : EXIT_SUCCESS);
}

}  // namespace

void ExpectInOwnProcess(const std::function<void()>& steps) {
  // A fresh run of the program rather than a fork: the toolkit has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunAndExit(steps), testing::ExitedWithCode(EXIT_SUCCESS), "");
}
