#include "mbdb/mbdb.h"

#include <cstring>

#include "kind/known_files.h"
#include "mbdb/backup_file_name.h"
#include "mbdb/hex_text.h"
#include "mbdb/mbdb_field_reader.h"
#include "mbdb/path_index.h"
#include "mbdb/utc_time.h"
#include "owned_handles.h"
#include "util/big_endian_bit_converter.h"
#include "wb_new.h"
#include "wb_tool.h"

namespace {

const unsigned char kHeader[6] = {0x6D, 0x62, 0x64, 0x62, 0x05, 0x00};
const size_t kFixedBlockSize = 40;
// The sizes add up to the 40 bytes of the block and mirror the offsets read in DecodeFixedBlock
// (0, 2, 6, 10 and so on to 38 and 39); the literal 11 there counts these entries.
const size_t kFixedGroups[] = {2, 4, 4, 4, 4, 4, 4, 4, 8, 1, 1};

void DecodeFixedBlock(const unsigned char* block, Mbdb::MBFileRecord& record) {
  using namespace BigEndianBitConverter;
  record.fixedFieldsHex = HexDumpGrouped(block, kFixedBlockSize, kFixedGroups, 11);
  record.mode = ToUInt16(block, 0);
  record.inodeHigh = ToInt32(block, 2);
  record.inodeLow = ToUInt32(block, 6);
  record.userId = ToUInt32(block, 10);
  record.groupId = ToUInt32(block, 14);
  record.modifyTime = UtcTime(ToUInt32(block, 18));
  record.accessTime = UtcTime(ToUInt32(block, 22));
  record.createTime = UtcTime(ToUInt32(block, 26));
  record.fileLength = static_cast<uint32_t>(ToInt64(block, 30));
  record.flag = block[38];
  record.propertyCount = block[39];
}

bool ReadProperties(ManifestReader& reader, Mbdb::MBFileRecord& record) {
  if (record.propertyCount == 0) return true;
  record.properties = new Mbdb::MBFileRecord::Property[record.propertyCount];
  for (unsigned i = 0; i < record.propertyCount; ++i) {
    if (!ReadString(reader, record.properties[i].name) || !ReadDataString(reader, record.properties[i].value))
      return false;
  }
  return true;
}

bool ReadRecord(ManifestReader& reader, Mbdb::MBFileRecord& record) {
  if (!ReadString(reader, record.domain) || !ReadString(reader, record.path) ||
      !ReadString(reader, record.linkTarget) || !ReadDataString(reader, record.dataHash) ||
      !ReadDataString(reader, record.encryptionKey))
    return false;
  const unsigned char* block = reader.Peek(kFixedBlockSize);
  if (block == nullptr) return false;
  DecodeFixedBlock(block, record);
  reader.Skip(kFixedBlockSize);
  if (!ReadProperties(reader, record)) return false;
  record.fileName = HashedFileName(record.domain, record.path);
  return true;
}

// A record without domain and path names no stored file, and nothing
// looks it up; a file of zeros is made of such records.
bool NamesAFile(const Mbdb::MBFileRecord& record) { return !record.domain.empty() || !record.path.empty(); }

void DeleteRecord(Mbdb::MBFileRecord*& record) {
  if (record->propertyCount != 0) wbDELETE_ARRAY(__FILE__, __LINE__, record->properties);
  wbDELETE(__FILE__, __LINE__, record);
}

}  // namespace

Mbdb::Mbdb() : records(new RecordList), pathIndex(std::make_unique<PathIndex>(known_files::IndexedPaths())) {}

Mbdb::~Mbdb() {
  for (MBFileRecord* record : *records) DeleteRecord(record);
  wbDELETE(__FILE__, __LINE__, records);
}

bool Mbdb::Load(const std::string& folder) {
  backupPath += folder;
  const OwnedFile file(WBfopen((folder + "Manifest.mbdb").c_str(), "rb"));
  if (file == nullptr) return false;
  ManifestReader reader(file.get());
  const unsigned char* header = reader.Peek(sizeof kHeader);
  if (header == nullptr || memcmp(header, kHeader, sizeof kHeader) != 0) return false;
  reader.Skip(sizeof kHeader);
  while (!reader.AtEnd()) {
    MBFileRecord* record = new MBFileRecord;
    if (!ReadRecord(reader, *record)) {
      DeleteRecord(record);
      break;
    }
    if (!NamesAFile(*record)) {
      DeleteRecord(record);
      continue;
    }
    pathIndex->Add(record, records->size());
    records->push_back(record);
  }
  return true;
}

std::optional<std::string> FindBackupFile(Mbdb* mbdb, const std::string& relativePath) {
  Mbdb* manifest = CheckedAccess(mbdb);
  if (const PathIndex::Occurrences* found = manifest->GetPathIndex().Find(relativePath)) {
    if (found->empty()) return std::nullopt;
    return manifest->GetBackupPath() + CheckedAccess(found->front().record)->fileName;
  }
  for (const Mbdb::MBFileRecord* record : *manifest->GetRecords())
    if (CheckedAccess(record)->path == relativePath) return manifest->GetBackupPath() + record->fileName;
  return std::nullopt;
}
