#include "kind/note/note.h"

#include <optional>
#include <string>

#include "ib/answer_keys.h"
#include "kind/column_value.h"
#include "kind/run_query.h"
#include "kind/kind_queries.h"
#include "kind/known_files.h"
#include "util/utils.h"

namespace {

// Whole seconds of a stored time (the fraction dropped, NULL as 0) as a date
// text.
void InsertDate(plist_t dict, const char* key, const char* seconds) {
  PlistDictInsertString(dict, key, AdoptText(FormatMacAbsoluteTime(ColumnSeconds(seconds))).c_str());
}

}  // namespace

plist_t Note::GetData(Mbdb* mbdb, int /*type*/) {
  plist_t array = plist_new_array();
  const std::optional<BackupDatabase> database = FindBackupDatabase(mbdb, known_files::kNotes);
  if (database) QueryNotes(*database, array);
  return array;
}

void Note::QueryNotes(const BackupDatabase& database, plist_t array) {
  // A statement that fails after some rows keeps their notes.
  RunQuery(database, {{kind_queries::kNote, OnNoteRow}}, array);
}

int Note::OnNoteRow(void* context, int /*columnCount*/, char** values, char** /*columnNames*/) {
  plist_t note = plist_new_dict();
  plist_array_append_item(static_cast<plist_t>(context), note);
  InsertDate(note, note_keys::kCreateDate, values[0]);
  InsertDate(note, note_keys::kModifyDate, values[1]);
  PlistDictInsertString(note, note_keys::kTitle, values[2]);
  PlistDictInsertString(note, note_keys::kBody, values[3]);
  return 0;
}
