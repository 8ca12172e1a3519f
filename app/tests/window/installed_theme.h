// The theme archive of the install folder the running test program belongs
// to, which the windows read their images from. The window test programs
// have an install folder of their own, and their tests never run at the
// same time, so each test writes the archive it needs.
#pragma once

#include <vector>

#include "testsupport/theme_files.h"

void WriteInstalledTheme(const std::vector<testsupport::ZipEntry>& entries);
