/*
 * Creates the output folder on construction and lists its entries sorted, since readdir promises
 * no order; a folder that cannot be opened gives an empty list.
 */
#include "export_test_support.h"

#include <dirent.h>

#include <algorithm>

ExportTest::ExportTest() { testsupport::MakeDirs(Output()); }

std::vector<std::string> ExportTest::OutputNames() const {
  std::vector<std::string> names;
  DIR* folder = opendir(Output().c_str());
  if (folder == nullptr) return names;
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(folder);
  std::sort(names.begin(), names.end());
  return names;
}
