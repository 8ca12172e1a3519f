/*
 * Packs the entries into a ZIP and writes it as the install folder's theme archive, after
 * registering the start-up handlers.
 */
#include "window/installed_theme.h"

#include "toolkit_setup.h"
#include "util/app_util.h"

void WriteInstalledTheme(const std::vector<testsupport::ZipEntry>& entries) {
  RegisterStartupHandlers();
  testsupport::WriteThemeArchive((AppUtil::GetInstallDir() + "/").utf8_string(), testsupport::ZipBytes(entries));
}
