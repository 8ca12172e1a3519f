// Finds which of many relative paths occurs in a longer path, in one pass
// over that path: an Aho-Corasick automaton over the patterns, so matching
// the assets of a photo library against a whole manifest costs time linear
// in the length of the paths rather than records times assets searches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "wb_base.h"

class PathMatcher : public WbBase {
 public:
  static constexpr size_t kNoMatch = SIZE_MAX;

  // The patterns in priority order; their bytes are copied into the
  // automaton, so the views need not outlive the constructor.
  explicit PathMatcher(const std::vector<std::string_view>& patterns);

  // Index of the first pattern, in the order given, that occurs anywhere in
  // `text` (bytes compared exactly, so case counts); kNoMatch when none
  // does. An empty pattern occurs in every text.
  size_t FirstMatchIn(std::string_view text) const;

 private:
  // Each node's children lie side by side, their bytes in one run, and a
  // pattern's chain of single children in one run too. Linked as scattered
  // siblings, 100 000 names of random hex digits missed the cache at every
  // sibling of the nodes near the root, where every fallback leads, and
  // took seconds to build.
  struct Node {
    uint32_t firstChild = 0;
    uint32_t fallback = kRoot;
    // Smallest index of a pattern that ends here, counting the patterns
    // that are suffixes of this node's text; kNoPattern for none.
    uint32_t firstPattern = kNoPattern;
    uint16_t childCount = 0;
  };

  static constexpr uint32_t kRoot = 0;
  static constexpr uint32_t kNone = UINT32_MAX;
  static constexpr uint32_t kNoPattern = UINT32_MAX;

  void Build(const std::vector<std::string_view>& patterns);
  void LinkFallbacks();
  // The child of `node` by `byte`, or kNone.
  uint32_t ChildOf(uint32_t node, unsigned char byte) const;
  // The state after reading `byte` in `node`.
  uint32_t Next(uint32_t node, unsigned char byte) const;

  std::vector<Node> nodes;
  // The byte that leads to each node, by the node's index.
  std::vector<unsigned char> bytes;
};
