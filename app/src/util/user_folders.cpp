/*
 * Builds the per-user paths under the documents folder, making the brand folder first and the
 * product folder inside it. The config path is built on the same step, so merely asking for it can
 * create folders.
 */
#include "util/user_folders.h"

#include <wx/stdpaths.h>

#include "util/file_util.h"
#include "util/product_strings.h"

namespace {

// The shell's identifier of the documents folder.
constexpr int kDocumentsFolder = 5;

}  // namespace

wxString GetSpecialFolderPath(int csidl) {
  if (csidl != kDocumentsFolder) return wxString();
  return wxStandardPaths::Get().GetDocumentsDir();
}

wxString GetMyDocumentsDir() { return GetSpecialFolderPath(kDocumentsFolder); }

wxString EnsureUserDir(const wxString& suffix) {
  wxString path = GetMyDocumentsDir();
  // Gives the whole path one separator, matching the parts appended below.
  path.Replace("\\", "/");
  path += "/" + GetBrandName() + suffix;
  FileUtil::MakeDir(path, 0777);
  path += "/" + BuildProductTitle();
  FileUtil::MakeDir(path, 0777);
  return path;
}

wxString GetUserFilesDir() { return EnsureUserDir(" files"); }

wxString GetUserDir() { return EnsureUserDir(""); }

wxString GetUserConfigPath() { return GetUserFilesDir() + "/" + GetProductCode() + ".cfg"; }
