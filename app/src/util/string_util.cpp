/*
 * Handles plain text: literal replacement, UTF-8 decoding that substitutes U+FFFD for bad input
 * rather than failing, a file-name check and the build year. The decoder reads a lead byte, asks
 * SequenceAfter for the sequence length and the limits of the second byte, then consumes
 * continuation bytes while they fit.
 */
#include "util/string_util.h"

#include <cstdint>
#include <cstring>

std::string StringUtil::ReplaceAll(const char* text, const char* from, const char* to) {
  std::string result = text;
  const size_t fromLength = strlen(from);
  // An empty text matches at every position, so the loop below would never end.
  if (fromLength == 0) return result;
  const size_t toLength = strlen(to);
  // The search resumes behind the inserted text: "aa" with "a" replaced by "aa" gives "aaaa".
  for (size_t at = result.find(from); at != std::string::npos; at = result.find(from, at + toLength)) {
    result.replace(at, fromLength, to);
  }
  return result;
}

namespace {

const wchar_t kReplacement = 0xFFFD;

// The continuation bytes a lead byte needs and the range of the first of
// them (which excludes overlong forms, surrogates and values above
// U+10FFFF); false for a byte that cannot start a sequence.
bool SequenceAfter(unsigned char lead, int* continuations, unsigned char* low, unsigned char* high) {
  *low = 0x80;
  *high = 0xBF;
  // 0xC0 and 0xC1 could only begin overlong forms, so they end up in the false branch.
  if (lead >= 0xC2 && lead <= 0xDF) {
    *continuations = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    *continuations = 2;
    if (lead == 0xE0) *low = 0xA0;
    if (lead == 0xED) *high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    *continuations = 3;
    if (lead == 0xF0) *low = 0x90;
    if (lead == 0xF4) *high = 0x8F;
  } else {
    return false;
  }
  return true;
}

}  // namespace

wxString StringUtil::FromUtf8(const char* text, size_t length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::wstring decoded;
  decoded.reserve(length);
  size_t at = 0;
  while (at < length) {
    const unsigned char lead = bytes[at++];
    if (lead < 0x80) {
      decoded += static_cast<wchar_t>(lead);
      continue;
    }
    int continuations = 0;
    unsigned char low = 0;
    unsigned char high = 0;
    if (!SequenceAfter(lead, &continuations, &low, &high)) {
      decoded += kReplacement;
      continue;
    }
    // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x3F >> 2 = 0x0F, which leaves
    // 2; the two continuation bytes then make it 0x82 and 0x20AC.
    uint32_t code = lead & (0x3F >> continuations);
    bool complete = true;
    for (int i = 0; i < continuations; ++i) {
      const unsigned char least = i == 0 ? low : 0x80;
      const unsigned char most = i == 0 ? high : 0xBF;
      // A byte that does not continue the sequence starts the next one.
      if (at == length || bytes[at] < least || bytes[at] > most) {
        complete = false;
        break;
      }
      code = (code << 6) | (bytes[at++] & 0x3F);
    }
    // The byte that broke a sequence was not consumed: E2 82 41 gives U+FFFD and then "A".
    decoded += complete ? static_cast<wchar_t>(code) : kReplacement;
  }
  return wxString(decoded);
}

bool StringUtil::HasInvalidFileNameChar(const wxString& name, wxString* found) {
  const size_t at = name.find_first_of("\\/*:?\"<>|");
  if (at == wxString::npos) return false;
  *found += name[at];
  return true;
}

const char* StringUtil::GetBuildYear() {
  // Static, because the returned pointer points into this array.
  static const char buildDate[] = __DATE__;
  return YearOfDate(buildDate);
}

// The text must contain a blank, as strrchr returns null without one.
const char* StringUtil::YearOfDate(const char* date) { return strrchr(date, ' ') + 1; }
