#include "wb_tool.h"

#include <sys/stat.h>

#include <cstring>

FILE* WBfopen(const char* utf8Path, const char* mode) {
  if (utf8Path == nullptr || mode == nullptr) return nullptr;
  FILE* file = fopen(utf8Path, mode);
  if (file == nullptr) return nullptr;
  // A directory opens on this platform but cannot be read like a file.
  struct stat info;
  if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
    fclose(file);
    return nullptr;
  }
  return file;
}

int64_t WBGetFileSize(const char* utf8Path) {
  struct stat info;
  if (utf8Path == nullptr || stat(utf8Path, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<int64_t>(info.st_size);
}

int WBIsLittleEndian(void) {
  const uint16_t probe = 1;
  unsigned char first;
  memcpy(&first, &probe, 1);
  return first == 1;
}

int WBOneUnicode2UTF8(const void* unit, int sizeInBytes, char* out) {
  if (unit == nullptr || out == nullptr || sizeInBytes != 2) return 0;
  uint16_t code;
  memcpy(&code, unit, 2);
  unsigned char* bytes = reinterpret_cast<unsigned char*>(out);
  if (code < 0x80) {
    bytes[0] = static_cast<unsigned char>(code);
    return 1;
  }
  if (code < 0x800) {
    bytes[0] = static_cast<unsigned char>(0xC0 | (code >> 6));
    bytes[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 2;
  }
  bytes[0] = static_cast<unsigned char>(0xE0 | (code >> 12));
  bytes[1] = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
  bytes[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
  return 3;
}
