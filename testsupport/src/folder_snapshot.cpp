#include "testsupport/folder_snapshot.h"

#include <gcrypt.h>

#include <cstdio>
#include <filesystem>

#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace testsupport {

namespace {

std::string Sha1Hex(const std::string& bytes) {
  unsigned char digest[20];
  gcry_md_hash_buffer(GCRY_MD_SHA1, digest, bytes.data(), bytes.size());
  std::string hex;
  char pair[3];
  for (unsigned char byte : digest) {
    snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

}  // namespace

FolderSnapshot SnapshotFolder(const std::string& folder) {
  FolderSnapshot snapshot;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    snapshot[name] = entry.is_directory() ? "<dir>" : Sha1Hex(ReadFile(entry.path().string()));
  }
  return snapshot;
}

}  // namespace testsupport
