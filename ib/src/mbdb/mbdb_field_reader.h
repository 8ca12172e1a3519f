// Readers of the manifest's length-prefixed fields. A field is read only
// when all of its bytes are there: a field that ends exactly at the last
// byte reads, the next read fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// The bytes of a manifest file, read ahead in blocks into one small buffer
// that is used again and again: no call per field, and no buffer as large
// as the file (whose fresh pages alone cost more than reading them).
// A sparse file's holes read as zeros that no phone wrote: the reader
// reads no further than the file's stored blocks could hold.
class ManifestReader {
 public:
  explicit ManifestReader(FILE* file);

  // The next `count` bytes (at most kLongestPeek), read ahead as needed;
  // null when the file ends or fails before them. Valid until the next call.
  const unsigned char* Peek(size_t count);
  void Skip(size_t count) { start += count; }
  bool AtEnd() { return Peek(1) == nullptr; }

  // A field's length bytes and its longest content.
  static constexpr size_t kLongestPeek = 2 + 0xFFFF;

 private:
  static constexpr size_t kBlock = 64 * 1024;
  static constexpr size_t kCapacity = kLongestPeek + kBlock;

  FILE* file;
  // The bytes still to be read before the file has claimed more than its
  // blocks hold.
  uint64_t unread;
  std::unique_ptr<unsigned char[]> buffer;
  size_t start = 0;
  size_t end = 0;
};

// Reads one string field into `out`; false, with nothing consumed and
// `out` as it was, when the field runs past the end.
bool ReadString(ManifestReader& reader, std::string& out);

// Reads one data field into `out`: as text when every byte lies in
// 0x20..0x7F, otherwise as uppercase hex; fails like ReadString.
bool ReadDataString(ManifestReader& reader, std::string& out);
