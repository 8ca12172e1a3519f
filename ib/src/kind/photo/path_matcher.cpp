#include "kind/photo/path_matcher.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// The trie as it grows, its children linked as siblings.
struct GrowingNode {
  uint32_t firstChild = UINT32_MAX;
  uint32_t nextSibling = UINT32_MAX;
  uint32_t firstPattern = UINT32_MAX;
  unsigned char byte = 0;
};

uint32_t GrowingChild(const std::vector<GrowingNode>& trie, uint32_t node, unsigned char byte) {
  uint32_t child = trie[node].firstChild;
  while (child != UINT32_MAX && trie[child].byte != byte) child = trie[child].nextSibling;
  return child;
}

}  // namespace

PathMatcher::PathMatcher(const std::vector<std::string_view>& patterns) {
  Build(patterns);
  LinkFallbacks();
}

void PathMatcher::Build(const std::vector<std::string_view>& patterns) {
  std::vector<GrowingNode> trie(1);
  // An index past 32 bits would need more assets than any answer holds.
  for (size_t index = 0; index < patterns.size(); ++index) {
    uint32_t node = kRoot;
    for (unsigned char byte : patterns[index]) {
      uint32_t child = GrowingChild(trie, node, byte);
      if (child == kNone) {
        child = static_cast<uint32_t>(trie.size());
        GrowingNode added;
        added.byte = byte;
        added.nextSibling = trie[node].firstChild;
        trie.push_back(added);
        trie[node].firstChild = child;
      }
      node = child;
    }
    // Patterns come in priority order, so a repeated one keeps its first index.
    trie[node].firstPattern = std::min(trie[node].firstPattern, static_cast<uint32_t>(index));
  }

  // Laid out anew, each node's children side by side, depth first from
  // block to block, so that a pattern's own chain stays in one run too.
  nodes.resize(trie.size());
  bytes.resize(trie.size());
  nodes[kRoot].firstPattern = trie[kRoot].firstPattern;
  uint32_t placed = 1;
  // (node's new index, its index in the trie) whose children wait.
  std::vector<std::pair<uint32_t, uint32_t>> waiting{{kRoot, kRoot}};
  while (!waiting.empty()) {
    const auto [at, grown] = waiting.back();
    waiting.pop_back();
    Node& node = nodes[at];
    node.firstChild = placed;
    for (uint32_t child = trie[grown].firstChild; child != kNone; child = trie[child].nextSibling) {
      bytes[placed] = trie[child].byte;
      nodes[placed].firstPattern = trie[child].firstPattern;
      ++placed;
      ++node.childCount;
    }
    for (uint32_t child = trie[grown].firstChild, index = node.firstChild; child != kNone;
         child = trie[child].nextSibling, ++index)
      waiting.emplace_back(index, child);
  }
}

// Breadth first, so that every fallback, being shallower, is complete
// before the nodes that lead to it.
void PathMatcher::LinkFallbacks() {
  std::vector<uint32_t> queue{kRoot};
  queue.reserve(nodes.size());
  for (size_t head = 0; head < queue.size(); ++head) {
    const uint32_t node = queue[head];
    const uint32_t end = nodes[node].firstChild + nodes[node].childCount;
    for (uint32_t child = nodes[node].firstChild; child < end; ++child) {
      Node& linked = nodes[child];
      linked.fallback = node == kRoot ? kRoot : Next(nodes[node].fallback, bytes[child]);
      linked.firstPattern = std::min(linked.firstPattern, nodes[linked.fallback].firstPattern);
      queue.push_back(child);
    }
  }
}

uint32_t PathMatcher::ChildOf(uint32_t node, unsigned char byte) const {
  const Node& parent = nodes[node];
  const unsigned char* first = bytes.data() + parent.firstChild;
  const void* found = memchr(first, byte, parent.childCount);
  return found != nullptr ? parent.firstChild + static_cast<uint32_t>(static_cast<const unsigned char*>(found) - first)
                          : kNone;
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
  uint32_t first = nodes[kRoot].firstPattern;
  uint32_t node = kRoot;
  for (unsigned char byte : text) {
    node = Next(node, byte);
    first = std::min(first, nodes[node].firstPattern);
  }
  return first == kNoPattern ? kNoMatch : first;
}
