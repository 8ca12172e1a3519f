#include "util/string_util.h"

#include <cstring>

std::string StringUtil::ReplaceAll(const char* text, const char* from, const char* to) {
  std::string result = text;
  const size_t fromLength = strlen(from);
  if (fromLength == 0) return result;
  const size_t toLength = strlen(to);
  for (size_t at = result.find(from); at != std::string::npos; at = result.find(from, at + toLength)) {
    result.replace(at, fromLength, to);
  }
  return result;
}

bool StringUtil::HasInvalidFileNameChar(const wxString& name, wxString* found) {
  const size_t at = name.find_first_of("\\/*:?\"<>|");
  if (at == wxString::npos) return false;
  *found += name[at];
  return true;
}

const char* StringUtil::GetBuildYear() {
  // __DATE__ reads "Mmm dd yyyy", a one-digit day padded with a blank.
  static const char buildDate[] = __DATE__;
  return strrchr(buildDate, ' ') + 1;
}
