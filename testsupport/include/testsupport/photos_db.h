// Builds real photo-library databases ("Media/PhotoData/Photos.sqlite"):
// the asset table with the columns, types and indexes a phone keeps, filled
// from plain rows.
#pragma once

#include <string>
#include <vector>

#include "testsupport/sql_text.h"

namespace testsupport {

// Stored under domains::kCameraRoll.
inline const char* const kPhotosDatabasePath = "Media/PhotoData/Photos.sqlite";

// One row of ZGENERICASSET, in Z_PK order.
struct GenericAssetRow {
  // Relative to Media/, e.g. "DCIM/100APPLE".
  SqlText directory;
  SqlText fileName;
  // 0 photo, 1 video.
  SqlText kind = std::string("0");
  SqlText width = std::string("3264");
  SqlText height = std::string("2448");
  // Seconds since 2001-01-01 00:00:00 UTC.
  SqlText dateCreated = std::string("424242424.5");
  SqlText uniformTypeIdentifier = std::string("public.jpeg");
};

// The asset at Media/<directory>/<fileName>.
GenericAssetRow AssetAt(const std::string& directory, const std::string& fileName);

// The SQL that creates the database and inserts the rows.
std::string PhotosDbScript(const std::vector<GenericAssetRow>& assets);

// The bytes of the database in WAL mode without its "-wal" file, as backups
// hold it; for BackupWriter::AddFile(domains::kCameraRoll, kPhotosDatabasePath, ...).
std::string PhotosDbBytes(const std::vector<GenericAssetRow>& assets);

}  // namespace testsupport
