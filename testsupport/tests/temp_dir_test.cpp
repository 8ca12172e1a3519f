// The test support's folders go away with the process that made them, even
// when it ends with exit() before their owners are destroyed, and a forked
// child's exit leaves its parent's folders alone.
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

TEST(TempDirTest, AFolderLeftAliveAtExitIsRemovedAndAForkedChildKeepsItsParentsFolder) {
  testsupport::TempDir parent;
  // The fresh process runs this test again from its start: it finds where
  // to leave its note in the environment that the first run set.
  setenv("TEMP_DIR_TEST_NOTE", (parent.path() + "made").c_str(), 0);
  const std::string note = getenv("TEMP_DIR_TEST_NOTE");

  // A fresh process, as the tests that run in one of their own use.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // Kept where a sanitizer build's leak check finds it.
        static auto* leaked = new testsupport::TempDir;
        testsupport::WriteFile(leaked->path() + "backup/file", "bytes");
        testsupport::WriteFile(note, leaked->path());
        std::exit(EXIT_SUCCESS);
      },
      // That leak check may end it with a code of its own: what the suite
      // set up is never taken down in a run that ends this way.
      [](int status) { return WIFEXITED(status); }, "");
  const std::string made = testsupport::ReadFile(note);
  ASSERT_FALSE(made.empty());
  EXPECT_FALSE(std::filesystem::exists(made)) << made;

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) std::exit(EXIT_SUCCESS);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(std::filesystem::exists(note));
  unsetenv("TEMP_DIR_TEST_NOTE");
}

}  // namespace
