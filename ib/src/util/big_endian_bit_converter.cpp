/*
 * Copies a byte range in reverse order into a malloc block that the caller must free.
 */
#include "util/big_endian_bit_converter.h"

unsigned char* ReverseBytes(const unsigned char* source, size_t start, size_t size) {
  unsigned char* copy = static_cast<unsigned char*>(malloc(size));
  if (copy == nullptr) return nullptr;
  for (size_t i = 0; i < size; ++i) copy[i] = source[start + size - 1 - i];
  return copy;
}
