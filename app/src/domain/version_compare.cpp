#include "domain/version_compare.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <vector>

namespace {

// The leading digits of each part without leading zeros, so that numbers
// of any length compare exactly: first by length, then digit by digit.
std::vector<wxString> VersionNumbers(const wxString& version) {
  std::vector<wxString> numbers;
  const wxArrayString parts = wxSplit(version, '.', '\0');
  for (const wxString& part : parts) {
    size_t end = 0;
    while (end < part.length() && part[end] >= '0' && part[end] <= '9') ++end;
    size_t start = 0;
    while (start < end && part[start] == '0') ++start;
    numbers.push_back(part.substr(start, end - start));
  }
  return numbers;
}

int CompareNumbers(const wxString& a, const wxString& b) {
  if (a.length() != b.length()) return a.length() < b.length() ? -1 : 1;
  const int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

int CompareVersions(const wxString& a, const wxString& b) {
  const std::vector<wxString> left = VersionNumbers(a);
  const std::vector<wxString> right = VersionNumbers(b);
  for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const int order = CompareNumbers(i < left.size() ? left[i] : wxString(), i < right.size() ? right[i] : wxString());
    if (order != 0) return order;
  }
  return 0;
}
