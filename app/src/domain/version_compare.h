// Order of dotted version texts such as "2.1.1".
#pragma once

#include <wx/string.h>

// Negative when a is older than b, 0 when equal, positive when newer. Each
// part's leading digits give its number (0 without any); a missing part
// counts as 0.
int CompareVersions(const wxString& a, const wxString& b);
