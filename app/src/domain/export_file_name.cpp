#include "domain/export_file_name.h"

#include <strings.h>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A dangling link counts as taken too. Any other failure leaves the name to
// the copy, which creates its file exclusively and so fails on its own.
bool IsTaken(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Without regard to ASCII case: the folder may lie on a file system that
// does not tell "notes.HTML" from "Notes.html".
bool IsPageFileName(const std::string& name) {
  namespace pages = page_file_names;
  for (const char* page : {pages::kCallHistory, pages::kContacts, pages::kMessages, pages::kNotes, pages::kSafari,
                           pages::kCalendar, pages::kReminders}) {
    if (strcasecmp(name.c_str(), page) == 0) return true;
  }
  return false;
}

size_t LongestNameIn(const std::string& folder) {
  const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<size_t>(longest) : NAME_MAX;
}

// At most `limit` bytes of `text`, cut before the start of a character.
std::string CutToBytes(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text;
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

}  // namespace

wxString SafeCopyName(const wxString& name) {
  const size_t lastSeparator = name.find_last_of("/\\");
  const wxString last = lastSeparator == wxString::npos ? name : name.substr(lastSeparator + 1);
  if (last.empty() || last == "." || last == "..") return "unnamed";
  return last;
}

CopyPaths::CopyPaths(const std::string& outputFolder)
    : folder(outputFolder), longestName(LongestNameIn(outputFolder)) {}

std::string CopyPaths::NextUnused(const std::string& name) {
  unsigned long& number = numbers.try_emplace(name, 1).first->second;
  for (;; ++number) {
    const std::string fileName = NameNumbered(name, number);
    if (IsPageFileName(fileName)) continue;
    std::string candidate = folder + "/" + fileName;
    if (!IsTaken(candidate)) return candidate;
  }
}

void CopyPaths::Taken(const std::string& name) { ++numbers.try_emplace(name, 1).first->second; }

std::string CopyPaths::NameNumbered(const std::string& name, unsigned long number) const {
  // A leading dot starts a hidden name, not an extension; a tail too long
  // to leave room for the stem is no extension either.
  std::string stem = name;
  std::string extension;
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0 && name.size() - dot <= longestName / 2) {
    stem = name.substr(0, dot);
    extension = name.substr(dot);
  }
  const std::string suffix = number == 1 ? std::string() : " (" + std::to_string(number) + ")";
  return CutToBytes(stem, longestName - extension.size() - suffix.size()) + suffix + extension;
}
