// Names of the media copies: they come from the backup, so they are kept
// inside the chosen folder and never replace a file there.
#pragma once

#include <wx/string.h>

// The last path component of `name` ("/" and "\" both separate); an empty
// name, "." or ".." becomes "unnamed".
wxString SafeCopyName(const wxString& name);
// folder + "/" + name, or with " (2)", " (3)", ... before the extension,
// whichever is not taken yet.
wxString UnusedCopyPath(const wxString& folder, const wxString& name);
