#include "mbdb/path_index.h"

PathIndex::PathIndex(const Mbdb::RecordList& records, const std::vector<std::string>& paths) {
  // Most paths are told apart by their length alone, which spares hashing
  // (and reading) their bytes.
  std::vector<bool> indexedLength;
  for (const std::string& path : paths) {
    occurrences[path];
    if (path.size() >= indexedLength.size()) indexedLength.resize(path.size() + 1);
    indexedLength[path.size()] = true;
  }
  size_t position = 0;
  for (const Mbdb::MBFileRecord* record : records) {
    const std::string& path = CheckedAccess(record)->path;
    if (path.size() < indexedLength.size() && indexedLength[path.size()]) {
      const auto found = occurrences.find(path);
      if (found != occurrences.end()) found->second.push_back({record, position});
    }
    ++position;
  }
}

const PathIndex::Occurrences* PathIndex::Find(const std::string& path) const {
  const auto found = occurrences.find(path);
  return found != occurrences.end() ? &found->second : nullptr;
}
