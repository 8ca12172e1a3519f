// The ids of the thread events that the tasks queue on the kind page.
#pragma once

// 0-9: the list of the KindCode of the same number, a new vector of that
// kind's record pointers in the event's payload (GetPayload<CallHistoryList*>()
// and so on; a pointer never travels in the int). The receiver owns it.
// 10 is not used.
enum TaskEventId {
  // Payload: a new KindTaskArgs holding only grid and photos; string
  // "first:last", the batch's photo indexes.
  ThumbnailBatchReady = 11,
  ThumbnailsDone = 12,
  // Int: the number of items the export could not write.
  ExportDone = 13,
};
