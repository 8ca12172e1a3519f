// What the kind page's main grid shows of each table kind and of Messages:
// the titled columns with their widths, and the values of one record in
// column order. The first value is drawn beside the row's check box.
#pragma once

#include <wx/arrstr.h>

#include <vector>

#include "domain/kind_obj.h"

struct KindColumn {
  // Untranslated; the grid shows its translation.
  const char* title;
  // Pixels; for a column that takes the rest of the grid, what the other
  // columns leave of it.
  int width;
  bool restOfGrid = false;

  // Never below 0, however narrow the grid.
  int WidthIn(int gridWidth) const;
};

// The titled columns of `kind`; empty for the photo kinds. A kind whose
// rows hold more values than it titles keeps the rest hidden.
const std::vector<KindColumn>& KindColumns(int kind);

// Each puts the record's values into `row`, in column order. The row is
// reused from record to record, so a long list costs no array per record.
void RowValues(const CallHistory& call, wxArrayString& row);
void RowValues(const Contact& contact, wxArrayString& row);
void RowValues(const Sms& conversation, wxArrayString& row);
void RowValues(const Note& note, wxArrayString& row);
void RowValues(const SafariHistory& entry, wxArrayString& row);
// Calendar events and reminders share their record but not their columns.
void CalendarRowValues(const Calendar& item, wxArrayString& row);
void ReminderRowValues(const Calendar& item, wxArrayString& row);
// The memo's path comes last, in a column of its own that stays hidden.
void RowValues(const VoiceMemos& memo, wxArrayString& row);
