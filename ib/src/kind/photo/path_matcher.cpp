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
    if (child == kRoot) {
      child = static_cast<uint32_t>(nodes.size());
      nodes[node].edges.push_back({byte, child});
      nodes.emplace_back();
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
    for (const Edge& edge : nodes[node].edges) {
      Node& child = nodes[edge.target];
      child.fallback = node == kRoot ? kRoot : Next(nodes[node].fallback, edge.byte);
      child.firstPattern = std::min(child.firstPattern, nodes[child.fallback].firstPattern);
      queue.push_back(edge.target);
    }
  }
}

uint32_t PathMatcher::ChildOf(uint32_t node, unsigned char byte) const {
  for (const Edge& edge : nodes[node].edges)
    if (edge.byte == byte) return edge.target;
  return kRoot;
}

uint32_t PathMatcher::Next(uint32_t node, unsigned char byte) const {
  for (;;) {
    const uint32_t child = ChildOf(node, byte);
    if (child != kRoot || node == kRoot) return child;
    node = nodes[node].fallback;
  }
}

size_t PathMatcher::FirstMatchIn(std::string_view text) const {
  size_t first = nodes[kRoot].firstPattern;
  uint32_t node = kRoot;
  for (unsigned char byte : text) {
    node = Next(node, byte);
    first = std::min(first, nodes[node].firstPattern);
  }
  return first;
}
