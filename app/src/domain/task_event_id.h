// The ids of the thread events that the tasks queue on the kind page.
#pragma once

// 0-9: the list of the KindCode of the same number, a new vector of that
// kind's record pointers, carried by a TaskEvent (the receiver takes it with
// that kind's taker of "domain/task_payloads.h", TakeCallHistoryList and so
// on, and then owns it; a pointer never travels in the int). 10 is not used.
enum TaskEventId {
  // A ThumbnailBatchEvent carrying a new KindTaskArgs that holds only grid
  // and photos, and the batch's pictures (TakeThumbnailBatch); string
  // "first:last", the batch's photo indexes (ThumbnailBatchRange).
  ThumbnailBatchReady = 11,
  ThumbnailsDone = 12,
  // Int: the number of checked items the export could not write into the
  // folder; extra long: the number it did not write because their file was
  // missing from the backup; string: the folder it wrote into.
  ExportDone = 13,
  // Int: the percents of its task unit the export has newly done; before
  // its ExportDone an export has reported 100 in all.
  ExportProgressed = 14,
};
