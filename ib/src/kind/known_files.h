// The fixed files the kinds read, by their path in the manifest, and the
// paths the manifest's index keeps for them.
#pragma once

#include <string>
#include <vector>

namespace known_files {

inline constexpr char kCallHistory[] = "Library/CallHistory/call_history.db";
inline constexpr char kAddressBook[] = "Library/AddressBook/AddressBook.sqlitedb";
inline constexpr char kSms[] = "Library/SMS/sms.db";
inline constexpr char kNotes[] = "Library/Notes/notes.sqlite";
inline constexpr char kPhotos[] = "Media/PhotoData/Photos.sqlite";
inline constexpr char kRecordings[] = "Media/Recordings/Recordings.db";
inline constexpr char kCalendar[] = "Library/Calendar/Calendar.sqlitedb";
inline constexpr char kSafariBookmarks[] = "Library/Safari/Bookmarks.db";
inline constexpr char kSafariHistory[] = "Library/Safari/History.plist";

// Appended to a database's path, the path of its write-ahead log.
inline constexpr char kLogSuffix[] = "-wal";

// Every file above, and the log of each database among them.
const std::vector<std::string>& IndexedPaths();

}  // namespace known_files
