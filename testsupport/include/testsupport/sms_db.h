// Builds a real message database ("Library/SMS/sms.db"): the tables, columns
// and indexes a phone keeps, filled from plain rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/sql_text.h"

namespace testsupport {

inline const char* const kSmsPath = "Library/SMS/sms.db";

struct SmsChatRow {
  int64_t rowid = 0;
  SqlText chatIdentifier;
};

struct SmsHandleRow {
  int64_t rowid = 0;
  std::string id;  // the canonical address; the real table forbids NULL
  SqlText country;
  std::string service = "SMS";  // forbidden to be NULL as well
  SqlText uncanonicalizedId;
};

struct SmsMessageRow {
  int64_t rowid = 0;
  SqlText text;
  SqlText handleId = std::string("0");  // the column's default, as for sent group messages
  SqlText date;                         // seconds since 2001-01-01 00:00:00 UTC
  SqlText isFromMe = std::string("0");
};

// A row of chat_handle_join (chat_id, handle_id) or of chat_message_join
// (chat_id, message_id).
struct SmsJoinRow {
  SqlText chatId;
  SqlText otherId;
};

struct SmsDatabase {
  std::vector<SmsChatRow> chats;
  std::vector<SmsHandleRow> handles;
  std::vector<SmsMessageRow> messages;
  std::vector<SmsJoinRow> chatHandles;
  std::vector<SmsJoinRow> chatMessages;
};

// The bytes of the database in WAL mode without its "-wal" file, as backups
// hold it; stored with BackupWriter::AddFile(domains::kHome, kSmsPath, ...).
std::string SmsDbBytes(const SmsDatabase& database);

}  // namespace testsupport
