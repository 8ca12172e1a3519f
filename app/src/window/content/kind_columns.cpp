/*
 * Keeps a fixed table of grid columns indexed by kind code, and copies a record's fields into a
 * reusable row. Each row function lists its fields in the order of the matching table entry, so a
 * column added, removed or moved in one must change in the other too.
 */
#include "window/content/kind_columns.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// Resizes only when the count differs: a row that held a note (3 values) grows once for the first
// contact (9), and later contacts overwrite it in place.
void Assign(wxArrayString& row, std::initializer_list<const wxString*> values) {
  if (row.size() != values.size()) row.SetCount(values.size());
  size_t col = 0;
  for (const wxString* value : values) row[col++] = *value;
}

}  // namespace

// For a rest-of-grid column `width` is what the others take. Notes has 144 + 200 = 344, so a 900
// pixel grid leaves 556 for the contents and a 300 pixel one leaves 0.
int KindColumn::WidthIn(int gridWidth) const { return restOfGrid ? std::max(0, gridWidth - width) : width; }

const std::vector<KindColumn>& KindColumns(int kind) {
  static const std::vector<KindColumn> kColumns[] = {
      // Call History
      {{"Name", 140}, {"Phone Number", 150}, {"Date Time", 130}, {"Type", 100}, {"Duration", 102}},
      // Contacts
      {{"Name", 140},
       {"Organization", 100},
       {"Department", 130},
       {"Note", 140},
       {"Birthday", 100},
       {"Job Title", 100},
       {"Nick Name", 100},
       {"Create Date", 140},
       {"Others", 100}},
      // Messages
      {{"Name", 140}, {"Photo Number", 140}},
      // Notes
      {{"Date Time", 144}, {"Title", 200}, {"Contents", 344, true}},
      // Safari
      {{"Title", 260}, {"Type", 80}, {"Url", 344, true}},
      // Calendar
      {{"Title", 140},
       {"Location", 100},
       {"Description", 130},
       {"Url", 150},
       {"Start Date Time", 140},
       {"End Date Time", 140},
       {"Area", 102},
       {"All Day", 102}},
      // Reminders
      {{"Title", 140},
       {"Location", 100},
       {"Description", 130},
       {"Staus", 102},
       {"Start Date Time", 140},
       {"Area", 102}},
      // Voice Memos
      {{"Name", 380, true}, {"Date Time", 150}, {"Duration", 130}, {"Size", 100}},
  };
  static const std::vector<KindColumn> kNone;
  // A code outside the table gets the shared empty list, so the returned reference stays valid
  // either way.
  return kind >= 0 && kind < static_cast<int>(std::size(kColumns)) ? kColumns[kind] : kNone;
}

void RowValues(const CallHistory& call, wxArrayString& row) {
  Assign(row, {&call.name, &call.address, &call.date, &call.type, &call.duration});
}

void RowValues(const Contact& contact, wxArrayString& row) {
  // Static because Assign takes addresses. It is translated once, at the first contact.
  static const wxString others = _("...");
  Assign(row, {&contact.name, &contact.organization, &contact.department, &contact.note, &contact.birthday,
               &contact.jobTitle, &contact.nickName, &contact.creationDate, &others});
}

void RowValues(const Sms& conversation, wxArrayString& row) { Assign(row, {&conversation.another, &conversation.phone}); }

void RowValues(const Note& note, wxArrayString& row) { Assign(row, {&note.create_date, &note.title, &note.body}); }

void RowValues(const SafariHistory& entry, wxArrayString& row) { Assign(row, {&entry.title, &entry.type, &entry.url}); }

void CalendarRowValues(const Calendar& item, wxArrayString& row) {
  Assign(row, {&item.title, &item.location, &item.description, &item.url, &item.start_date, &item.end_date,
               &item.area, &item.all_day});
}

void ReminderRowValues(const Calendar& item, wxArrayString& row) {
  Assign(row, {&item.title, &item.location, &item.description, &item.status, &item.start_date, &item.area});
}

void RowValues(const VoiceMemos& memo, wxArrayString& row) {
  Assign(row, {&memo.name, &memo.date, &memo.duration, &memo.size, &memo.path});
}
