// The names and contents of every entry under a folder, to prove that
// reading a backup changed nothing in it.
#pragma once

#include <map>
#include <string>

namespace testsupport {

// Relative path -> SHA-1 of the content ("<dir>" for folders, the target
// of a link, "<special>" for a FIFO or a device).
using FolderSnapshot = std::map<std::string, std::string>;

FolderSnapshot SnapshotFolder(const std::string& folder);

}  // namespace testsupport
