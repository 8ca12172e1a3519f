/*
 * Checks that payloads leave a task event only through the taker for that event's id, and that the
 * text of a thumbnail batch event is read back as a range. A table pairs each id with a factory, a
 * taker and a release function, all behind void pointers so that one loop can try every
 * combination. A taken payload belongs to the test, which must free it; one left in place goes
 * with its event.
 */
#include "domain/task_payloads.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/task_event_id.h"
#include "domain/thumbnail_task.h"
#include "util/task_event.h"
#include "wb_new.h"

namespace {

// One event id with what its events carry and its taker.
struct EventKind {
  const char* name;
  int id;
  std::function<TaskEvent*()> newEvent;
  std::function<void*(wxThreadEvent&)> take;
  // Must cast back to the type that newEvent created, since the void pointer no longer tells it.
  std::function<void(void*)> release;
};

template <class Payload>
void Release(Payload* payload) {
  delete payload;
}

// The taker is a template argument, so the lambda needs no capture and turns its typed result into
// a void pointer. Only the id is captured, by value, because the factory outlives this call.
template <class Payload, Payload* (*Take)(wxThreadEvent&)>
EventKind KindOf(const char* name, int id) {
  return {name, id, [id] { return new TaskEvent(id, new Payload(), Release<Payload>); },
          [](wxThreadEvent& event) -> void* { return Take(event); },
          [](void* payload) { Release(static_cast<Payload*>(payload)); }};
}

// Calendar and reminders share a payload type, as do camera roll and photos, so for these pairs
// only the event id can tell the takers apart.
const std::vector<EventKind>& EventKinds() {
  static const std::vector<EventKind> kinds = {
      KindOf<CallHistoryList, TakeCallHistoryList>("call history", KindCallHistory),
      KindOf<ContactList, TakeContactsList>("contacts", KindContacts),
      KindOf<SmsList, TakeMessagesList>("messages", KindMessages),
      KindOf<NoteList, TakeNotesList>("notes", KindNotes),
      KindOf<SafariHistoryList, TakeSafariList>("safari", KindSafari),
      KindOf<CalendarList, TakeCalendarList>("calendar", KindCalendar),
      KindOf<CalendarList, TakeRemindersList>("reminders", KindReminders),
      KindOf<VoiceMemosList, TakeVoiceMemosList>("voice memos", KindVoiceMemos),
      KindOf<PhotoList, TakeCameraRollList>("camera roll", KindCameraRoll),
      KindOf<PhotoList, TakePhotosList>("photos", KindPhotos),
      KindOf<KindTaskArgs, TakeThumbnailBatch>("thumbnail batch", ThumbnailBatchReady),
  };
  return kinds;
}

// Every taker takes what its own id's event carries, and nothing from an
// event of another id, which keeps and releases its payload (the sanitizer
// build reports one released twice or never).
TEST(TaskPayloadsTest, EachTakerTakesOnlyFromItsOwnEvents) {
  for (const EventKind& event : EventKinds()) {
    for (const EventKind& taker : EventKinds()) {
      // A fresh event for each of the 121 pairs (11 by 11), as a successful take empties it.
      std::unique_ptr<TaskEvent> queued(event.newEvent());
      void* taken = taker.take(*queued);
      EXPECT_EQ(taken != nullptr, event.id == taker.id) << taker.name << " from " << event.name;
      if (taken != nullptr) event.release(taken);
    }
  }
}

TEST(TaskPayloadsTest, TakersReadThePlainPayloadOfAnEventThatOwnsNothing) {
  PhotoList photos;
  wxThreadEvent plain(wxEVT_THREAD, KindCameraRoll);
  // The list lives on the stack, so the event carries a bare pointer and nobody may delete what
  // the taker returns.
  plain.SetPayload(&photos);
  EXPECT_EQ(TakeCameraRollList(plain), &photos);
  EXPECT_EQ(TakePhotosList(plain), nullptr);
}

// A made-up address that is only compared, never dereferenced.
GsGrid* const kGrid = reinterpret_cast<GsGrid*>(0x6000);

// The kind page builds the batch event for thumbnails made earlier, and its
// handler reads it as one the task queued.
TEST(ThumbnailBatchEventTest, CarriesTheGridThePhotosAndTheRange) {
  PhotoList photos;
  std::unique_ptr<TaskEvent> event(NewThumbnailBatchEvent(kGrid, &photos, 20, 39));
  EXPECT_EQ(event->GetId(), ThumbnailBatchReady);
  EXPECT_EQ(event->GetString(), "20:39");
  int first = -1;
  int last = -1;
  ASSERT_TRUE(ThumbnailBatchRange(*event, &first, &last));
  EXPECT_EQ(first, 20);
  EXPECT_EQ(last, 39);

  KindTaskArgs* batch = TakeThumbnailBatch(*event);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->grid, kGrid);
  EXPECT_EQ(batch->photos, &photos);
  EXPECT_EQ(batch->device, nullptr);
  EXPECT_EQ(batch->handler, nullptr);
  // Once taken, the arguments are the caller's to free; the photo list they point to stays with
  // the test.
  wbDELETE(__FILE__, __LINE__, batch);
}

TEST(ThumbnailBatchEventTest, ARangeIsReadOnlyFromABatchOfFirstColonLast) {
  struct Case {
    int id;
    const char* text;
    bool read;
    int first, last;
  };
  const Case cases[] = {
      {ThumbnailBatchReady, "0:19", true, 0, 19},
      {ThumbnailBatchReady, "40:44", true, 40, 44},
      {ThumbnailBatchReady, "", false, -1, -1},
      {ThumbnailBatchReady, "7", false, -1, -1},
      {ThumbnailBatchReady, "7:", false, -1, -1},
      {ThumbnailBatchReady, ":7", false, -1, -1},
      {ThumbnailBatchReady, "a:b", false, -1, -1},
      {ThumbnailsDone, "0:19", false, -1, -1},
      {KindCameraRoll, "0:19", false, -1, -1},
  };
  for (const Case& c : cases) {
    wxThreadEvent event(wxEVT_THREAD, c.id);
    event.SetString(c.text);
    // Starting at -1, which no valid case yields, shows that a refused text leaves both outputs
    // untouched, even "7:", whose first half is a number.
    int first = -1;
    int last = -1;
    EXPECT_EQ(ThumbnailBatchRange(event, &first, &last), c.read) << c.id << " " << c.text;
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(last, c.last) << c.text;
  }
}

}  // namespace
