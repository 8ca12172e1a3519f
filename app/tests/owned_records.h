// A record list as the kind page keeps it, released when the test ends.
#pragma once

#include <vector>

template <class Record>
class OwnedRecords {
 public:
  OwnedRecords() = default;
  OwnedRecords(const OwnedRecords&) = delete;
  OwnedRecords& operator=(const OwnedRecords&) = delete;
  ~OwnedRecords() {
    for (Record* record : list) delete record;
  }

  Record* Add() {
    list.push_back(new Record);
    return list.back();
  }

  std::vector<Record*> list;
};
