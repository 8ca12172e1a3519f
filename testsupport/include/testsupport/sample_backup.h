// A whole backup with every kind filled, for end-to-end tests, benchmarks
// and the demo: real databases, property lists and media files under their
// hashed names, texts with non-ASCII characters, quotes and NULL columns.
#pragma once

#include <cstddef>
#include <string>

#include "testsupport/backup_writer.h"

namespace testsupport {

struct SampleBackupSize {
  size_t calls = 5;
  size_t contacts = 4;  // three values each
  size_t chats = 2;
  size_t messagesPerChat = 3;
  size_t notes = 3;
  size_t bookmarks = 2;
  size_t historyEntries = 2;
  size_t calendarItems = 3;  // events, and as many reminders again
  size_t voiceMemos = 2;
  size_t cameraRollPhotos = 3;
  size_t otherPhotos = 2;
  // Further records of no kind, to bring the manifest to a real size.
  size_t otherManifestRecords = 20;
};

// The size the benchmarks use: a heavy phone.
SampleBackupSize LargeSampleBackupSize();

// Writes Info.plist (device `deviceName`), every kind's files and the
// manifest into the writer's folder.
void WriteSampleBackup(BackupWriter& backup, const SampleBackupSize& size, const std::string& deviceName);

// The phone number of contact `index`'s first value, as calls and
// messages use it.
std::string SampleContactNumber(size_t index);

}  // namespace testsupport
