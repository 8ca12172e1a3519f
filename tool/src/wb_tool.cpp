/*
 * Opens, copies and measures regular files by path, and holds two small helpers for byte order and
 * UTF-8. Every open goes through OpenRegular, which checks the type on the open descriptor, so the
 * file checked is the file used. WBCopyFileWatched opens both ends, leaves the data to
 * CopyFileData and removes the destination if anything fails. Errors travel in errno, so cleanup
 * must not overwrite it.
 */
#include "wb_tool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_copy.h"
#include "utf8_encoder.h"

namespace {

// Non-blocking, so that opening a FIFO or a device returns at once and its
// type can be looked at; no descriptor is left to a child process, and no
// terminal becomes this process's.
int OpenRegular(const char* path, int flags, int mode, struct stat* info) {
  if (path == nullptr) {
    errno = EINVAL;
    return -1;
  }
  const int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  // O_NONBLOCK served only the opening; it is taken off again below, so the caller gets a
  // descriptor with ordinary blocking reads and writes.
  const int statusFlags = fcntl(fd, F_GETFL);
  if (fstat(fd, info) != 0 || !S_ISREG(info->st_mode) || statusFlags < 0 ||
      fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// The open(2) flags of a C mode string; false for a mode fopen rejects.
bool FlagsOfMode(const char* mode, int* flags) {
  switch (mode[0]) {
    case 'r': *flags = O_RDONLY; break;
    case 'w': *flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': *flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: return false;
  }
  for (const char* c = mode + 1; *c != '\0'; ++c) {
    // "w+" turns O_WRONLY into O_RDWR and keeps O_CREAT and O_TRUNC. Letters not looked for here,
    // such as 'b', change nothing.
    if (*c == '+') *flags = (*flags & ~O_WRONLY) | O_RDWR;
    if (*c == 'x') *flags |= O_EXCL;
  }
  return true;
}

void CloseKeepingErrno(int fd) {
  const int saved = errno;
  close(fd);
  errno = saved;
}

}  // namespace

FILE* WBfopen(const char* utf8Path, const char* mode) {
  int flags = 0;
  if (mode == nullptr || !FlagsOfMode(mode, &flags)) {
    errno = EINVAL;
    return nullptr;
  }
  const int fd = WBOpenRegularFile(utf8Path, flags, 0666);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, mode);
  // Once fdopen succeeds the stream owns the descriptor, and fclose closes it; only on failure is
  // it still ours to close.
  if (file == nullptr) CloseKeepingErrno(fd);
  return file;
}

int WBOpenRegularFile(const char* utf8Path, int flags, int mode) {
  struct stat info;
  return OpenRegular(utf8Path, flags, mode, &info);
}

int WBCopyFile(const char* sourcePath, const char* destinationPath) {
  return WBCopyFileWatched(sourcePath, destinationPath, nullptr, nullptr);
}

int WBCopyFileWatched(const char* sourcePath, const char* destinationPath, WBCopyWatcher watcher, void* context) {
  struct stat sourceInfo;
  const int source = OpenRegular(sourcePath, O_RDONLY, 0, &sourceInfo);
  if (source < 0) return -1;
  struct stat destinationInfo;
  // O_EXCL also refuses a link, dangling or not, in the destination's place.
  const int destination = OpenRegular(destinationPath, O_WRONLY | O_CREAT | O_EXCL, 0666, &destinationInfo);
  if (destination < 0) {
    CloseKeepingErrno(source);
    return -1;
  }
  // The size was taken when the source was opened, so a source that grows meanwhile cannot prolong
  // the copy.
  bool copied = CopyFileData(source, destination, sourceInfo.st_size, watcher, context);
  CloseKeepingErrno(source);
  // close comes first in the condition so that it also runs after a failed copy; an error it
  // reports makes the copy fail.
  copied = close(destination) == 0 && copied;
  if (copied) return 0;
  const int saved = errno;
  // O_EXCL made sure this call created the destination, so no earlier file is removed here.
  unlink(destinationPath);
  errno = saved;
  return -1;
}

int64_t WBGetFileSize(const char* utf8Path) {
  struct stat info;
  if (utf8Path == nullptr || stat(utf8Path, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  return static_cast<int64_t>(info.st_size);
}

int WBIsLittleEndian(void) {
  const uint16_t probe = 1;
  unsigned char first;
  // The value 1 is stored as 01 00 with the least significant byte first, and as 00 01 otherwise.
  memcpy(&first, &probe, 1);
  return first == 1;
}

int WBOneUnicode2UTF8(const void* unit, int sizeInBytes, char* out) {
  if (unit == nullptr || out == nullptr || sizeInBytes != 2) return 0;
  uint16_t code;
  memcpy(&code, unit, 2);
  // EncodeUtf8 returns the position after the last byte written, so the difference is the length:
  // 3 for U+4E2D.
  return static_cast<int>(EncodeUtf8(code, out) - out);
}
