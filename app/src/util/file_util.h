// Small file-system operations, the daily log and the size text.
#pragma once

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/string.h>

#include <cstdint>

class FileUtil {
 public:
  virtual ~FileUtil() = default;

  // "%.1f" with the largest of B, KB, MB, GB that keeps the number at 1 or
  // more (B below 1024 bytes, GB above).
  static wxString FormatSize(uint64_t byteCount);

  // Used only on the way to the per-user folders and the daily log, which
  // no running path reaches.
  // Creates one folder; its parent must exist.
  static bool MakeDir(const wxString& path, int mode);
  static bool FileExists(const wxString& path);

  // Helpers that nothing in the system calls.
  // wxDir::Remove with the same flags.
  static bool RemoveDir(const wxString& path, int flags);
  // wxInvalidOffset when the file cannot be opened.
  static wxFileOffset GetFileLength(const wxString& path);
  // A file or a folder.
  static bool PathExists(const wxString& path);
  // Appends folder + "/" + name of each plain file whose lower-cased
  // extension equals that of `sample` (case kept, so a capital sample
  // extension matches nothing).
  static void ListFilesByExtension(const wxString& folder, wxArrayString* out, const wxString& sample);

  // The daily log, defined in daily_log.cpp.
  // <user files folder>/Log/YYYYMMDD.log for today; makes the folders.
  static wxString GetLogFilePath();
  // Helpers that nothing in the system calls.
  // Appends "# HH:MM:SS message" to today's log; an empty message appends
  // a separator line. Nothing happens when the file cannot be opened.
  static void WriteLog(const wxString& message);
};
