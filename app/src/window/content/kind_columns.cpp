#include "window/content/kind_columns.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

wxArrayString Values(std::initializer_list<wxString> values) {
  wxArrayString row;
  row.reserve(values.size());
  for (const wxString& value : values) row.push_back(value);
  return row;
}

}  // namespace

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
  return kind >= 0 && kind < static_cast<int>(std::size(kColumns)) ? kColumns[kind] : kNone;
}

wxArrayString RowValues(const CallHistory& call) {
  return Values({call.name, call.address, call.date, call.type, call.duration});
}

wxArrayString RowValues(const Contact& contact) {
  return Values({contact.name, contact.organization, contact.department, contact.note, contact.birthday,
                 contact.jobTitle, contact.nickName, contact.creationDate, _("...")});
}

wxArrayString RowValues(const Sms& conversation) { return Values({conversation.another, conversation.phone}); }

wxArrayString RowValues(const Note& note) { return Values({note.create_date, note.title, note.body}); }

wxArrayString RowValues(const SafariHistory& entry) { return Values({entry.title, entry.type, entry.url}); }

wxArrayString CalendarRowValues(const Calendar& item) {
  return Values({item.title, item.location, item.description, item.url, item.start_date, item.end_date, item.area,
                 item.all_day});
}

wxArrayString ReminderRowValues(const Calendar& item) {
  return Values({item.title, item.location, item.description, item.status, item.start_date, item.area});
}

wxArrayString RowValues(const VoiceMemos& memo) {
  return Values({memo.name, memo.date, memo.duration, memo.size, memo.path});
}
