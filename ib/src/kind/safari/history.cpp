#include "kind/safari/history.h"

#include <cstdlib>
#include <cstring>

#include "debug_alloc.h"
#include "kind/run_query.h"
#include "kind/kind_queries.h"
#include "util/plist_file.h"
#include "util/utils.h"

namespace {

const char* const kHistoryPlistPath = "Library/Safari/History.plist";
const char* const kBookmarksPath = "Library/Safari/Bookmarks.db";

// "lastVisitedDate" holds seconds since 2001 with a fraction, as a text;
// any other type of value gives no date.
void InsertLastVisitedDate(plist_t item, plist_t value) {
  if (plist_get_node_type(value) != PLIST_STRING) return;
  char* text = nullptr;
  plist_get_string_val(value, &text);
  if (text == nullptr) return;
  char* date = FormatMacAbsoluteTime(atoi(text));
  free(text);
  PlistDictInsertString(item, "lastVisitedDate", date);
  DebugFree(__FILE__, __LINE__, date);
}

// One history item from an entry: its first value, whatever its key, is
// the URL; of the rest only the title, date and visit count are kept.
void AppendHistoryEntry(plist_t entry, plist_t array) {
  plist_dict_iter iterator = nullptr;
  plist_dict_new_iter(entry, &iterator);
  if (iterator == nullptr) return;
  plist_t item = nullptr;
  char* key = nullptr;
  plist_t value = nullptr;
  for (plist_dict_next_item(entry, iterator, &key, &value); value != nullptr;
       plist_dict_next_item(entry, iterator, &key, &value)) {
    if (item == nullptr) {
      item = plist_new_dict();
      plist_array_append_item(array, item);
      plist_dict_set_item(item, "url", plist_copy(value));
      PlistDictInsertString(item, "type", "history");
    } else if (key != nullptr && strcmp(key, "title") == 0) {
      plist_dict_set_item(item, "title", plist_copy(value));
    } else if (key != nullptr && strcmp(key, "lastVisitedDate") == 0) {
      InsertLastVisitedDate(item, value);
    } else if (key != nullptr && strcmp(key, "visitCount") == 0) {
      plist_dict_set_item(item, "visitCount", plist_copy(value));
    }
    free(key);
    key = nullptr;
  }
  free(key);
  free(iterator);
}

}  // namespace

plist_t History::GetData(Mbdb* mbdb, int /*type*/) {
  plist_t result = plist_new_array();
  int found = 0;
  Mbdb* manifest = CheckedAccess(mbdb);
  for (Mbdb::MBFileRecord* entry : *manifest->GetRecords()) {
    const Mbdb::MBFileRecord* record = CheckedAccess(entry);
    if (record->path == kHistoryPlistPath) {
      ParseHistoryPlist(manifest->GetBackupPath() + record->fileName, result);
      ++found;
    } else if (record->path == kBookmarksPath) {
      ReadBookmarks(BackupDatabaseAt(manifest, kBookmarksPath, manifest->GetBackupPath() + record->fileName), result);
      ++found;
    } else if (found >= 2) {
      break;
    }
  }
  return result;
}

void History::ReadBookmarks(const BackupDatabase& database, plist_t array) {
  RunQuery(database, {{kind_queries::kBookmark, &History::OnBookmarkRow}}, array);
}

int History::OnBookmarkRow(void* array, int columnCount, char** values, char** /*columnNames*/) {
  if (columnCount < 2) return 0;
  const char* title = values[0];
  const char* url = values[1];
  if (url == nullptr || *url == '\0' || strcmp(url, "NULL") == 0) return 0;
  plist_t item = plist_new_dict();
  PlistDictInsertString(item, "url", url);
  PlistDictInsertString(item, "type", "bookmark");
  PlistDictInsertString(item, "title", title);
  char* now = FormatCurrentTime();
  PlistDictInsertString(item, "lastVisitedDate", now);
  free(now);
  plist_dict_set_item(item, "visitCount", plist_new_uint(1));
  plist_array_append_item(static_cast<plist_t>(array), item);
  return 0;
}

void History::ParseHistoryPlist(const std::string& path, plist_t array) {
  plist_t root = nullptr;
  if (!ReadPlistFile(path, &root) || root == nullptr) return;
  plist_t entries = plist_get_node_type(root) == PLIST_DICT ? plist_dict_get_item(root, "WebHistoryDates") : nullptr;
  if (plist_get_node_type(entries) == PLIST_ARRAY) {
    const uint32_t count = plist_array_get_size(entries);
    for (uint32_t i = 0; i < count; ++i) {
      plist_t entry = plist_array_get_item(entries, i);
      if (plist_get_node_type(entry) == PLIST_DICT) AppendHistoryEntry(entry, array);
    }
  }
  plist_free(root);
}
