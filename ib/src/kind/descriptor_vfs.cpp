#include "kind/descriptor_vfs.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

const char kVfsName[] = "quillbox-descriptor";
const char kDescriptorParameter[] = "fd";
// SQLite's own default for a unix file.
constexpr int kSectorSize = 4096;

struct DescriptorFile {
  sqlite3_file base;
  int fd;
};

int DescriptorOf(sqlite3_file* file) { return reinterpret_cast<DescriptorFile*>(file)->fd; }

int Close(sqlite3_file*) { return SQLITE_OK; }

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  char* bytes = static_cast<char*>(buffer);
  size_t done = 0;
  const size_t wanted = static_cast<size_t>(amount);
  while (done < wanted) {
    const ssize_t read = pread(DescriptorOf(file), bytes + done, wanted - done, offset + static_cast<off_t>(done));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) return SQLITE_IOERR_READ;
    if (read == 0) break;
    done += static_cast<size_t>(read);
  }
  if (done == wanted) return SQLITE_OK;
  // SQLite wants the rest zeroed when the file ends early.
  memset(bytes + done, 0, wanted - done);
  return SQLITE_IOERR_SHORT_READ;
}

int Write(sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_READONLY; }
int Truncate(sqlite3_file*, sqlite3_int64) { return SQLITE_READONLY; }
int Sync(sqlite3_file*, int) { return SQLITE_OK; }

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  struct stat info;
  if (fstat(DescriptorOf(file), &info) != 0) return SQLITE_IOERR_FSTAT;
  *size = info.st_size;
  return SQLITE_OK;
}

// An immutable database takes no locks.
int Lock(sqlite3_file*, int) { return SQLITE_OK; }
int CheckReservedLock(sqlite3_file*, int* reserved) {
  *reserved = 0;
  return SQLITE_OK;
}
int FileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int SectorSize(sqlite3_file*) { return kSectorSize; }
int DeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_IMMUTABLE; }

const sqlite3_io_methods kDescriptorMethods = {
    1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Lock, CheckReservedLock, FileControl, SectorSize,
    DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

sqlite3_vfs* DefaultVfs() {
  static sqlite3_vfs* const vfs = sqlite3_vfs_find(nullptr);
  return vfs;
}

// The database itself comes from its descriptor; the temporary files of a
// sort or of a large DISTINCT are SQLite's own, as usual.
int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  if ((flags & SQLITE_OPEN_MAIN_DB) == 0) return DefaultVfs()->xOpen(DefaultVfs(), name, file, flags, outFlags);
  file->pMethods = nullptr;
  const sqlite3_int64 fd = name != nullptr ? sqlite3_uri_int64(name, kDescriptorParameter, -1) : -1;
  if (fd < 0 || fd > INT32_MAX || (flags & SQLITE_OPEN_READWRITE) != 0) return SQLITE_CANTOPEN;
  reinterpret_cast<DescriptorFile*>(file)->fd = static_cast<int>(fd);
  file->pMethods = &kDescriptorMethods;
  if (outFlags != nullptr) *outFlags = SQLITE_OPEN_READONLY;
  return SQLITE_OK;
}

// Nothing beside the database is ever looked for or removed by name.
int Delete(sqlite3_vfs*, const char*, int) { return SQLITE_IOERR_DELETE; }
int Access(sqlite3_vfs*, const char*, int, int* result) {
  *result = 0;
  return SQLITE_OK;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  sqlite3_snprintf(size, out, "%s", name);
  return SQLITE_OK;
}

sqlite3_vfs* RegisteredVfs() {
  static sqlite3_vfs* const vfs = [] {
    // Time, randomness and the rest as the default has them.
    static sqlite3_vfs own = *DefaultVfs();
    own.zName = kVfsName;
    own.pNext = nullptr;
    own.szOsFile = std::max<int>(own.szOsFile, sizeof(DescriptorFile));
    own.xOpen = Open;
    own.xDelete = Delete;
    own.xAccess = Access;
    own.xFullPathname = FullPathname;
    sqlite3_vfs_register(&own, 0);
    return &own;
  }();
  return vfs;
}

}  // namespace

const char* DescriptorVfsName() { return RegisteredVfs()->zName; }

std::string DescriptorDatabaseUri(int fd) {
  return "file:backup-database?immutable=1&" + std::string(kDescriptorParameter) + "=" + std::to_string(fd);
}
