#include "mbdb/path_index.h"

#include <cstring>

PathIndex::PathIndex(const std::vector<std::string>& allPaths) : paths(allPaths), occurrences(allPaths.size()) {
  for (size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].size() >= pathsByLength.size()) pathsByLength.resize(paths[i].size() + 1);
    pathsByLength[paths[i].size()].push_back(i);
  }
}

void PathIndex::Add(const Mbdb::MBFileRecord* record, size_t position) {
  const std::string& path = CheckedAccess(record)->path;
  if (path.size() >= pathsByLength.size()) return;
  for (const size_t candidate : pathsByLength[path.size()])
    if (memcmp(path.data(), paths[candidate].data(), path.size()) == 0) occurrences[candidate].push_back({record, position});
}

const PathIndex::Occurrences* PathIndex::Find(const std::string& path) const {
  for (size_t i = 0; i < paths.size(); ++i)
    if (paths[i] == path) return &occurrences[i];
  return nullptr;
}
