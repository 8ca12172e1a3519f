#include "mbdb/mbdb_field_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "mbdb/hex_text.h"

namespace {

// File systems that compress keep fewer blocks than a file has bytes, but
// none a manifest this many times fewer: its digests do not compress.
const uint64_t kMostBytesPerStoredByte = 16;

// The most bytes that the file's stored blocks can hold; no bound when the
// file system tells no blocks.
uint64_t MostBytesHeld(FILE* file) {
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || info.st_blocks <= 0) return UINT64_MAX;
  return static_cast<uint64_t>(info.st_blocks) * 512 * kMostBytesPerStoredByte;
}

}  // namespace

ManifestReader::ManifestReader(FILE* opened)
    : file(opened), unread(MostBytesHeld(opened)), buffer(new unsigned char[kCapacity]) {}

const unsigned char* ManifestReader::Peek(size_t count) {
  if (end - start >= count) return buffer.get() + start;
  if (count > kLongestPeek) return nullptr;
  memmove(buffer.get(), buffer.get() + start, end - start);
  end -= start;
  start = 0;
  // Blocks of a size that the C library hands over fastest.
  while (end < count) {
    // The manifest is read by one thread only: no lock per block.
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(std::min(kBlock, kCapacity - end), unread));
    const size_t read = wanted != 0 ? fread_unlocked(buffer.get() + end, 1, wanted, file) : 0;
    if (read == 0) return nullptr;
    end += read;
    unread -= read;
  }
  return buffer.get();
}

namespace {

// Finds the content of the field at the reader and moves past it; false,
// with nothing consumed, when the field runs past the end.
bool TakeField(ManifestReader& reader, const unsigned char** content, size_t* size) {
  const unsigned char* length = reader.Peek(2);
  if (length == nullptr) return false;
  // 0xFFFF marks an absent field: no bytes follow.
  *size = length[0] == 0xFF && length[1] == 0xFF ? 0 : static_cast<size_t>(length[0]) * 256 + length[1];
  const unsigned char* field = reader.Peek(2 + *size);
  if (field == nullptr) return false;
  *content = field + 2;
  reader.Skip(2 + *size);
  return true;
}

bool IsPlainText(const unsigned char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (bytes[i] < 0x20 || bytes[i] > 0x7F) return false;
  return true;
}

}  // namespace

bool ReadString(ManifestReader& reader, std::string& out) {
  const unsigned char* content;
  size_t size;
  if (!TakeField(reader, &content, &size)) return false;
  out.assign(reinterpret_cast<const char*>(content), size);
  return true;
}

bool ReadDataString(ManifestReader& reader, std::string& out) {
  const unsigned char* content;
  size_t size;
  if (!TakeField(reader, &content, &size)) return false;
  if (IsPlainText(content, size)) out.assign(reinterpret_cast<const char*>(content), size);
  else out = UppercaseHex(content, size);
  return true;
}
