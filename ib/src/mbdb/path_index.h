// The records of a few chosen paths, found in one walk of a manifest, so
// that looking them up later walks nothing.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "mbdb/mbdb.h"

class PathIndex {
 public:
  // A record of an indexed path and its place in the manifest (from 0).
  struct Occurrence {
    const Mbdb::MBFileRecord* record;
    size_t position;
  };
  using Occurrences = std::vector<Occurrence>;

  // Keeps every record of `records` whose path equals one of `paths`
  // exactly.
  PathIndex(const Mbdb::RecordList& records, const std::vector<std::string>& paths);

  // The records of `path` in manifest order, possibly none; null when
  // `path` is not one the index keeps.
  const Occurrences* Find(const std::string& path) const;

 private:
  std::unordered_map<std::string, Occurrences> occurrences;
};
