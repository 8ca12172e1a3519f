// Property lists built to cost a careless reader gigabytes or its stack,
// for the tests and the benchmarks alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace testsupport {

// `text` `times` times over.
std::string Repeated(const std::string& text, size_t times);

// A binary "Info.plist" whose root holds "Device Name" and an array of
// `references` references to one string of `bytes` bytes.
std::string SharedStringInfoPlist(size_t bytes, size_t references);

// A binary "History.plist" of `entries` entries that share one title of
// `titleBytes` bytes.
std::string SharedTitleHistoryPlist(size_t entries, size_t titleBytes);

// An XML property list of `depth` arrays, each holding the next.
std::string NestedArraysXmlPlist(size_t depth);

// An XML "History.plist" of `entries` entries of one-letter texts: each
// element is a few bytes of the file and a node of over a hundred bytes.
std::string SmallEntriesXmlHistoryPlist(size_t entries);

// An XML list of one string of `entities` entities "&amp;".
std::string EntitiesXmlPlist(size_t entities);

// A binary list with one object, `true`, whose trailer declares a table of
// one-byte offsets up to the end of a file of `size` bytes; the file is a
// hole but for its first and last bytes.
void WriteSparseBinaryPlist(const std::string& path, uint64_t size);

}  // namespace testsupport
