// The notes kind: one dictionary per note of the notes database, built
// straight from the rows; nothing is kept between calls.
#pragma once

#include "kind/backup_database.h"
#include "kind/kind.h"

class Note : public Kind {
 public:
  // One dictionary per note in query order, read afresh on every call;
  // never null.
  plist_t GetData(Mbdb* mbdb, int type) override;

 private:
  static void QueryNotes(const BackupDatabase& database, plist_t array);
  static int OnNoteRow(void* context, int columnCount, char** values, char** columnNames);
};
