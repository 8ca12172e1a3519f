// Helpers the file writers share: integers in either byte order and the
// size check of a picture.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace testsupport {

inline void PutU16(std::string& out, unsigned value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}

inline void PutU32(std::string& out, uint32_t value) {
  PutU16(out, value >> 16);
  PutU16(out, value & 0xFFFF);
}

inline void PutLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Throws std::invalid_argument unless both sides run from 1 to `limit`.
inline void CheckImageSize(int width, int height, int limit) {
  if (width < 1 || height < 1 || width > limit || height > limit)
    throw std::invalid_argument("image size out of range: " + std::to_string(width) + " x " + std::to_string(height));
}

}  // namespace testsupport
