// A compact text of a libplist tree that shows every key in its stored
// order and every value with its type, for comparing answers whole.
#pragma once

#include <plist/plist.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A string node's bytes as far as its stored length goes; a node whose
// stored length runs past a zero byte (which a reader of the text as a C
// string over-reads) gives "<malformed string>".
std::string StringNodeText(plist_t node);

// Strings in double quotes ("abc", bytes as they are), unsigned integers
// bare (7), dictionaries {"key": value, ...}, arrays [a, b], null as null;
// other nodes as <bool>, <real>, <date>, <data> and the like.
std::string PlistText(plist_t node);

// Calls visit(key, value) for each item of a dictionary in stored order.
void ForEachDictItem(plist_t dict, const std::function<void(const std::string& key, plist_t value)>& visit);

// "[a, b]": the texts of items joined as PlistText writes an array.
std::string ListText(const std::vector<std::string>& items);

}  // namespace testsupport
