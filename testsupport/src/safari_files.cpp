/*
 * Produces the two kinds of Safari data a test needs: bookmarks as an SQLite database and history
 * as a property list. Bookmarks go from rows to a script and then through SqliteBytes. History
 * goes from entries to a libplist tree, which is serialised and then freed. The script and the
 * tree can also be had on their own, so a caller can change them before making bytes.
 */
#include "testsupport/safari_files.h"

#include "testsupport/plist_bytes.h"
#include "testsupport/sqlite_file.h"

namespace testsupport {

namespace {

// The columns the extractor reads and the neighbours a phone fills in, with
// the indexes that cover the url column.
const char* const kBookmarksSchema =
    "CREATE TABLE generations (generation INTEGER NOT NULL);\n"
    "INSERT INTO generations VALUES (1);\n"
    "CREATE TABLE bookmarks (id INTEGER PRIMARY KEY, special_id INTEGER DEFAULT 0, parent INTEGER,"
    " type INTEGER, title TEXT, url TEXT COLLATE NOCASE, num_children INTEGER DEFAULT 0,"
    " editable INTEGER DEFAULT 1, deletable INTEGER DEFAULT 1, hidden INTEGER DEFAULT 0,"
    " order_index INTEGER NOT NULL, external_uuid TEXT, last_modified REAL DEFAULT NULL);\n"
    "CREATE INDEX special_id_index ON bookmarks (special_id);\n"
    "CREATE INDEX autocomplete_index ON bookmarks (url);\n"
    "CREATE INDEX folder_list_index ON bookmarks (parent, type, order_index);\n";

}  // namespace

std::string SafariBookmarksScript(const std::vector<SafariBookmark>& bookmarks) {
  std::string script = std::string("BEGIN;\n") + kBookmarksSchema;
  for (size_t i = 0; i < bookmarks.size(); ++i) {
    // The position serves three columns: the first bookmark gets id 1, order_index 0 and
    // external_uuid 'UUID-0'. Ids start at 1 while parent is 0 in these rows, so no bookmark is
    // the parent of another.
    const std::string index = std::to_string(i);
    script += "INSERT INTO bookmarks (id, parent, type, title, url, order_index, external_uuid) VALUES (" +
              std::to_string(i + 1) + ", 0, 0, " + SqlLiteral(bookmarks[i].title) + ", " +
              SqlLiteral(bookmarks[i].url) + ", " + index + ", 'UUID-" + index + "');\n";
  }
  return script + "COMMIT;\n";
}

std::string SafariBookmarksBytes(const std::vector<SafariBookmark>& bookmarks) {
  return SqliteBytes(SafariBookmarksScript(bookmarks));
}

// The caller owns the returned node until it is put into a container. The values set here belong
// to the dictionary, as libplist hands ownership to the parent, so they must not be freed singly.
plist_t NewSafariHistoryEntry(const SafariHistoryEntry& entry) {
  plist_t node = plist_new_dict();
  plist_dict_set_item(node, "", plist_new_string(entry.url.c_str()));
  // An entry without a title gets no title key at all, which differs from a title that is an empty
  // string.
  if (entry.title) plist_dict_set_item(node, "title", plist_new_string(entry.title->c_str()));
  plist_dict_set_item(node, "lastVisitedDate", plist_new_string(entry.lastVisitedDate.c_str()));
  plist_dict_set_item(node, "visitCount", plist_new_uint(entry.visitCount));
  return node;
}

// Builds the tree from the inside out: the entries go into the array, the array into the root. The
// caller then frees the root alone, and that releases the whole tree. No entries give an empty
// WebHistoryDates array, not a missing key.
plist_t NewSafariHistoryRoot(const std::vector<SafariHistoryEntry>& entries) {
  plist_t dates = plist_new_array();
  for (const SafariHistoryEntry& entry : entries) plist_array_append_item(dates, NewSafariHistoryEntry(entry));
  plist_t root = plist_new_dict();
  plist_dict_set_item(root, "WebHistoryDates", dates);
  plist_dict_set_item(root, "WebHistoryFileVersion", plist_new_uint(1));
  return root;
}

std::string SafariHistoryBytes(const std::vector<SafariHistoryEntry>& entries, PlistFormat format) {
  plist_t root = NewSafariHistoryRoot(entries);
  // The bytes are taken before plist_free, since the tree is gone afterwards.
  const std::string bytes = PlistBytes(root, format);
  plist_free(root);
  return bytes;
}

}  // namespace testsupport
