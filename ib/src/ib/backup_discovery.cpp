#include "ib/backup_discovery.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "kind/answer_budget.h"
#include "util/plist_file.h"
#include "util/utils.h"

namespace {

// An unset variable and one set to the empty text give the same result, so a caller needs one
// empty() test to move on to its next fallback.
std::string NonEmptyEnvironment(const char* name) {
  const char* value = getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string HomeFolder() {
  std::string home = NonEmptyEnvironment("HOME");
  if (!home.empty()) return home;
  // getpwuid returns storage that a later call may overwrite, so the folder is copied into a
  // string at once.
  const struct passwd* user = getpwuid(getuid());
  return user != nullptr && user->pw_dir != nullptr ? std::string(user->pw_dir) : std::string();
}

std::string RoamingAppDataFolder() {
  std::string folder = NonEmptyEnvironment("APPDATA");
  if (folder.empty()) folder = NonEmptyEnvironment("XDG_DATA_HOME");
  if (folder.empty()) {
    const std::string home = HomeFolder();
    if (!home.empty()) folder = home + "/.local/share";
  }
  return folder;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A heap copy of the key's string; null when it is missing, no string or
// more than is left of the budget.
char* StringValueOf(plist_t root, const char* key, AnswerBudget& budget) {
  const std::optional<std::string> text = PlistStringText(plist_dict_get_item(root, key));
  return text && budget.Take(AnswerBudget::ValueBytes(text->size())) ? strdup(text->c_str()) : nullptr;
}

// The date's local time; the empty text when the value is no instant the
// 64-bit seconds can hold.
char* FormatBackupDate(double macSeconds) {
  // floor rounds down on both sides of zero: 10.7 becomes 10 and -0.5 becomes -1.
  const double unixSeconds = std::floor(macSeconds) + static_cast<double>(kMacEpochInUnixSeconds);
  // The range of int64_t, whose upper end a double cannot hold exactly.
  const double kLimit = 9223372036854775808.0;
  // This test has to precede the cast, because converting a NaN or an out-of-range double to
  // int64_t is undefined. The single zero byte from calloc is an empty text that is freed like the
  // other results.
  if (!std::isfinite(unixSeconds) || unixSeconds < -kLimit || unixSeconds >= kLimit)
    return static_cast<char*>(calloc(1, 1));
  return FormatUnixTime(static_cast<int64_t>(unixSeconds));
}

}  // namespace

std::string GetBackupRootPath() {
  std::string folder = RoamingAppDataFolder();
  if (folder.empty()) return std::string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // The loop above keeps at least one character, so a lone "/" is cleared here to avoid a path
  // starting with "//". "/home/a//" gives "/home/a/Apple Computer/MobileSync/Backup/".
  if (folder == "/") folder.clear();
  return folder + "/Apple Computer/MobileSync/Backup/";
}

std::optional<std::vector<std::string>> ListBackupFolders(const std::string& root) {
  DIR* directory = opendir(root.c_str());
  if (directory == nullptr) return std::nullopt;
  std::vector<std::string> names;
  while (const struct dirent* entry = readdir(directory)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // The name is joined without a separator, so `root` must end in "/".
    if (IsFolder(root + name)) names.push_back(name);
  }
  closedir(directory);
  // readdir promises no order; sorting makes the resulting list the same from run to run.
  std::sort(names.begin(), names.end());
  return names;
}

bool ReadDeviceInfo(IBInfo* node) {
  OwnedPlist tree;
  if (!ReadPlistFile(std::string(node->path) + "Info.plist", &tree)) return false;
  const plist_t root = tree.get();

  // A missing date, or one that is not a date, reads as second 0 since 1970.
  std::optional<double> lastBackup;
  if (root != nullptr && plist_get_node_type(root) == PLIST_DICT) {
    // A file of 60 MB may name the phone with all of it, and the list page
    // holds each text four times over.
    AnswerBudget texts = AnswerBudget::Floor();
    node->deviceName = StringValueOf(root, "Device Name", texts);
    node->serialNumber = StringValueOf(root, "Serial Number", texts);
    lastBackup = PlistDateSeconds(plist_dict_get_item(root, "Last Backup Date"));
  }
  node->lastBackupDate = lastBackup ? FormatBackupDate(*lastBackup) : FormatUnixTime(0);
  return true;
}
