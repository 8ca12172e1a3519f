// Builds Safari's "Bookmarks.db" and "History.plist" in the shape a real
// phone stores them, from plain rows.
#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/backup_writer.h"
#include "testsupport/sql_text.h"

namespace testsupport {

// Both stored under domains::kHome.
inline const char* const kBookmarksPath = "Library/Safari/Bookmarks.db";
inline const char* const kHistoryPlistPath = "Library/Safari/History.plist";

struct SafariBookmark {
  SqlText title;
  SqlText url;
};

// The SQL that creates the database and inserts the rows in order (ids 1,
// 2, ... under the root folder 0, which has no row of its own).
std::string SafariBookmarksScript(const std::vector<SafariBookmark>& bookmarks);

// The database file's bytes, for BackupWriter::AddFile.
std::string SafariBookmarksBytes(const std::vector<SafariBookmark>& bookmarks);

struct SafariHistoryEntry {
  std::string url;
  // nullopt: the entry has no "title" (pages that never loaded).
  std::optional<std::string> title;
  // Seconds since 2001-01-01 as Safari writes them, a text like
  // "441763200.5".
  std::string lastVisitedDate;
  uint64_t visitCount = 1;
};

// A "WebHistoryDates" entry: the URL under the empty key "" first, then
// "title", "lastVisitedDate", "visitCount". The caller owns the node.
plist_t NewSafariHistoryEntry(const SafariHistoryEntry& entry);

// The root dictionary {"WebHistoryDates": [entries...],
// "WebHistoryFileVersion": 1}; the caller owns it and may add odd entries
// before turning it into bytes with PlistBytes.
plist_t NewSafariHistoryRoot(const std::vector<SafariHistoryEntry>& entries);

// The file's bytes, for BackupWriter::AddFile.
std::string SafariHistoryBytes(const std::vector<SafariHistoryEntry>& entries, PlistFormat format);

}  // namespace testsupport
