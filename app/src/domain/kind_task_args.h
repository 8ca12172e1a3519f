// The argument record of the scan and thumbnail tasks, and the payload of a
// batch of finished thumbnails. It owns nothing it points to.
#pragma once

#include <wx/event.h>

#include "domain/kind_obj.h"

class GsGrid;

struct KindTaskArgs {
  // The backup to scan; read only by the scan task.
  Device* device = nullptr;
  // The kind page's handler; every event of the task is queued on it.
  wxEvtHandler* handler = nullptr;
  // The photo grid to fill and its photo list (thumbnail task and batches).
  GsGrid* grid = nullptr;
  PhotoList* photos = nullptr;
};
