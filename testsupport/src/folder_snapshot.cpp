#include "testsupport/folder_snapshot.h"

#include <filesystem>

#include "testsupport/sha1_hex.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace testsupport {

FolderSnapshot SnapshotFolder(const std::string& folder) {
  FolderSnapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    snapshot[name] = entry.is_directory() ? "<dir>" : Sha1Hex(ReadFile(entry.path().string()));
  }
  return snapshot;
}

}  // namespace testsupport
