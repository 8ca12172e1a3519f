// Small text helpers.
#pragma once

#include <wx/string.h>

#include <string>

class StringUtil {
 public:
  virtual ~StringUtil() = default;

  // The UTF-8 bytes as text, each ill-formed sequence (its longest valid
  // start, or else one byte) as U+FFFD and the rest kept.
  static wxString FromUtf8(const char* text, size_t length);
  // The four-digit year of the build date.
  static const char* GetBuildYear();
  // The year of a date text in the compiler's form "Mmm dd yyyy", a
  // one-digit day padded with a blank: the part behind its last blank.
  static const char* YearOfDate(const char* date);

  // Helpers that nothing in the system calls.
  // Replaces each `from` left to right; the replacement text is not scanned
  // again. An empty `from` leaves the text unchanged.
  static std::string ReplaceAll(const char* text, const char* from, const char* to);
  // True when `name` holds one of \ / * : ? " < > |; the leftmost is then
  // appended to *found.
  static bool HasInvalidFileNameChar(const wxString& name, wxString* found);
};
