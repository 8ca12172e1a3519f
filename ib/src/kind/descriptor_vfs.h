// A read-only way for SQLite to read a database from a file this process
// already holds open. SQLite opens a database by name, and even
// "/dev/fd/N" it turns back into the file's name first; a name looked up
// again after the file was checked can lead somewhere else by then (a FIFO
// on which the open waits for ever).
#pragma once

#include <string>

// The name to hand sqlite3_open_v2 as its VFS; the first call registers it.
const char* DescriptorVfsName();

// The URI of the database open at descriptor `fd`, immutable, for that VFS.
// The descriptor must stay open while the connection lives; it is not
// closed with the connection.
std::string DescriptorDatabaseUri(int fd);
