/*
 * Writes an optional text as an SQL literal: NULL when unset, a quoted string for plain ASCII, and
 * a cast hex blob when it has zero or non-ASCII bytes.
 */
#include "testsupport/sql_text.h"

#include <cstdio>

#include "testsupport/sqlite_file.h"

namespace testsupport {

namespace {

bool NeedsHex(const std::string& text) {
  for (unsigned char c : text)
    if (c == 0 || c >= 0x80) return true;
  return false;
}

}  // namespace

std::string SqlLiteral(const SqlText& value) {
  if (!value) return "NULL";
  if (!NeedsHex(*value)) return SqlQuote(*value);
  // The hex form keeps the exact bytes, and a zero byte cannot end the script early. "ü" in UTF-8
  // becomes CAST(X'C3BC' AS TEXT).
  std::string literal = "CAST(X'";
  char pair[3];
  for (unsigned char c : *value) {
    snprintf(pair, sizeof pair, "%02X", c);
    literal += pair;
  }
  return literal + "' AS TEXT)";
}

}  // namespace testsupport
