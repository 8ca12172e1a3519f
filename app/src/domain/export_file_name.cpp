#include "domain/export_file_name.h"

#include <sys/stat.h>

namespace {

// A dangling link counts as taken too. Any other failure leaves the name to
// the copy, which creates its file exclusively and so fails on its own.
bool IsTaken(const wxString& path) {
  struct stat info;
  return lstat(path.utf8_str(), &info) == 0;
}

}  // namespace

wxString SafeCopyName(const wxString& name) {
  const size_t lastSeparator = name.find_last_of("/\\");
  const wxString last = lastSeparator == wxString::npos ? name : name.substr(lastSeparator + 1);
  if (last.empty() || last == "." || last == "..") return "unnamed";
  return last;
}

wxString UnusedCopyPath(const wxString& folder, const wxString& name) {
  const wxString first = folder + "/" + name;
  if (!IsTaken(first)) return first;
  // A leading dot starts a hidden name, not an extension.
  const size_t dot = name.rfind('.');
  const bool hasExtension = dot != wxString::npos && dot > 0;
  const wxString stem = hasExtension ? name.substr(0, dot) : name;
  const wxString extension = hasExtension ? name.substr(dot) : wxString();
  for (unsigned long number = 2;; ++number) {
    const wxString candidate = wxString::Format("%s/%s (%lu)%s", folder, stem, number, extension);
    if (!IsTaken(candidate)) return candidate;
  }
}
