// The ids of the thread events that the tasks queue on the kind page.
#pragma once

// 0-9 carry the list of the KindCode of the same number; 10 is not used.
enum TaskEventId {
  ThumbnailBatchReady = 11,
  ThumbnailsDone = 12,
  // Its integer payload is the number of items the export could not write.
  ExportDone = 13,
};
