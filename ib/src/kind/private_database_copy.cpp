#include "kind/private_database_copy.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "wb_tool.h"

namespace fs = std::filesystem;

namespace {

// A new folder that only this process's user can enter; empty when none
// can be made.
std::string MakePrivateFolder() {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error) return std::string();
  std::string pattern = (temporary / "quillbox-db-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) return std::string();
  return name.data();
}

}  // namespace

PrivateDatabaseCopy::PrivateDatabaseCopy(const BackupDatabase& database) : folder(MakePrivateFolder()) {
  if (folder.empty()) return;
  const std::string copy = folder + "/database";
  if (WBCopyFile(database.path.c_str(), copy.c_str()) == 0 &&
      WBCopyFile(database.logPath.c_str(), (copy + "-wal").c_str()) == 0)
    databasePath = copy;
}

PrivateDatabaseCopy::~PrivateDatabaseCopy() {
  if (folder.empty()) return;
  // With the "-shm" index SQLite made beside the copy.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}
