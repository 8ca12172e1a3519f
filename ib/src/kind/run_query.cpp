#include "kind/run_query.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "kind/private_database_copy.h"
#include "mbdb/hex_text.h"
#include "owned_database.h"

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

// "file:" URI of a path, with every byte outside the unreserved set and
// "/" percent-encoded.
std::string FileUri(const std::string& path) {
  // An absolute path gets the empty authority, so one that starts with
  // "//" is not read as a host name.
  std::string uri = !path.empty() && path[0] == '/' ? "file://" : "file:";
  for (unsigned char c : path) {
    if (IsUnreserved(c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += HexDigitUpper(c >> 4);
      uri += HexDigitUpper(c);
    }
  }
  return uri;
}

// Immutable: SQLite takes no lock on the file and never changes it.
std::string ImmutableDatabaseUri(const std::string& path) { return FileUri(path) + "?immutable=1"; }

// SQLite would wait for ever on a FIFO or a device in a database's place.
bool IsRegularFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool RunStatements(const std::string& uri, std::initializer_list<QueryStatement> statements, void* context) {
  sqlite3* opened = nullptr;
  // A connection that failed to open is closed all the same.
  const int status = sqlite3_open_v2(uri.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  const OwnedDatabase db(opened);
  if (status != SQLITE_OK) return false;
  for (const QueryStatement& statement : statements) {
    if (sqlite3_exec(db.get(), statement.sql, statement.onRow, context, nullptr) != SQLITE_OK) return false;
  }
  return true;
}

}  // namespace

bool RunQuery(const BackupDatabase& database, std::initializer_list<QueryStatement> statements, void* context) {
  // An empty name would open a private temporary database.
  if (database.path.empty() || !IsRegularFile(database.path)) return false;
  if (!database.logPath.empty()) {
    const PrivateDatabaseCopy copy(database);
    if (!copy.path().empty()) return RunStatements(FileUri(copy.path()), statements, context);
    // A log that cannot be read leaves the database as it is.
  }
  return RunStatements(ImmutableDatabaseUri(database.path), statements, context);
}

bool RunQuery(const std::string& databasePath, std::initializer_list<QueryStatement> statements, void* context) {
  return RunQuery(BackupDatabase{databasePath, std::string()}, statements, context);
}
