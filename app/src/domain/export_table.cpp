#include "domain/export_table.h"

#include <cstdint>

#include "utf8_encoder.h"

namespace {

#if wxUSE_UNICODE_WCHAR
// The code point that starts at units[*i], with *i moved to its last unit;
// -1 for a unit that is no character (a lone surrogate).
int32_t CodePointAt(const wchar_t* units, size_t count, size_t* i) {
  uint32_t code = static_cast<uint32_t>(units[*i]);
  if constexpr (sizeof(wchar_t) == 2) {
    const bool pairStart = code >= 0xD800 && code < 0xDC00;
    if (pairStart && *i + 1 < count && units[*i + 1] >= 0xDC00 && units[*i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<uint32_t>(units[++*i]) - 0xDC00);
    }
  }
  if ((code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) return -1;
  return static_cast<int32_t>(code);
}

bool IsAscii8(const wchar_t* units) {
  uint32_t any = 0;
  for (size_t k = 0; k < 8; ++k) any |= static_cast<uint32_t>(units[k]);
  return any < 0x80;
}

#endif

// Appends the UTF-8 form of `text`; false, with `out` as it was, when the
// text holds a code unit that is no character. Done here rather than
// through the toolkit's converter, which allocates a buffer per text:
// pages hold hundreds of thousands of cells.
bool AppendUtf8(const wxString& text, std::string* out) {
#if wxUSE_UNICODE_WCHAR
  const wchar_t* units = text.wc_str();
  const size_t count = text.length();
  const size_t start = out->size();
  // Room for the longest form; cut to what was written.
  out->resize(start + 4 * count);
  char* next = out->data() + start;
  for (size_t i = 0; i < count; ++i) {
    // Runs of plain ASCII, the bulk of most texts, go eight units at a time.
    while (i + 8 <= count && IsAscii8(units + i)) {
      for (size_t k = 0; k < 8; ++k) next[k] = static_cast<char>(units[i + k]);
      next += 8;
      i += 8;
    }
    if (i == count) break;
    const int32_t code = CodePointAt(units, count, &i);
    if (code < 0) {
      out->resize(start);
      return false;
    }
    next = EncodeUtf8(static_cast<uint32_t>(code), next);
  }
  out->resize(static_cast<size_t>(next - out->data()));
  return true;
#else
  const wxScopedCharBuffer utf8 = text.utf8_str();
  if (utf8.data() == nullptr) return false;
  out->append(utf8.data(), utf8.length());
  return true;
#endif
}

}  // namespace

void ExportTable::StartRow() { rowStarts.push_back(cellEnds.size()); }

void ExportTable::AddCell(std::string_view utf8) {
  bytes.append(utf8);
  cellEnds.push_back(bytes.size());
}

void ExportTable::AddCell(const wxString& text) {
  AppendUtf8(text, &bytes);
  cellEnds.push_back(bytes.size());
}

std::string_view ExportTable::Cell(size_t cell) const {
  const size_t start = cell == 0 ? 0 : cellEnds[cell - 1];
  return std::string_view(bytes).substr(start, cellEnds[cell] - start);
}
