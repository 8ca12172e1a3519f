// The Safari kind: the bookmarks of "Library/Safari/Bookmarks.db" and the
// visited pages of "Library/Safari/History.plist".
#pragma once

#include <plist/plist.h>

#include <string>
#include <vector>

#include "kind/backup_database.h"
#include "kind/kind.h"
#include "mbdb/mbdb.h"

class History : public Kind {
 public:
  // Reads both files afresh on every call, in the order their records stand
  // in the manifest, each stored file once; never null (an empty array when
  // nothing is found).
  plist_t GetData(Mbdb* mbdb, int type) override;

  // One Safari file as stored in the backup; the history list has no log.
  struct StoredFile {
    bool isBookmarks;
    BackupDatabase stored;
  };
  // The files GetData reads, in the order it reads them, each once.
  static std::vector<StoredFile> FilesToRead(Mbdb* mbdb);

  // Appends one item per bookmark that has a URL.
  static void ReadBookmarks(const BackupDatabase& database, plist_t array);
  // Row callback of ReadBookmarks; column 0 is the title, column 1 the URL.
  static int OnBookmarkRow(void* array, int columnCount, char** values, char** columnNames);
  // Appends one item per dictionary entry of "WebHistoryDates", in order,
  // while the items fit the answer's budget for the file.
  static void ParseHistoryPlist(const std::string& path, plist_t array);
};
