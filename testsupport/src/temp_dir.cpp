/*
 * Gives tests a folder of their own that vanishes with its TempDir object, along with helpers to
 * make folders and to write and read whole files as byte strings. Writing creates missing parent
 * folders and throws on a failed write, whereas reading does not report errors.
 */
#include "testsupport/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "quillbox-test-XXXXXX").string();
  // Replaces the X characters in place, so afterwards the pattern is the name of the new folder.
  if (mkdtemp(&pattern[0]) == nullptr) throw std::runtime_error("mkdtemp failed");
  // The slash at the end lets callers append a file name directly.
  path_ = pattern + "/";
}

TempDir::~TempDir() {
  // The calls below report errors here instead of throwing, as an exception must not leave a
  // destructor.
  std::error_code ignored;
  // Tests may leave folders without permissions; give them back first.
  for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored))
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  // The iterator visits what lies inside the folder but not the folder itself.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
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
