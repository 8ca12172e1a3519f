// Damages one page of a database file, so that a query reads the rows
// before it and then fails.
#pragma once

#include <string>

namespace testsupport {

// The database bytes with the page that holds the first occurrence of
// `marker` made unreadable (its b-tree page type overwritten). Throws
// std::runtime_error when the marker is not there or lies on the first page.
std::string DamagePageHolding(const std::string& databaseBytes, const std::string& marker);

}  // namespace testsupport
