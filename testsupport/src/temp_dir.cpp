#include "testsupport/temp_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

void RemoveFolder(const std::string& path) {
  std::error_code ignored;
  // Tests may leave folders without permissions; give them back first.
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path, ignored);
}

// The folders of this process not removed yet. A test run in a fresh
// process of its own ends with exit(), before its fixture goes away; its
// folders (whole backups, copies of hundreds of MB) would stay behind on
// every run. A forked child leaves its parent's folders alone.
class LiveFolders {
 public:
  void Add(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.insert(path);
  }
  void Remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    paths_.erase(path);
  }
  ~LiveFolders() {
    if (getpid() != owner_) return;
    for (const std::string& path : paths_) RemoveFolder(path);
  }

 private:
  const pid_t owner_ = getpid();
  std::mutex mutex_;
  std::set<std::string> paths_;
};

LiveFolders& Live() {
  static LiveFolders live;
  return live;
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "quillbox-test-XXXXXX").string();
  if (mkdtemp(&pattern[0]) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
  Live().Add(path_);
}

TempDir::~TempDir() {
  Live().Remove(path_);
  RemoveFolder(path_);
}

void MakeDirs(const std::string& path) { fs::create_directories(path); }

void WriteFile(const std::string& path, const std::string& bytes) {
  const fs::path parent = fs::path(path).parent_path();
  // A bare file name has an empty parent, for which there is no folder to create.
  if (!parent.empty()) fs::create_directories(parent);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that is missing or cannot be opened gives an empty string, the same as an empty file.
// WithChangesOnlyInLog relies on this for a log that does not exist.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace testsupport
