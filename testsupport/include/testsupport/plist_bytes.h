// Serialises a libplist tree to the bytes of a binary or XML property list.
#pragma once

#include <plist/plist.h>

#include <string>

#include "testsupport/backup_writer.h"

namespace testsupport {

std::string PlistBytes(plist_t root, PlistFormat format);

// An XML property list of the given inner text, which may hold any bytes.
std::string XmlPlist(const std::string& body);

// The tree libplist parses from the bytes of either form, or null; the
// caller frees it.
plist_t ParsedPlist(const std::string& bytes);

// libplist dates count seconds from 2001-01-01 UTC.
plist_t NewPlistDateFromUnix(int64_t unixSeconds);

}  // namespace testsupport
