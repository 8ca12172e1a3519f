#include "domain/task_payloads.h"

#include "domain/task_event_id.h"
#include "domain/thumbnail_batch_event.h"
#include "util/task_event.h"

namespace {

// An event of another id is left untouched, its payload still inside for the right taker.
template <class Payload>
Payload* TakeFrom(wxThreadEvent& event, int id) {
  return event.GetId() == id ? TakeTaskPayload<Payload>(event) : nullptr;
}

}  // namespace

CallHistoryList* TakeCallHistoryList(wxThreadEvent& event) {
  return TakeFrom<CallHistoryList>(event, KindCallHistory);
}

ContactList* TakeContactsList(wxThreadEvent& event) { return TakeFrom<ContactList>(event, KindContacts); }

SmsList* TakeMessagesList(wxThreadEvent& event) { return TakeFrom<SmsList>(event, KindMessages); }

NoteList* TakeNotesList(wxThreadEvent& event) { return TakeFrom<NoteList>(event, KindNotes); }

SafariHistoryList* TakeSafariList(wxThreadEvent& event) { return TakeFrom<SafariHistoryList>(event, KindSafari); }

CalendarList* TakeCalendarList(wxThreadEvent& event) { return TakeFrom<CalendarList>(event, KindCalendar); }

// Reminders share the calendar's list type, so only the id tells the two apart.
CalendarList* TakeRemindersList(wxThreadEvent& event) { return TakeFrom<CalendarList>(event, KindReminders); }

VoiceMemosList* TakeVoiceMemosList(wxThreadEvent& event) { return TakeFrom<VoiceMemosList>(event, KindVoiceMemos); }

PhotoList* TakeCameraRollList(wxThreadEvent& event) { return TakeFrom<PhotoList>(event, KindCameraRoll); }

PhotoList* TakePhotosList(wxThreadEvent& event) { return TakeFrom<PhotoList>(event, KindPhotos); }

KindTaskArgs* TakeThumbnailBatch(wxThreadEvent& event) {
  if (event.GetId() != ThumbnailBatchReady) return nullptr;
  if (auto* batch = dynamic_cast<ThumbnailBatchEvent*>(&event)) batch->MakeThumbnails();
  return TakeTaskPayload<KindTaskArgs>(event);
}

bool ThumbnailBatchRange(const wxThreadEvent& event, int* first, int* last) {
  if (event.GetId() != ThumbnailBatchReady) return false;
  const wxString text = event.GetString();
  int firstIndex = 0;
  int lastIndex = 0;
  // "20:39" gives 20 and 39. Without a colon AfterFirst is empty, which ToInt rejects.
  if (!text.BeforeFirst(':').ToInt(&firstIndex) || !text.AfterFirst(':').ToInt(&lastIndex)) return false;
  *first = firstIndex;
  *last = lastIndex;
  return true;
}
