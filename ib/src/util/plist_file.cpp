#include "util/plist_file.h"

#include <cstdint>
#include <cstdio>

#include "debug_alloc.h"
#include "util/binary_plist_table.h"
#include "util/utils.h"
#include "wb_tool.h"

namespace {

// libplist recurses once per level of a binary list and overflows the stack
// long before any real file's depth; no real file comes near this one.
const size_t kMaxBinaryNesting = 512;

// libplist copies an object once per reference to it, so a small file of
// lists referring to each other again and again becomes a tree of billions
// of nodes. Each reference takes a byte of the file, so a list made of
// distinct objects never has more nodes than bytes.
bool IsSafeForLibplist(const char* bytes, uint32_t length) {
  BinaryPlistTable table;
  return table.Open(reinterpret_cast<const uint8_t*>(bytes), length) && table.FitsWithin(kMaxBinaryNesting, length);
}

}  // namespace

bool ReadPlistFile(const std::string& path, OwnedPlist* root) {
  root->reset();
  const int64_t size = WBGetFileSize(path.c_str());
  // libplist takes 32-bit lengths.
  if (size <= 0 || size >= UINT32_MAX) return false;
  const OwnedFile file(WBfopen(path.c_str(), "rb"));
  if (file == nullptr) return false;
  const OwnedText buffer(static_cast<char*>(DebugCalloc(__FILE__, __LINE__, static_cast<size_t>(size) + 1, 1)));
  if (buffer == nullptr) return false;
  // The file may have shrunk since its size was taken.
  const uint32_t length = static_cast<uint32_t>(fread(buffer.get(), 1, static_cast<size_t>(size), file.get()));
  plist_t parsed = nullptr;
  if (IsBinaryPlist(path.c_str())) {
    if (IsSafeForLibplist(buffer.get(), length)) plist_from_bin(buffer.get(), length, &parsed);
  } else {
    plist_from_xml(buffer.get(), length, &parsed);
  }
  root->reset(parsed);
  return true;
}
