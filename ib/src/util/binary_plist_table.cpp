#include "util/binary_plist_table.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

const size_t kHeaderSize = 8;
const size_t kTrailerSize = 32;
const uint8_t kDateMarker = 0x33;
const uint8_t kDataType = 0x4;
const uint8_t kAsciiStringType = 0x5;
const uint8_t kUtf16StringType = 0x6;

bool IsContainer(uint8_t marker) {
  const uint8_t type = marker >> 4;
  return type == 0xA || type == 0xC || type == 0xD;  // array, set, dictionary
}

// Types whose marker carries a count of items, bytes or units.
bool HasLength(uint8_t marker) {
  const uint8_t type = marker >> 4;
  return IsContainer(marker) || type == kDataType || type == kAsciiStringType || type == kUtf16StringType;
}

size_t UnitSize(uint8_t marker) { return marker >> 4 == kUtf16StringType ? 2 : 1; }

// The memory of the object's own node in libplist's tree. libplist decodes
// a UTF-16 string into a buffer of four bytes a unit.
uint64_t NodeBytes(uint8_t marker, uint64_t length) {
  switch (marker >> 4) {
    case kDataType:
      return kPlistNodeBytes + length;
    case kAsciiStringType:
      return kPlistNodeBytes + length + 1;
    case kUtf16StringType:
      return kPlistNodeBytes + 4 * (length + 1);
    default:
      return kPlistNodeBytes;
  }
}

}  // namespace

// The other methods rely on a true return: they index with the sizes and offsets set here without
// checking them again.
bool BinaryPlistTable::Open(const uint8_t* data, size_t size) {
  if (data == nullptr || size < kHeaderSize + kTrailerSize || memcmp(data, "bplist00", kHeaderSize) != 0) return false;
  data_ = data;
  size_ = size;
  trailerOffset_ = size - kTrailerSize;
  offsetSize_ = data[trailerOffset_ + 6];
  refSize_ = data[trailerOffset_ + 7];
  objectCount_ = ReadUnsigned(trailerOffset_ + 8, 8);
  top_ = ReadUnsigned(trailerOffset_ + 16, 8);
  const uint64_t tableOffset = ReadUnsigned(trailerOffset_ + 24, 8);
  if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return false;
  if (objectCount_ == 0 || top_ >= objectCount_) return false;
  if (tableOffset < kHeaderSize || tableOffset >= trailerOffset_) return false;
  // Dividing avoids the overflow that count times size could have. With 40 bytes of table and
  // 2-byte offsets, at most 20 objects pass.
  if (objectCount_ > (trailerOffset_ - tableOffset) / offsetSize_) return false;
  offsetTable_ = static_cast<size_t>(tableOffset);
  return true;
}

uint64_t BinaryPlistTable::ReadUnsigned(size_t offset, size_t size) const {
  uint64_t value = 0;
  for (size_t i = 0; i < size; ++i) value = (value << 8) | data_[offset + i];
  return value;
}

std::optional<BinaryPlistTable::Object> BinaryPlistTable::ObjectAt(uint64_t index) const {
  const uint64_t offset = ReadUnsigned(offsetTable_ + static_cast<size_t>(index) * offsetSize_, offsetSize_);
  if (offset < kHeaderSize || offset >= trailerOffset_) return std::nullopt;
  Object object;
  object.marker = data_[offset];
  object.contentOffset = static_cast<size_t>(offset) + 1;
  if (!HasLength(object.marker)) return object;

  uint64_t count = object.marker & 0x0F;
  if (count == 0x0F) {
    // A longer count follows as an integer object of 1, 2, 4 or 8 bytes.
    if (object.contentOffset >= trailerOffset_) return std::nullopt;
    const uint8_t intMarker = data_[object.contentOffset];
    if (intMarker >> 4 != 0x1 || (intMarker & 0x0F) > 3) return std::nullopt;
    const size_t intSize = size_t{1} << (intMarker & 0x0F);
    if (intSize >= trailerOffset_ - object.contentOffset) return std::nullopt;
    count = ReadUnsigned(object.contentOffset + 1, intSize);
    object.contentOffset += 1 + intSize;
  }
  const uint64_t room = trailerOffset_ - object.contentOffset;
  if (IsContainer(object.marker)) {
    const uint64_t perItem = object.marker >> 4 == 0xD ? 2 : 1;
    if (count > room / refSize_ / perItem) return std::nullopt;
    object.children = count * perItem;
  } else {
    if (count > room / UnitSize(object.marker)) return std::nullopt;
    object.length = count;
  }
  return object;
}

