/*
 * Finds the program's folders by cutting parts off the running executable's path, and has the
 * desktop open a folder.
 */
#include "util/app_util.h"

#include <wx/stdpaths.h>
#include <wx/utils.h>

wxString AppUtil::GetExeDir() { return ParentFolder(wxStandardPaths::Get().GetExecutablePath()); }

wxString AppUtil::GetInstallDir() { return ParentFolder(GetExeDir()); }

void AppUtil::OpenInExplorer(const wxString& folder) { wxLaunchDefaultApplication(folder); }

wxString AppUtil::ParentFolder(const wxString& path) {
  wxString folder = path;
  folder.Replace("\\", "/");
  const size_t lastSlash = folder.rfind('/');
  // "/opt/app/bin" gives "/opt/app"; "/app" gives an empty text, its only slash being at 0.
  return lastSlash == wxString::npos ? wxString() : folder.substr(0, lastSlash);
}

wxString GetOptionFilePath() { return AppUtil::GetInstallDir() + "/option.cfg"; }
