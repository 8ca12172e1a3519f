#include "kind/run_query.h"

#include <sqlite3.h>

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string ImmutableDatabaseUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  // An absolute path gets the empty authority, so one that starts with
  // "//" is not read as a host name.
  std::string uri = !path.empty() && path[0] == '/' ? "file://" : "file:";
  for (unsigned char c : path) {
    if (IsUnreserved(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  uri += "?immutable=1";
  return uri;
}

bool RunQuery(const std::string& databasePath, std::initializer_list<QueryStatement> statements, void* context) {
  // An empty name would open a private temporary database.
  if (databasePath.empty()) return false;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(ImmutableDatabaseUri(databasePath).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                      nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  for (const QueryStatement& statement : statements) {
    char* errorText = nullptr;
    if (sqlite3_exec(db, statement.sql, statement.onRow, context, &errorText) != SQLITE_OK) {
      sqlite3_free(errorText);
      sqlite3_close(db);
      return false;
    }
  }
  sqlite3_close(db);
  return true;
}
