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
    // A link is not followed, and only regular files are read: a FIFO or
    // a link to a device would never end.
    if (entry.is_symlink())
      snapshot[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
    else if (entry.is_directory())
      snapshot[name] = "<dir>";
    else if (entry.is_regular_file())
      snapshot[name] = Sha1Hex(ReadFile(entry.path().string()));
    else
      snapshot[name] = "<special>";
  }
  return snapshot;
}

}  // namespace testsupport
