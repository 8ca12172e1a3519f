// File-system paths are bytes, and a backup's folder name need not be
// valid UTF-8: these turn them into the program's texts and back without
// losing a byte, as the toolkit converts file names on a UTF-8 system.
#pragma once

#include <wx/string.h>

#include <string>

// Each byte that is not part of valid UTF-8 becomes a private-use
// character that PathBytes turns back into that byte.
wxString PathFromBytes(const std::string& bytes);
std::string PathBytes(const wxString& path);
