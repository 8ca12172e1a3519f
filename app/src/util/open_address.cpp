/*
 * Filters addresses by scheme and passes those that qualify to a replaceable launcher kept in a
 * function-local static.
 */
#include "util/open_address.h"

#include <wx/utils.h>

#include <utility>

namespace {

void LaunchDefaultBrowser(const wxString& address) { wxLaunchDefaultBrowser(address, 0); }

BrowserLauncher& CurrentLauncher() {
  static BrowserLauncher launcher = LaunchDefaultBrowser;
  return launcher;
}

}  // namespace

bool IsOpenableAddress(const wxString& address) {
  const wxString lower = address.Lower();
  for (const char* prefix : {"http://", "https://", "file://"}) {
    const wxString scheme(prefix);
    if (lower.StartsWith(scheme) && lower.length() > scheme.length()) return true;
  }
  return false;
}

bool OpenAddress(const wxString& address) {
  if (!IsOpenableAddress(address)) return false;
  CurrentLauncher()(address);
  return true;
}

BrowserLauncher ReplaceBrowserLauncher(BrowserLauncher launcher) {
  // Calling an empty std::function throws, so the default goes in instead.
  if (!launcher) launcher = LaunchDefaultBrowser;
  return std::exchange(CurrentLauncher(), std::move(launcher));
}
