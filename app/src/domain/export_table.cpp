#include "domain/export_table.h"

#include <cstdint>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "utf8_encoder.h"

namespace {

// The most bytes one code unit becomes: a control character's "\u00XX".
constexpr size_t kMostBytesPerUnit = 6;

// What RapidJSON's Writer puts after a backslash for each byte below 0x80:
// 0 where the byte stands as it is, 'u' for "\u00XX".
struct AsciiEscapes {
  constexpr AsciiEscapes() : letter() {
    for (unsigned c = 0; c < 0x20; ++c) letter[c] = 'u';
    letter['\b'] = 'b';
    letter['\t'] = 't';
    letter['\n'] = 'n';
    letter['\f'] = 'f';
    letter['\r'] = 'r';
    letter['"'] = '"';
    letter['\\'] = '\\';
  }
  char letter[0x80];
};
constexpr AsciiEscapes kEscapes;
constexpr char kHexDigits[] = "0123456789ABCDEF";

inline char* PutAscii(unsigned c, char* out) {
  const char letter = kEscapes.letter[c];
  if (letter == 0) {
    *out = static_cast<char>(c);
    return out + 1;
  }
  out[0] = '\\';
  out[1] = letter;
  if (letter != 'u') return out + 2;
  out[2] = '0';
  out[3] = '0';
  out[4] = kHexDigits[c >> 4];
  out[5] = kHexDigits[c & 0xF];
  return out + 6;
}

// Bytes from 0x80 up are UTF-8 and stand as they are.
char* PutUtf8(std::string_view utf8, char* out) {
  for (const char byte : utf8) {
    const auto c = static_cast<unsigned char>(byte);
    if (c < 0x80) {
      out = PutAscii(c, out);
    } else {
      *out++ = byte;
    }
  }
  return out;
}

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

#if defined(__SSE2__) && WCHAR_MAX > 0xFFFF
// Writes the first eight units as bytes and returns how many of them, from
// the first on, stand as they are: plain ASCII, no escape, no control
// character. The eight are checked and narrowed side by side; the bytes
// after that many are left for the caller to write over.
size_t PutPlainRun8(const wchar_t* units, char* out) {
  const auto special = [](__m128i four) {
    const __m128i outside = _mm_or_si128(_mm_cmplt_epi32(four, _mm_set1_epi32(0x20)),
                                         _mm_cmpgt_epi32(four, _mm_set1_epi32(0x7F)));
    const __m128i escaped = _mm_or_si128(_mm_cmpeq_epi32(four, _mm_set1_epi32('"')),
                                         _mm_cmpeq_epi32(four, _mm_set1_epi32('\\')));
    return _mm_movemask_epi8(_mm_or_si128(outside, escaped));
  };
  const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
  const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 4));
  const __m128i halves = _mm_packs_epi32(first, second);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(halves, halves));
  // Four mask bits per unit.
  const unsigned specials = static_cast<unsigned>(special(first)) | static_cast<unsigned>(special(second)) << 16;
  return specials == 0 ? 8 : static_cast<size_t>(__builtin_ctz(specials)) / 4;
}
#else
// Without the vector instructions every unit takes the general way.
size_t PutPlainRun8(const wchar_t*, char*) { return 0; }
#endif

// The escaped UTF-8 of the units, converted here rather than through the
// toolkit's converter, which allocates a buffer per text; null when a unit
// is no character. Room for kMostBytesPerUnit bytes per unit is needed.
char* PutWide(const wchar_t* units, size_t count, char* out) {
  size_t i = 0;
  while (i < count) {
    // Runs of plain ASCII, the bulk of most texts, go eight units at a time.
    if (count - i >= 8) {
      const size_t plain = PutPlainRun8(units + i, out);
      out += plain;
      i += plain;
      if (plain == 8) continue;
    }
    const auto unit = static_cast<uint32_t>(units[i]);
    if (unit < 0x80) {
      out = PutAscii(unit, out);
    } else {
      const int32_t code = CodePointAt(units, count, &i);
      if (code < 0) return nullptr;
      out = EncodeUtf8(static_cast<uint32_t>(code), out);
    }
    ++i;
  }
  return out;
}
#endif

}  // namespace

ExportTable::ExportTable() {
  json.Put('[');
  json.Put(']');
}

void ExportTable::StartRow() {
  json.Pop(1);
  char* out = json.Push(rowCount > 0 ? 4 : 3);
  if (rowCount > 0) *out++ = ',';
  out[0] = '[';
  out[1] = ']';
  out[2] = ']';
  ++rowCount;
  rowCells = 0;
}

char* ExportTable::OpenCell(size_t escapedBytes) {
  // A cell before the first row starts one: the text stays an array of rows.
  if (rowCount == 0) StartRow();
  json.Pop(2);
  // A separator, the quotes and the two closing brackets around the text.
  const size_t room = escapedBytes + 5;
  char* out = json.Push(room);
  reservedEnd = out + room;
  if (rowCells++ > 0) *out++ = ',';
  *out++ = '"';
  return out;
}

void ExportTable::CloseCell(char* end) {
  end[0] = '"';
  end[1] = ']';
  end[2] = ']';
  json.Pop(static_cast<size_t>(reservedEnd - (end + 3)));
}

void ExportTable::AddCell(std::string_view utf8) {
  char* start = OpenCell(kMostBytesPerUnit * utf8.size());
  CloseCell(PutUtf8(utf8, start));
}

void ExportTable::AddCell(const wxString& text) {
#if wxUSE_UNICODE_WCHAR
  const size_t count = text.length();
  char* start = OpenCell(kMostBytesPerUnit * count);
  char* end = PutWide(text.wc_str(), count, start);
  CloseCell(end != nullptr ? end : start);
#else
  const wxScopedCharBuffer utf8 = text.utf8_str();
  AddCell(std::string_view(utf8.data() != nullptr ? utf8.data() : "", utf8.length()));
#endif
}
