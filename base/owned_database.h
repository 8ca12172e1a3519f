// The owner of a SQLite connection, closed when the owner goes.
#pragma once

#include <sqlite3.h>

#include <memory>

struct DatabaseCloser {
  void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using OwnedDatabase = std::unique_ptr<sqlite3, DatabaseCloser>;
