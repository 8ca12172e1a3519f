/*
 * Answers questions about files and folders, makes and removes folders, and turns a byte count
 * into readable text. No state is kept between calls. The listing compares extensions as plain
 * text, through the same helper for the sample and for each file found.
 */
#include "util/file_util.h"

#include <sys/stat.h>

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/log.h>

namespace {

// The text after the last ".", or the whole name when there is none.
wxString ExtensionOf(const wxString& name) {
  const size_t lastDot = name.rfind('.');
  return lastDot == wxString::npos ? name : name.substr(lastDot + 1);
}

}  // namespace

// The toolkit reports failures through its log; these helpers report them
// by their results only, hence the wxLogNull in each.

bool FileUtil::RemoveDir(const wxString& path, int flags) {
  wxLogNull quiet;
  return wxDir::Remove(path, flags);
}

bool FileUtil::MakeDir(const wxString& path, int mode) {
  // Also false when the folder already exists; the process umask can take bits away from the mode.
  return mkdir(path.fn_str(), static_cast<mode_t>(mode & 0xFFFF)) == 0;
}

wxFileOffset FileUtil::GetFileLength(const wxString& path) {
  wxLogNull quiet;
  wxFile file(path, wxFile::read);
  return file.IsOpened() ? file.Length() : wxInvalidOffset;
}

bool FileUtil::FileExists(const wxString& path) { return wxFile::Exists(path); }

bool FileUtil::PathExists(const wxString& path) { return FileExists(path) || wxDir::Exists(path); }

void FileUtil::ListFilesByExtension(const wxString& folder, wxArrayString* out, const wxString& sample) {
  wxLogNull quiet;
  wxDir dir(folder);
  if (!dir.IsOpened()) return;
  const wxString wanted = ExtensionOf(sample);
  wxString name;
  for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name)) {
    // Only the found name is lowered: sample "a.png" matches "B.PNG", and also a file named just
    // "png", since a name without a dot counts as its own extension.
    if (ExtensionOf(name).Lower() == wanted) out->Add(folder + "/" + name);
  }
}

wxString FileUtil::FormatSize(uint64_t byteCount) {
  const double bytes = static_cast<double>(byteCount);
  const double kb = bytes / 1024;
  // 1536 bytes make kb 1.5 and mb less than 1, hence "1.5 KB".
  if (kb < 1) return wxString::Format("%.1f B", bytes);
  const double mb = kb / 1024;
  if (mb < 1) return wxString::Format("%.1f KB", kb);
  const double gb = mb / 1024;
  if (gb < 1) return wxString::Format("%.1f MB", mb);
  return wxString::Format("%.1f GB", gb);
}
