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
  // Children hang off a node as a list of siblings, so the automaton is one
  // array without an allocation per node.
  struct Node {
    uint32_t firstChild = kNone;
    uint32_t nextSibling = kNone;
    unsigned char byte = 0;
    // The node of the longest proper suffix of this node's text that is
    // also a prefix of some pattern; the root for the root and its children.
    uint32_t fallback = kRoot;
    // Smallest index of a pattern that ends here, counting the patterns
    // that are suffixes of this node's text.
    size_t firstPattern = kNoMatch;
  };

  static constexpr uint32_t kRoot = 0;
  static constexpr uint32_t kNone = UINT32_MAX;

  void AddPattern(std::string_view pattern, size_t index);
  void LinkFallbacks();
  // The child of `node` by `byte`, or kNone.
  uint32_t ChildOf(uint32_t node, unsigned char byte) const;
  // The state after reading `byte` in `node`.
  uint32_t Next(uint32_t node, unsigned char byte) const;

  std::vector<Node> nodes;
};
