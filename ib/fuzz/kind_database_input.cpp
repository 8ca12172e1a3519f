#include "kind_database_input.h"

#include <cstdlib>

#include "ib/ib_info.h"
#include "kind/known_files.h"

namespace {

const char* DatabaseOfKind(unsigned code) {
  switch (code) {
    case KindCallHistory: return known_files::kCallHistory;
    case KindContacts: return known_files::kAddressBook;
    case KindMessages: return known_files::kSms;
    case KindNotes: return known_files::kNotes;
    case KindSafari: return known_files::kSafariBookmarks;
    case KindCalendar:
    case KindReminders: return known_files::kCalendar;
    case KindVoiceMemos: return known_files::kRecordings;
    default: return known_files::kPhotos;
  }
}

}  // namespace

std::string StoredDatabaseOf(testsupport::BackupWriter& backup, unsigned code) {
  const std::string path = DatabaseOfKind(code);
  for (const testsupport::ManifestRecord& record : backup.records())
    if (record.path == path) return backup.StoredPath(record.domain.value_or(""), path);
  abort();
}
