// Databases made to hurt whoever reads them: small files whose reading,
// done without bounds, never ends or fills the memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "testsupport/notes_db.h"
#include "testsupport/sms_db.h"

namespace testsupport {

// What a view put in a table's place does to a query of it.
enum class HostileView {
  kEndless,   // repeats the table's rows for ever (a recursive query)
  kHugeText,  // gives `textColumn` a text of 900 MB in every row
};
// For the names of test cases.
void PrintTo(HostileView view, std::ostream* out);

const char* NameOf(HostileView view);

// Rewrites the database file at `path`: `table` moves to another name and a
// view under its own name shows the same columns, and its rowid, as `view`
// says. The file stays a few kilobytes.
void ReplaceTableWithView(const std::string& path, const std::string& table, HostileView view,
                          const std::string& textColumn);

// `notes` notes that all share one body of `bodyBytes` bytes: a database of
// about that size whose query answers notes times the body.
NotesDatabase NotesSharingOneBody(size_t notes, size_t bodyBytes);

// `chats` conversations that all take part with the one handle, which sent
// `messages` messages: every message is answered once per conversation.
SmsDatabase ChatsSharingOneHandle(size_t chats, size_t messages);

// A message database whose one table, "chat", holds `rows` rows of
// nothing but their row ids: a few bytes of the file each, and each a
// conversation of the answer.
std::string BareChatRowsSmsDbBytes(size_t rows);

// Makes the file at `path` `bytes` longer by a hole: its size grows, the
// disk it takes does not.
void AppendHole(const std::string& path, uint64_t bytes);

// Adds to the database at `path` a table of `bytes` of random data, which
// no kind reads: its file takes that much more disk, unlike a hole.
void AppendRandomData(const std::string& path, size_t bytes);

}  // namespace testsupport
