// The abstract base of the eight extractor kinds.
#pragma once

#include <plist/plist.h>

#include "mbdb/mbdb.h"
#include "wb_base.h"

class Kind : public WbBase {
 public:
  // The kind's items for the backup whose manifest is `mbdb`, as a new
  // array the caller releases with plist_free, or null. `type` selects a
  // sub-kind where a kind has two.
  virtual plist_t GetData(Mbdb* mbdb, int type) = 0;
};
