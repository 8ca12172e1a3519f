// Names of the media copies: they come from the backup, so they are kept
// inside the chosen folder and never replace a file there.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>

// The last path component of `name` ("/" and "\" both separate); an empty
// name, "." or ".." becomes "unnamed".
wxString SafeCopyName(const wxString& name);

// The paths one copy may take in a folder, as file-system bytes: folder +
// "/" + name, then with " (2)", " (3)", ... before the extension. A name
// longer than the folder's file system allows is shortened before its
// extension, never inside a UTF-8 sequence.
class CopyPathCandidates {
 public:
  CopyPathCandidates(const std::string& folder, const std::string& name);

  // The next candidate that nothing in the folder holds yet, a dangling
  // link included; another writer may still take it before the copy does.
  std::string NextUnused();

 private:
  std::string PathNumbered(unsigned long number) const;

  std::string folder;
  std::string stem;
  std::string extension;
  size_t longestName;
  unsigned long lastNumber = 0;
};
