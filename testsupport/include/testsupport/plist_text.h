// A compact text of a libplist tree that shows every key in its stored
// order and every value with its type, for comparing answers whole.
#pragma once

#include <plist/plist.h>

#include <string>

namespace testsupport {

// Strings in double quotes ("abc", bytes as they are), unsigned integers
// bare (7), dictionaries {"key": value, ...}, arrays [a, b], null as null;
// other nodes as <bool>, <real>, <date>, <data> and the like.
std::string PlistText(plist_t node);

}  // namespace testsupport
