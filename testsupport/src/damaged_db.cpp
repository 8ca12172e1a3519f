/*
 * Damages one page of a SQLite database, chosen by a text it holds, and leaves the other bytes as
 * they were.
 */
#include "testsupport/damaged_db.h"

#include <stdexcept>

namespace testsupport {

std::string DamagePageHolding(const std::string& databaseBytes, const std::string& marker) {
  const size_t kPageSizeOffset = 16;
  if (databaseBytes.size() < 100) throw std::runtime_error("not a database");
  size_t pageSize = (static_cast<unsigned char>(databaseBytes[kPageSizeOffset]) << 8) |
                    static_cast<unsigned char>(databaseBytes[kPageSizeOffset + 1]);
  // The two-byte field cannot hold 65536, so the format writes 1 for it.
  if (pageSize == 1) pageSize = 65536;
  const size_t found = databaseBytes.find(marker);
  if (found == std::string::npos) throw std::runtime_error("marker not found");
  const size_t page = found / pageSize;
  // The first page starts with the file header, so damage there would spoil the whole database.
  if (page == 0) throw std::runtime_error("marker on the first page");
  std::string damaged = databaseBytes;
  // FF is no valid b-tree page type. With 4096-byte pages and the marker at 9000, page is 2 and
  // byte 8192 changes.
  damaged[page * pageSize] = '\xFF';
  return damaged;
}

}  // namespace testsupport
