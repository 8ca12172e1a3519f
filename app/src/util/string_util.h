// Small text helpers.
#pragma once

#include <wx/string.h>

#include <string>

class StringUtil {
 public:
  virtual ~StringUtil() = default;

  // Replaces each `from` left to right; the replacement text is not scanned
  // again. An empty `from` leaves the text unchanged.
  static std::string ReplaceAll(const char* text, const char* from, const char* to);
  // True when `name` holds one of \ / * : ? " < > |; the leftmost is then
  // appended to *found.
  static bool HasInvalidFileNameChar(const wxString& name, wxString* found);
  // The four-digit year of the build date.
  static const char* GetBuildYear();
};
