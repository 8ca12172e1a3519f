#include "domain/export_file_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "testsupport/temp_dir.h"

namespace {

using testsupport::WriteFile;

// The paths of one export's copies: a copy takes the path handed out for
// its name, and names are handed out from the number reached for that
// name, so the folder is not searched from 1 again for every copy.
TEST(CopyPathsTest, GoesOnFromTheNumberReachedForEachName) {
  testsupport::TempDir dir;
  const std::string folder = dir.path() + "out";
  WriteFile(folder + "/IMG.JPG", "there before");
  CopyPaths paths(folder);

  struct Step {
    const char* name;
    const char* handedOut;
    bool copied;
  };
  const Step steps[] = {
      {"IMG.JPG", "IMG (2).JPG", true},
      // A copy that failed leaves its path to the next.
      {"IMG.JPG", "IMG (3).JPG", false},
      {"IMG.JPG", "IMG (3).JPG", true},
      {"Memo.m4a", "Memo.m4a", true},
      {"IMG.JPG", "IMG (4).JPG", true},
      {"Memo.m4a", "Memo (2).m4a", true},
  };
  for (const Step& step : steps) {
    const std::string path = paths.NextUnused(step.name);
    EXPECT_EQ(path, folder + "/" + step.handedOut) << step.name;
    if (!step.copied) continue;
    WriteFile(path, step.name);
    paths.Taken(step.name);
    // What an earlier copy left free again is not looked for.
    unlink((folder + "/IMG.JPG").c_str());
  }
}

// Another writer took the path after it was handed out: the copy found it
// taken, and the next path goes past it.
TEST(CopyPathsTest, APathTakenMeanwhileIsPassed) {
  testsupport::TempDir dir;
  const std::string folder = dir.path() + "out";
  testsupport::MakeDirs(folder);
  CopyPaths paths(folder);
  const std::string first = paths.NextUnused("IMG.JPG");
  EXPECT_EQ(first, folder + "/IMG.JPG");
  WriteFile(first, "another writer");
  paths.Taken("IMG.JPG");
  WriteFile(folder + "/IMG (2).JPG", "another writer again");
  EXPECT_EQ(paths.NextUnused("IMG.JPG"), folder + "/IMG (3).JPG");
}

}  // namespace
