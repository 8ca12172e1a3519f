// The object table of a "bplist00" property list, read in place without
// building a tree. libplist 2.2 parses binary lists recursively and copies
// an object once per reference to it, so a list is measured here first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

// What libplist allocates for one node of any type (the node, its value
// record, a container's list of children, with the allocator's headers),
// measured; a string's or data's bytes come on top.
inline constexpr uint64_t kPlistNodeBytes = 128;

class BinaryPlistTable {
 public:
  // False when the bytes lack the magic, a sound trailer or an offset table
  // inside them. The bytes must outlive the table.
  bool Open(const uint8_t* data, size_t size);

  // Every object of a written list stands in its tree at least once: true
  // when a tree of `maxBytes` has room for as many objects as the trailer
  // declares. Checked before anything is kept per object.
  bool DeclaresRoomFor(uint64_t maxBytes) const;

  // True when the tree under the top object nests at most `maxDepth`
  // arrays and dictionaries, holds no object inside itself and would take
  // libplist at most `maxBytes` of memory; false also when the table
  // declares no room for that or a container's references cannot be
  // followed.
  bool FitsWithin(size_t maxDepth, uint64_t maxBytes) const;

  // Calls `visit` with the offset of the first unit and the count of units
  // of each UTF-16 string object of the offset table whose units lie
  // inside the bytes, reached or not. As every object of a written list
  // stands in its tree, false, and no further call, once these strings
  // alone would take more than `maxBytes`. Call it after DeclaresRoomFor,
  // which bounds their number.
  bool ForEachUtf16String(uint64_t maxBytes, const std::function<void(size_t offset, size_t units)>& visit) const;

  // The top object's seconds since 2001-01-01 UTC when it is a date.
  std::optional<double> TopDate() const;

 private:
  struct Object {
    uint8_t marker = 0;
    uint64_t length = 0;       // of data and strings: their bytes or units
    uint64_t children = 0;     // of a container: its items, or a dictionary's keys and values
    size_t contentOffset = 0;  // the first byte after the marker and its count
  };

  std::optional<Object> ObjectAt(uint64_t index) const;
  // The container's child `position`: an item, or a dictionary's keys
  // followed by its values.
  uint64_t RefAt(const Object& container, uint64_t position) const;
  uint64_t ReadUnsigned(size_t offset, size_t size) const;

  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t trailerOffset_ = 0;
  size_t offsetSize_ = 0;
  size_t refSize_ = 0;
  uint64_t objectCount_ = 0;
  uint64_t top_ = 0;
  size_t offsetTable_ = 0;
};
