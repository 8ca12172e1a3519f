// The abstract base of the eight extractor kinds.
#pragma once

#include <plist/plist.h>

#include <mutex>

#include "mbdb/mbdb.h"
#include "wb_base.h"

class Kind : public WbBase {
 public:
  // The kind's items for the backup whose manifest is `mbdb`, as a new
  // array the caller releases with plist_free, or null. `type` selects a
  // sub-kind where a kind has two.
  virtual plist_t GetData(Mbdb* mbdb, int type) = 0;

 protected:
  // Held while a kind reads or changes what it keeps between calls: two
  // threads may ask one kind object at once, and the address book is
  // asked by the call history and the messages too.
  std::mutex cacheMutex;
};
