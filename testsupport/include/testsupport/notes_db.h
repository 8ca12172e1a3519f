// Builds a real notes database ("Library/Notes/notes.sqlite"): the tables,
// columns and indexes a phone keeps, filled from plain rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/sql_text.h"

namespace testsupport {

inline const char* const kNotesPath = "Library/Notes/notes.sqlite";

struct NoteRow {
  int64_t pk = 0;
  SqlText body;              // ZBODY: the Z_PK of the note's body row
  SqlText creationDate;      // seconds since 2001-01-01 00:00:00 UTC, with a fraction
  SqlText modificationDate;  // the same
  SqlText title;
};

struct NoteBodyRow {
  int64_t pk = 0;
  SqlText owner;    // ZOWNER: the Z_PK of the note
  SqlText content;  // the note's HTML
};

struct NotesDatabase {
  std::vector<NoteRow> notes;
  std::vector<NoteBodyRow> bodies;
};

// The bytes of the database in WAL mode without its "-wal" file, as backups
// hold it; stored with BackupWriter::AddFile(domains::kHome, kNotesPath, ...).
std::string NotesDbBytes(const NotesDatabase& database);

}  // namespace testsupport
