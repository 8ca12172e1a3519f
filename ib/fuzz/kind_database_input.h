// The input of the database fuzzer: its first byte picks the kind code
// (modulo the ten codes), the bytes after it are that kind's database.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "testsupport/backup_writer.h"

inline constexpr unsigned kKindCodes = 10;

inline unsigned KindCodeOf(const uint8_t* data, size_t size) { return size == 0 ? 0 : data[0] % kKindCodes; }

// The stored file of the database that answers `code` in a backup whose
// manifest lists it.
std::string StoredDatabaseOf(testsupport::BackupWriter& backup, unsigned code);
