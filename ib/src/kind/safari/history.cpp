#include "kind/safari/history.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <unordered_set>

#include "ib/answer_keys.h"
#include "kind/answer_budget.h"
#include "kind/column_value.h"
#include "kind/run_query.h"
#include "kind/kind_queries.h"
#include "kind/known_files.h"
#include "mbdb/path_index.h"
#include "owned_handles.h"
#include "util/plist_file.h"
#include "util/utils.h"

namespace {

// The keys of a "WebHistoryDates" entry that the answer keeps.
const char kEntryTitleKey[] = "title";
const char kEntryLastVisitedDateKey[] = "lastVisitedDate";
const char kEntryVisitCountKey[] = "visitCount";

// A value as the answer takes it: a string as a new, well-formed node cut
// at its first zero byte, another single value as a copy; null for a list
// or dictionary, whose keys libplist cannot hand out safely.
plist_t AnswerValue(plist_t value) {
  if (const std::optional<std::string> text = PlistStringText(value)) return plist_new_string(text->c_str());
  const plist_type type = plist_get_node_type(value);
  if (type == PLIST_ARRAY || type == PLIST_DICT) return nullptr;
  return plist_copy(value);
}

void InsertAnswerValue(plist_t item, const char* key, plist_t value) {
  if (plist_t copy = AnswerValue(value)) plist_dict_set_item(item, key, copy);
}

// "lastVisitedDate" holds seconds since 2001 with a fraction, as a text;
// any other type of value gives no date.
void InsertLastVisitedDate(plist_t item, plist_t value) {
  const std::optional<std::string> text = PlistStringText(value);
  if (!text) return;
  const std::string date = AdoptText(FormatMacAbsoluteTime(ColumnSeconds(text->c_str())));
  PlistDictInsertString(item, safari_keys::kLastVisitedDate, date.c_str());
}

// One history item from an entry, or null: its first value, whatever its
// key, is the URL; of the rest only the title, date and visit count are
// kept. Keys are compared as C texts, never read: libplist aborts on
// reading a key with a zero inside.
plist_t NewHistoryItem(plist_t entry) {
  const OwnedIterator iterator = NewDictIterator(entry);
  if (iterator == nullptr) return nullptr;
  plist_t item = nullptr;
  plist_t value = nullptr;
  for (plist_dict_next_item(entry, iterator.get(), nullptr, &value); value != nullptr;
       plist_dict_next_item(entry, iterator.get(), nullptr, &value)) {
    const plist_t key = plist_dict_item_get_key(value);
    if (item == nullptr) {
      item = plist_new_dict();
      // A list or dictionary as the URL gives the empty text.
      plist_t url = AnswerValue(value);
      plist_dict_set_item(item, safari_keys::kUrl, url != nullptr ? url : plist_new_string(""));
      PlistDictInsertString(item, safari_keys::kType, "history");
    } else if (plist_key_val_compare(key, kEntryTitleKey) == 0) {
      InsertAnswerValue(item, safari_keys::kTitle, value);
    } else if (plist_key_val_compare(key, kEntryLastVisitedDateKey) == 0) {
      InsertLastVisitedDate(item, value);
    } else if (plist_key_val_compare(key, kEntryVisitCountKey) == 0) {
      InsertAnswerValue(item, safari_keys::kVisitCount, value);
    }
  }
  return item;
}

// What an item of the answer costs: each value's text, if it has one, and
// what holds the value.
uint64_t ItemBytes(plist_t item) {
  const OwnedIterator iterator = NewDictIterator(item);
  uint64_t bytes = 0;
  if (iterator == nullptr) return bytes;
  plist_t value = nullptr;
  for (plist_dict_next_item(item, iterator.get(), nullptr, &value); value != nullptr;
       plist_dict_next_item(item, iterator.get(), nullptr, &value)) {
    uint64_t length = 0;
    if (plist_get_node_type(value) == PLIST_STRING) plist_get_string_ptr(value, &length);
    if (plist_get_node_type(value) == PLIST_DATA) plist_get_data_ptr(value, &length);
    bytes += AnswerBudget::ValueBytes(length);
  }
  return bytes;
}

// The records of both Safari files in manifest order, as far as a walk of
// the manifest reads them: it stops at the first other record that follows
// the second of them.
PathIndex::Occurrences RecordsToRead(const PathIndex& index) {
  const PathIndex::Occurrences& history = *index.Find(known_files::kSafariHistory);
  const PathIndex::Occurrences& bookmarks = *index.Find(known_files::kSafariBookmarks);
  PathIndex::Occurrences records;
  std::merge(history.begin(), history.end(), bookmarks.begin(), bookmarks.end(), std::back_inserter(records),
             [](const PathIndex::Occurrence& a, const PathIndex::Occurrence& b) { return a.position < b.position; });
  size_t read = std::min<size_t>(records.size(), 2);
  while (read < records.size() && records[read].position == records[read - 1].position + 1) ++read;
  records.resize(read);
  return records;
}

}  // namespace

