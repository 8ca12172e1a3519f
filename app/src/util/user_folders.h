// The user's documents folder and the program's per-user folders under it.
// Each call creates the folders it names when they are missing.
#pragma once

#include <wx/string.h>

// No running path reaches these: only the helpers below and the daily log
// use them.
// The documents folder for identifier 5; empty for any other identifier.
wxString GetSpecialFolderPath(int csidl);
wxString GetMyDocumentsDir();
// Documents/<brand><suffix>/<product title>, made one level at a time;
// failures to make a folder are ignored.
wxString EnsureUserDir(const wxString& suffix);
// Documents/Velmora files/Velmora Quillbox
wxString GetUserFilesDir();

// Helpers that nothing in the system calls.
// Documents/Velmora/Velmora Quillbox
wxString GetUserDir();
// GetUserFilesDir() + "/DR_QUILLBOX.cfg"
wxString GetUserConfigPath();
