#include "kind/known_files.h"

namespace known_files {

const std::vector<std::string>& IndexedPaths() {
  static const std::vector<std::string> paths = [] {
    const char* const databases[] = {kCallHistory, kAddressBook, kSms,      kNotes,
                                     kPhotos,      kRecordings,  kCalendar, kSafariBookmarks};
    std::vector<std::string> all{kSafariHistory};
    for (const char* database : databases) {
      all.emplace_back(database);
      all.push_back(database + std::string(kLogSuffix));
    }
    return all;
  }();
  return paths;
}

}  // namespace known_files
