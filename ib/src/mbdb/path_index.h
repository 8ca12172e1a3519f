// The records of a few chosen paths, noted while a manifest is read, so
// that looking them up later walks nothing.
#pragma once

#include <cstddef>
#include <string>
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

  // Keeps the records of exactly these paths.
  explicit PathIndex(const std::vector<std::string>& paths);

  // Notes `record`, the manifest's record at `position`, when its path is
  // one the index keeps; records come in manifest order.
  void Add(const Mbdb::MBFileRecord* record, size_t position);

  // The records of `path` in manifest order, possibly none; null when
  // `path` is not one the index keeps.
  const Occurrences* Find(const std::string& path) const;

 private:
  std::vector<std::string> paths;
  // occurrences[i] belongs to paths[i].
  std::vector<Occurrences> occurrences;
  // The indexes of the paths of each length: most records are told apart
  // by their length alone, the others by comparing with the few of theirs.
  std::vector<std::vector<size_t>> pathsByLength;
};
