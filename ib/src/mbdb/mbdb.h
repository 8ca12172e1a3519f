// The parsed "Manifest.mbdb" of one backup and the lookup of a backed-up
// file by its relative path.
#pragma once

#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "wb_base.h"

class PathIndex;

class Mbdb : public WbBase {
 public:
  class MBFileRecord : public WbBase {
   public:
    class Property : public WbBase {
     public:
      std::string name;
      std::string value;
    };

    std::string fileName;
    std::string domain;
    std::string path;
    std::string linkTarget;
    std::string dataHash;
    std::string encryptionKey;
    std::string fixedFieldsHex;
    uint16_t mode = 0;
    int32_t inodeHigh = 0;
    uint32_t inodeLow = 0;
    uint32_t userId = 0;
    uint32_t groupId = 0;
    struct tm modifyTime = {};
    struct tm accessTime = {};
    struct tm createTime = {};
    uint32_t fileLength = 0;
    uint8_t flag = 0;
    uint8_t propertyCount = 0;
    Property* properties = nullptr;
  };

  using RecordList = std::list<MBFileRecord*>;

  Mbdb();
  ~Mbdb() override;

  // Parses folder + "Manifest.mbdb"; false when it cannot be opened or its
  // header does not match. A trailing incomplete record is dropped, and so
  // is every record with neither domain nor path.
  bool Load(const std::string& folder);

  std::string GetBackupPath() const { return backupPath; }
  RecordList* GetRecords() { return records; }

  // The records of the kinds' fixed files, noted while Load reads them.
  const PathIndex& GetPathIndex() const { return *pathIndex; }

 private:
  std::string backupPath;
  RecordList* records;
  std::unique_ptr<PathIndex> pathIndex;
};

// Full path of the stored file whose record's path equals `relativePath`
// exactly (the domain is not looked at); nothing when no record matches.
std::optional<std::string> FindBackupFile(Mbdb* mbdb, const std::string& relativePath);
