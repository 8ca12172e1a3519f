// Big-endian integer readers for the manifest's fixed block.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "wb_tool.h"

// Reads the native value of type T at data + startIndex.
template <class T>
T BitConverter(const unsigned char* data, size_t data_size, size_t start_index) {
  assert(data_size - start_index);
  (void)data_size;
  T value;
  memcpy(&value, data + start_index, sizeof(T));
  return value;
}

// Helpers that nothing in the system calls.
// New malloc'd buffer with source[start .. start+size-1] reversed; the
// caller frees it.
unsigned char* ReverseBytes(const unsigned char* source, size_t start, size_t size);

namespace BigEndianBitConverter {

// The reversed copy lives on the stack: the same bytes as ReverseBytes
// gives, without a heap block per field.
template <class T>
T ReadBigEndian(const unsigned char* bytes, size_t start) {
  if (WBIsLittleEndian()) {
    unsigned char copy[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) copy[i] = bytes[start + sizeof(T) - 1 - i];
    return BitConverter<T>(copy, sizeof(T), 0);
  }
  return BitConverter<T>(bytes, sizeof(T), start);
}

inline uint16_t ToUInt16(const unsigned char* bytes, size_t start) { return ReadBigEndian<uint16_t>(bytes, start); }
inline int32_t ToInt32(const unsigned char* bytes, size_t start) { return ReadBigEndian<int32_t>(bytes, start); }
inline uint32_t ToUInt32(const unsigned char* bytes, size_t start) { return ReadBigEndian<uint32_t>(bytes, start); }
inline int64_t ToInt64(const unsigned char* bytes, size_t start) { return ReadBigEndian<int64_t>(bytes, start); }

// Helpers that nothing in the system calls.
inline int16_t ToInt16(const unsigned char* bytes, size_t start) { return ReadBigEndian<int16_t>(bytes, start); }

}  // namespace BigEndianBitConverter