uint64_t BinaryPlistTable::RefAt(const Object& container, uint64_t position) const {
  return ReadUnsigned(container.contentOffset + static_cast<size_t>(position) * refSize_, refSize_);
}

bool BinaryPlistTable::DeclaresRoomFor(uint64_t maxBytes) const { return objectCount_ <= maxBytes / kPlistNodeBytes; }

bool BinaryPlistTable::FitsWithin(size_t maxDepth, uint64_t maxBytes) const {
  if (!DeclaresRoomFor(maxBytes)) return false;
  const std::optional<Object> top = ObjectAt(top_);
  if (!top) return false;
  if (!IsContainer(top->marker)) return NodeBytes(top->marker, top->length) <= maxBytes;
  if (maxDepth == 0) return false;

  // Each container's height (its levels of nesting) and tree bytes once it
  // is done; kOpen while it lies on the path being walked.
  const uint16_t kUnseen = 0;
  const uint16_t kOpen = UINT16_MAX;
  const size_t depthLimit = std::min<size_t>(maxDepth, kOpen - 1);
  std::vector<uint16_t> height(static_cast<size_t>(objectCount_), kUnseen);
  std::vector<uint64_t> bytes(static_cast<size_t>(objectCount_), 0);
  struct Frame {
    uint64_t index;
    Object object;
    uint64_t next;
    uint16_t deepestChild;
    uint64_t bytes;
  };
  std::vector<Frame> path{{top_, *top, 0, 0, kPlistNodeBytes}};
  height[top_] = kOpen;

  // Adds a finished child to the container on top of the path.
  auto addChild = [&path, maxBytes](uint16_t childHeight, uint64_t childBytes) {
    Frame& parent = path.back();
    parent.deepestChild = std::max(parent.deepestChild, childHeight);
    parent.bytes += std::min(childBytes, maxBytes);
    return parent.bytes <= maxBytes;
  };

  while (!path.empty()) {
    Frame& frame = path.back();
    if (frame.next == frame.object.children) {
      const Frame done = frame;
      path.pop_back();
      height[done.index] = static_cast<uint16_t>(done.deepestChild + 1);
      bytes[done.index] = done.bytes;
      if (!path.empty() && !addChild(height[done.index], done.bytes)) return false;
      continue;
    }
    const uint64_t child = RefAt(frame.object, frame.next++);
    if (child >= objectCount_ || height[child] == kOpen) return false;
    if (height[child] != kUnseen) {
      // Met before on another path; here it may stand deeper.
      if (path.size() + height[child] > depthLimit || !addChild(height[child], bytes[child])) return false;
      continue;
    }
    const std::optional<Object> object = ObjectAt(child);
    if (!object) return false;
    if (!IsContainer(object->marker)) {
      if (!addChild(0, NodeBytes(object->marker, object->length))) return false;
      continue;
    }
    if (path.size() >= depthLimit) return false;
    height[child] = kOpen;
    path.push_back({child, *object, 0, 0, kPlistNodeBytes});
  }
  return true;
}

bool BinaryPlistTable::ForEachUtf16String(uint64_t maxBytes,
                                          const std::function<void(size_t offset, size_t units)>& visit) const {
  uint64_t treeBytes = 0;
  for (uint64_t index = 0; index < objectCount_; ++index) {
    const std::optional<Object> object = ObjectAt(index);
    if (!object || object->marker >> 4 != kUtf16StringType) continue;
    treeBytes += NodeBytes(object->marker, object->length);
    if (treeBytes > maxBytes) return false;
    visit(object->contentOffset, static_cast<size_t>(object->length));
  }
  return true;
}

std::optional<double> BinaryPlistTable::TopDate() const {
  const std::optional<Object> top = ObjectAt(top_);
  if (!top || top->marker != kDateMarker || trailerOffset_ - top->contentOffset < 8) return std::nullopt;
  const uint64_t bits = ReadUnsigned(top->contentOffset, 8);
  double seconds = 0;
  // The big-endian bytes are a host integer by now; copying its bits gives the double without
  // breaking the aliasing rules.
  memcpy(&seconds, &bits, sizeof seconds);
  return seconds;
}
