#include "kind/run_query.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kind/descriptor_vfs.h"
#include "kind/private_database_copy.h"
#include "kind/query_bounds.h"
#include "mbdb/hex_text.h"
#include "owned_database.h"
#include "wb_tool.h"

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

// The descriptor of a file opened for reading, closed when the owner goes.
class OpenedFile {
 public:
  explicit OpenedFile(const std::string& path) : fd(WBOpenRegularFile(path.c_str(), O_RDONLY, 0)) {}
  ~OpenedFile() {
    if (fd >= 0) close(fd);
  }
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  int descriptor() const { return fd; }

 private:
  int fd;
};

uint64_t StoredBytesOf(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 ? StoredBytes(info) : 0;
}

bool RunStatements(const std::string& uri, const char* vfs, QueryBounds bounds,
                   std::initializer_list<QueryStatement> statements, void* context) {
  sqlite3* opened = nullptr;
  // A connection that failed to open is closed all the same.
  const int status = sqlite3_open_v2(uri.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs);
  const OwnedDatabase db(opened);
  if (status != SQLITE_OK) return false;
  if (!bounds.Restrict(db.get())) return false;
  for (const QueryStatement& statement : statements) {
    if (!bounds.Run(db.get(), statement, context)) return false;
  }
  return true;
}

}  // namespace

bool RunQuery(const BackupDatabase& database, std::initializer_list<QueryStatement> statements, void* context) {
  // An empty name would open a private temporary database.
  if (database.path.empty()) return false;
  // Checked and read as one open file: SQLite would wait for ever on a
  // FIFO or a device that took the name after the check.
  const OpenedFile file(database.path);
  if (file.descriptor() < 0) return false;
  const QueryBounds bounds(StoredBytesOf(file.descriptor()) + StoredBytesAt(database.logPath));
  if (!database.logPath.empty()) {
    const PrivateDatabaseCopy copy(database);
    if (!copy.path().empty()) return RunStatements(FileUri(copy.path()), nullptr, bounds, statements, context);
    // A log that cannot be read leaves the database as it is.
  }
  return RunStatements(DescriptorDatabaseUri(file.descriptor()), DescriptorVfsName(), bounds, statements, context);
}

bool RunQuery(const std::string& databasePath, std::initializer_list<QueryStatement> statements, void* context) {
  return RunQuery(BackupDatabase{databasePath, std::string()}, statements, context);
}
