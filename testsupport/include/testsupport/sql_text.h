// Nullable column values for the database builders.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

// A column value: nullopt is NULL, anything else is inserted as a text and
// the column's affinity decides how SQLite stores it (digits in an INTEGER
// column become an integer, as on the phone; "12abc" stays a text).
using SqlText = std::optional<std::string>;

// NULL, a quoted text, or, for a text holding NUL or non-ASCII bytes, its
// exact bytes as a blob cast to text.
std::string SqlLiteral(const SqlText& value);

}  // namespace testsupport
