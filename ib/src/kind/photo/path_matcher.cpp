/*
 * Grows a trie from the patterns, then gives each node a fallback, so a single scan of a text
 * follows all patterns at once. The links are computed with the same step the scan uses and need
 * the finished trie, so every pattern is added first.
 */
#include "kind/photo/path_matcher.h"

#include <algorithm>

PathMatcher::PathMatcher(const std::vector<std::string_view>& patterns) : nodes(1) {
  for (size_t index = 0; index < patterns.size(); ++index) AddPattern(patterns[index], index);
  LinkFallbacks();
}

void PathMatcher::AddPattern(std::string_view pattern, size_t index) {
  uint32_t node = kRoot;
  for (unsigned char byte : pattern) {
    uint32_t child = ChildOf(node, byte);
    if (child == kNone) {
      child = static_cast<uint32_t>(nodes.size());
      Node added;
      added.byte = byte;
      added.nextSibling = nodes[node].firstChild;
      // Growing the vector can move its nodes, so the parent is reached by index again afterwards.
      nodes.push_back(added);
      nodes[node].firstChild = child;
    }
    node = child;
  }
  // Patterns come in priority order, so a repeated one keeps its first index.
  nodes[node].firstPattern = std::min(nodes[node].firstPattern, index);
}

// Breadth first, so that every fallback, being shallower, is complete before
// the nodes that lead to it.
void PathMatcher::LinkFallbacks() {
  std::vector<uint32_t> queue;
  queue.reserve(nodes.size());
  queue.push_back(kRoot);
  for (size_t head = 0; head < queue.size(); ++head) {
    const uint32_t node = queue[head];
    for (uint32_t child = nodes[node].firstChild; child != kNone; child = nodes[child].nextSibling) {
      Node& linked = nodes[child];
      // Next from the root would return this very child, and a node that falls back to itself
      // would keep Next looping forever.
      linked.fallback = node == kRoot ? kRoot : Next(nodes[node].fallback, linked.byte);
      // With patterns "b" (0) and "ab" (1), node "ab" takes 0 from its fallback "b".
      linked.firstPattern = std::min(linked.firstPattern, nodes[linked.fallback].firstPattern);
      queue.push_back(child);
    }
  }
}

uint32_t PathMatcher::ChildOf(uint32_t node, unsigned char byte) const {
  uint32_t child = nodes[node].firstChild;
  while (child != kNone && nodes[child].byte != byte) child = nodes[child].nextSibling;
  return child;
}

uint32_t PathMatcher::Next(uint32_t node, unsigned char byte) const {
  for (;;) {
    const uint32_t child = ChildOf(node, byte);
    if (child != kNone) return child;
    if (node == kRoot) return kRoot;
    node = nodes[node].fallback;
  }
}

size_t PathMatcher::FirstMatchIn(std::string_view text) const {
  // The root's index covers an empty pattern, even when the text is empty.
  size_t first = nodes[kRoot].firstPattern;
  uint32_t node = kRoot;
  for (unsigned char byte : text) {
    node = Next(node, byte);
    first = std::min(first, nodes[node].firstPattern);
  }
  return first;
}
