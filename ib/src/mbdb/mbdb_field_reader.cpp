#include "mbdb/mbdb_field_reader.h"

#include "mbdb/hex_text.h"

namespace {

// Reads the length and content of one field and appends the raw bytes to
// `out`; on failure `out` is left as it was.
bool AppendField(FILE* file, std::string& out) {
  // The manifest's FILE is read by one thread only: the unlocked calls
  // spare a lock per field.
  if (feof_unlocked(file)) return false;
  unsigned char length[2];
  // A short read is the end of the file or a read error; either ends the field.
  if (fread_unlocked(length, 1, 2, file) != 2) return false;
  if (length[0] == 0xFF && length[1] == 0xFF) return true;
  const size_t size = static_cast<size_t>(length[0]) * 256 + length[1];
  if (size == 0) return true;
  const size_t before = out.size();
  out.resize(before + size);
  if (fread_unlocked(&out[before], 1, size, file) == size) return true;
  out.resize(before);
  return false;
}

bool IsPlainText(const char* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x20 || c > 0x7F) return false;
  }
  return true;
}

}  // namespace

bool ReadString(FILE* file, std::string& out) { return AppendField(file, out); }

bool ReadDataString(FILE* file, std::string& out) {
  // Raw bytes land in a reused buffer, so the field costs one allocation.
  thread_local std::string raw;
  raw.clear();
  if (!AppendField(file, raw)) return false;
  if (IsPlainText(raw.data(), raw.size())) {
    out += raw;
    return true;
  }
  const size_t before = out.size();
  out.resize(before + raw.size() * 2);
  for (size_t i = 0; i < raw.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(raw[i]);
    out[before + 2 * i] = HexDigitUpper(c >> 4);
    out[before + 2 * i + 1] = HexDigitUpper(c);
  }
  return true;
}
