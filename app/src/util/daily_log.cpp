#include "util/file_util.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/log.h>

#include "util/user_folders.h"

// FileUtil's daily log, apart from its other helpers: the log alone needs
// the per-user folders, and they make their folders with MakeDir.

wxString FileUtil::GetLogFilePath() {
  wxString date = wxDateTime::Now().Format("%Y-%m-%d");
  date.Replace("-", "");
  const wxString folder = GetUserFilesDir() + "/" + "Log";
  if (!wxDir::Exists(folder)) MakeDir(folder, 0777);
  return folder + "/" + date + ".log";
}

void FileUtil::WriteLog(const wxString& message) {
  const wxString path = GetLogFilePath();
  wxString piece = "# ";
  if (message.empty()) {
    piece += wxString('.', 45) + "\n";
  } else {
    piece += wxDateTime::Now().Format("%H:%M:%S") + " " + message;
  }
  wxLogNull quiet;
  wxFile file(path, FileExists(path) ? wxFile::write_append : wxFile::write);
  if (!file.IsOpened()) return;
  file.Write(piece, wxConvUTF8);
}
