// Names of the media copies: they come from the backup, so they are kept
// inside the chosen folder and never replace a file there.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <unordered_map>

// The files a page export writes, and replaces when they are there.
namespace page_file_names {
inline constexpr char kCallHistory[] = "Call History.html";
inline constexpr char kContacts[] = "Contacts.html";
inline constexpr char kMessages[] = "Messages.html";
inline constexpr char kNotes[] = "Notes.html";
inline constexpr char kSafari[] = "Safari.html";
inline constexpr char kCalendar[] = "Calendar.html";
inline constexpr char kReminders[] = "Reminders.html";
}  // namespace page_file_names

// The last path component of `name` ("/" and "\" both separate); an empty
// name, "." or ".." becomes "unnamed".
wxString SafeCopyName(const wxString& name);

// The paths the copies of one export take in a folder, as file-system
// bytes: folder + "/" + name, then with " (2)", " (3)", ... before the
// extension. A name longer than the folder's file system allows is
// shortened before its extension, never inside a UTF-8 sequence.
class CopyPaths {
 public:
  explicit CopyPaths(const std::string& outputFolder);

  // The first path for a copy named `name` that nothing in the folder
  // holds yet, a dangling link included, and that is no page's file (a
  // later page export would replace the copy), from the number last handed out
  // for that name on: many copies of one name cost a look-up or two each,
  // not one per earlier copy. Another writer may still take it before the
  // copy does.
  std::string NextUnused(const std::string& name);
  // The path NextUnused handed out last for `name` is taken now (by the
  // copy, or by another writer); the next one goes past it.
  void Taken(const std::string& name);

 private:
  std::string NameNumbered(const std::string& name, unsigned long number) const;

  std::string folder;
  size_t longestName;
  // By name: the number NextUnused handed out last, or 1.
  std::unordered_map<std::string, unsigned long> numbers;
};
