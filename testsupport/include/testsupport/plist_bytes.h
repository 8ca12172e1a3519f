// Serialises a libplist tree to the bytes of a binary or XML property list.
#pragma once

#include <plist/plist.h>

#include <string>

#include "testsupport/backup_writer.h"

namespace testsupport {

std::string PlistBytes(plist_t root, PlistFormat format);

// libplist dates count seconds from 2001-01-01 UTC.
plist_t NewPlistDateFromUnix(int64_t unixSeconds);

}  // namespace testsupport