plist_t History::GetData(Mbdb* mbdb, int /*type*/) {
  plist_t result = plist_new_array();
  for (const StoredFile& file : FilesToRead(mbdb)) {
    if (file.isBookmarks)
      ReadBookmarks(file.stored, result);
    else
      ParseHistoryPlist(file.stored.path, result);
  }
  return result;
}

std::vector<History::StoredFile> History::FilesToRead(Mbdb* mbdb) {
  Mbdb* manifest = CheckedAccess(mbdb);
  std::vector<StoredFile> files;
  // A stored file listed more than once is read once: again it would only
  // repeat its items.
  std::unordered_set<std::string> listed;
  for (const PathIndex::Occurrence& found : RecordsToRead(manifest->GetPathIndex())) {
    const Mbdb::MBFileRecord* record = CheckedAccess(found.record);
    if (!listed.insert(record->fileName).second) continue;
    const std::string storedPath = manifest->GetBackupPath() + record->fileName;
    if (record->path == known_files::kSafariBookmarks)
      files.push_back({true, BackupDatabaseAt(manifest, record->path, storedPath)});
    else
      files.push_back({false, {storedPath, std::string()}});
  }
  return files;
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
  PlistDictInsertString(item, safari_keys::kUrl, url);
  PlistDictInsertString(item, safari_keys::kType, "bookmark");
  PlistDictInsertString(item, safari_keys::kTitle, title);
  // The database holds no visit time.
  PlistDictInsertString(item, safari_keys::kLastVisitedDate, "");
  plist_dict_set_item(item, safari_keys::kVisitCount, plist_new_uint(1));
  plist_array_append_item(static_cast<plist_t>(array), item);
  return 0;
}

void History::ParseHistoryPlist(const std::string& path, plist_t array) {
  OwnedPlist root;
  if (!ReadPlistFile(path, &root) || root == nullptr) return;
  plist_t entries =
      plist_get_node_type(root.get()) == PLIST_DICT ? plist_dict_get_item(root.get(), "WebHistoryDates") : nullptr;
  if (plist_get_node_type(entries) != PLIST_ARRAY) return;
  // Entries that share one long text fit a small file; their copies do not
  // fit memory.
  AnswerBudget budget(StoredBytesAt(path));
  // The iterator walks the list once; asking for item i walks it from the
  // start each time.
  const OwnedIterator iterator = NewArrayIterator(entries);
  plist_t entry = nullptr;
  for (plist_array_next_item(entries, iterator.get(), &entry); entry != nullptr;
       plist_array_next_item(entries, iterator.get(), &entry)) {
    OwnedPlist item(plist_get_node_type(entry) == PLIST_DICT ? NewHistoryItem(entry) : nullptr);
    if (item == nullptr) continue;
    // The entry that would pass the budget is not kept, nor any after it.
    if (!budget.Take(ItemBytes(item.get()))) return;
    plist_array_append_item(array, item.release());
  }
}
