// What the task events carry, each taken through its event id's own
// accessor, so that no window casts a payload itself. A taker returns what
// the event carries, now the caller's, or null for an event of another id.
#pragma once

#include <wx/event.h>

#include "domain/kind_obj.h"
#include "domain/kind_task_args.h"

// The scan's kind events, one per KindCode: the kind's new list of records.
CallHistoryList* TakeCallHistoryList(wxThreadEvent& event);
ContactList* TakeContactsList(wxThreadEvent& event);
SmsList* TakeMessagesList(wxThreadEvent& event);
NoteList* TakeNotesList(wxThreadEvent& event);
SafariHistoryList* TakeSafariList(wxThreadEvent& event);
CalendarList* TakeCalendarList(wxThreadEvent& event);
CalendarList* TakeRemindersList(wxThreadEvent& event);
VoiceMemosList* TakeVoiceMemosList(wxThreadEvent& event);
PhotoList* TakeCameraRollList(wxThreadEvent& event);
PhotoList* TakePhotosList(wxThreadEvent& event);

// ThumbnailBatchReady: a new KindTaskArgs holding only the grid and the
// photo list, released by the caller with wbDELETE. Called on the GUI
// thread: the batch's thumbnails are made here, from the pictures the task
// sent along.
KindTaskArgs* TakeThumbnailBatch(wxThreadEvent& event);
// The first and last photo index of a ThumbnailBatchReady event's
// "first:last"; false, leaving both alone, for another event or text.
bool ThumbnailBatchRange(const wxThreadEvent& event, int* first, int* last);
