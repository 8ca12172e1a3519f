// The utility library shared by both deliverables: files by UTF-8 path and
// their copies, byte order, and one UTF-16 unit to UTF-8.
#pragma once

#include <stdint.h>
#include <stdio.h>

#if defined(WB_TOOL_BUILD)
#define WB_TOOL_API __attribute__((visibility("default")))
#else
#define WB_TOOL_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Opens the file named by a UTF-8 path; null when it cannot be opened or is
// not a regular file (a link to one counts). A FIFO or a device in its
// place is never waited for.
WB_TOOL_API FILE* WBfopen(const char* utf8Path, const char* mode);

// open(2) of a regular file (a link to one counts) with `flags` and, for a
// file it creates, `mode`; like WBfopen it never waits for a FIFO or a
// device. -1 with errno set when it fails, EINVAL when the path names
// something other than a regular file.
WB_TOOL_API int WBOpenRegularFile(const char* utf8Path, int flags, int mode);

// Copies the regular file at sourcePath into a new file at
// destinationPath, never more bytes than the source held when it was
// opened; the holes of a sparse file stay holes. An existing destination,
// or a link in its place, is never written through: that fails with errno
// EEXIST. A copy whose data does not fit in the free space of the
// destination's file system is not begun: errno ENOSPC. 0 when the copy is
// complete; -1 with errno set otherwise, and nothing is left at
// destinationPath.
WB_TOOL_API int WBCopyFile(const char* sourcePath, const char* destinationPath);

// Asked between the blocks of a copy (a few MiB each) with the bytes of data
// copied so far and those there are to copy; an answer other than 0 stops
// the copy.
typedef int (*WBCopyWatcher)(void* context, int64_t copied, int64_t total);

// WBCopyFile, with `watcher` (which may be null) asked before the first
// block and after each; a copy it stops fails with errno ECANCELED.
WB_TOOL_API int WBCopyFileWatched(const char* sourcePath, const char* destinationPath, WBCopyWatcher watcher,
                                  void* context);

// Size of a regular file in bytes; 0 when it is missing or not a file.
WB_TOOL_API int64_t WBGetFileSize(const char* utf8Path);

// Non-zero when the host stores integers least significant byte first.
WB_TOOL_API int WBIsLittleEndian(void);

// Writes the UTF-8 bytes of the one UTF-16 code unit at `unit` (sizeInBytes
// is 2) to the start of the zero-filled four-byte buffer `out`; returns the
// number of bytes written, 0 for a bad size.
WB_TOOL_API int WBOneUnicode2UTF8(const void* unit, int sizeInBytes, char* out);

#ifdef __cplusplus
}
#endif
