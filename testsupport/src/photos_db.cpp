/*
 * Builds a database of photo assets: PhotosDbScript turns the rows into one SQL script, and
 * PhotosDbBytes passes it to SqliteBytes for the file's bytes. The script makes the tables and
 * indexes, inserts the assets and ends with the entity record, whose maximum key is known only
 * after the loop.
 */
#include "testsupport/photos_db.h"

#include <cstdio>

#include "testsupport/sqlite_file.h"

namespace testsupport {

namespace {

// A test file needs no durability, and syncing would slow every test.
const char* const kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=OFF;"
    "CREATE TABLE ZGENERICASSET ( Z_PK INTEGER PRIMARY KEY, Z_ENT INTEGER, Z_OPT INTEGER,"
    " ZAVALANCHEPICKTYPE INTEGER, ZCLOUDPLACEHOLDERKIND INTEGER, ZCOMPLETE INTEGER, ZHEIGHT INTEGER,"
    " ZKIND INTEGER, ZKINDSUBTYPE INTEGER, ZORIENTATION INTEGER, ZSAVEDASSETTYPE INTEGER,"
    " ZTHUMBNAILINDEX INTEGER, ZVISIBILITYSTATE INTEGER, ZWIDTH INTEGER, ZMOMENT INTEGER,"
    " ZDATECREATED TIMESTAMP, ZMODIFICATIONDATE TIMESTAMP, ZSORTTOKEN FLOAT, ZAVALANCHEUUID VARCHAR,"
    " ZCLOUDASSETGUID VARCHAR, ZDIRECTORY VARCHAR, ZFILENAME VARCHAR, ZUNIFORMTYPEIDENTIFIER VARCHAR,"
    " ZUUID BLOB, ZLOCATIONDATA BLOB );"
    "CREATE INDEX ZGENERICASSET_ZCOMPLETE_INDEX ON ZGENERICASSET (ZCOMPLETE);"
    "CREATE INDEX ZGENERICASSET_ZDATECREATED_INDEX ON ZGENERICASSET (ZDATECREATED);"
    "CREATE INDEX ZGENERICASSET_ZKIND_INDEX ON ZGENERICASSET (ZKIND);"
    "CREATE INDEX ZGENERICASSET_ZSAVEDASSETTYPE_INDEX ON ZGENERICASSET (ZSAVEDASSETTYPE);"
    "CREATE INDEX ZGENERICASSET_ZSORTTOKEN_INDEX ON ZGENERICASSET (ZSORTTOKEN);"
    "CREATE INDEX ZGENERICASSET_ZUUID_INDEX ON ZGENERICASSET (ZUUID);"
    "CREATE TABLE Z_PRIMARYKEY (Z_ENT INTEGER PRIMARY KEY, Z_NAME VARCHAR, Z_SUPER INTEGER, Z_MAX INTEGER);"
    "CREATE TABLE Z_METADATA (Z_VERSION INTEGER PRIMARY KEY, Z_UUID VARCHAR(255), Z_PLIST BLOB);";

}  // namespace

// The other columns come from the defaults of GenericAssetRow.
GenericAssetRow AssetAt(const std::string& directory, const std::string& fileName) {
  GenericAssetRow row;
  row.directory = directory;
  row.fileName = fileName;
  return row;
}

std::string PhotosDbScript(const std::vector<GenericAssetRow>& assets) {
  std::string script = std::string(kSchema) + "BEGIN;";
  // Keys count up from 1 in list order, and the sort token repeats them, so the order of the list
  // is also the sort order.
  long long pk = 0;
  for (const GenericAssetRow& asset : assets) {
    ++pk;
    const std::string key = std::to_string(pk);
    char uuid[40];
    // A 16-byte blob literal made from the key, so it is unique per row: key 10 ends in 0A. Its 35
    // characters and the terminator fit the buffer.
    snprintf(uuid, sizeof uuid, "X'%032llX'", pk);
    script +=
        "INSERT INTO ZGENERICASSET (Z_PK, Z_ENT, Z_OPT, ZCOMPLETE, ZHEIGHT, ZKIND, ZKINDSUBTYPE, ZORIENTATION,"
        " ZSAVEDASSETTYPE, ZVISIBILITYSTATE, ZWIDTH, ZDATECREATED, ZMODIFICATIONDATE, ZSORTTOKEN, ZDIRECTORY,"
        " ZFILENAME, ZUNIFORMTYPEIDENTIFIER, ZUUID) VALUES (" +
        key + ", 33, 4, 1, " + SqlLiteral(asset.height) + ", " + SqlLiteral(asset.kind) + ", 0, 1, 3, 0, " +
        SqlLiteral(asset.width) + ", " + SqlLiteral(asset.dateCreated) + ", " + SqlLiteral(asset.dateCreated) + ", " +
        key + ", " + SqlLiteral(asset.directory) + ", " + SqlLiteral(asset.fileName) + ", " +
        SqlLiteral(asset.uniformTypeIdentifier) + ", " + uuid + ");";
  }
  // Z_ENT must match the 33 in the asset rows. Z_MAX is the last key used, so an empty list gives
  // 0.
  script += "INSERT INTO Z_PRIMARYKEY (Z_ENT, Z_NAME, Z_SUPER, Z_MAX) VALUES (33, 'GenericAsset', 0, " +
            std::to_string(pk) + ");";
  return script + "COMMIT;";
}

std::string PhotosDbBytes(const std::vector<GenericAssetRow>& assets) { return SqliteBytes(PhotosDbScript(assets)); }

}  // namespace testsupport
