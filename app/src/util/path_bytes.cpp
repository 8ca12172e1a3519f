/*
 * Converts paths both ways through one shared converter, so that the private-use characters made
 * from invalid bytes on the way in map back on the way out.
 */
#include "util/path_bytes.h"

#include <wx/strconv.h>

namespace {

const wxMBConvUTF8& FileNameConversion() {
  static const wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
  return conversion;
}

}  // namespace

wxString PathFromBytes(const std::string& bytes) {
  if (bytes.empty()) return wxString();
  return wxString(bytes.data(), FileNameConversion(), bytes.size());
}

std::string PathBytes(const wxString& path) {
  const wxScopedCharBuffer bytes = path.mb_str(FileNameConversion());
  return std::string(bytes.data(), bytes.length());
}
