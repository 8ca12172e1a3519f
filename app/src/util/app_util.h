// Where the program's files lie: the program sits in a subfolder of the
// install folder, which holds "option.cfg", "Themes/" and "template.html".
#pragma once

#include <wx/string.h>

class AppUtil {
 public:
  virtual ~AppUtil() = default;

  // The folder that holds the running program, with "/" separators.
  static wxString GetExeDir();
  // The parent of GetExeDir().
  static wxString GetInstallDir();
  // `path` with backslashes turned into "/" and cut before its last "/";
  // empty when it has none.
  static wxString ParentFolder(const wxString& path);

  // Helpers that nothing in the system calls.
  // Opens the folder in the desktop's file manager; the outcome is ignored.
  static void OpenInExplorer(const wxString& folder);
};

// GetInstallDir() + "/option.cfg".
wxString GetOptionFilePath();
