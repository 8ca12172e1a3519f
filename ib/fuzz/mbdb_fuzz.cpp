// Feeds arbitrary bytes to the manifest parser as "Manifest.mbdb".
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "mbdb/mbdb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = FuzzFolder();
  WriteFuzzFile(folder + "Manifest.mbdb", data, size);
  Mbdb mbdb;
  mbdb.Load(folder);
  for (const Mbdb::MBFileRecord* record : *mbdb.GetRecords()) FindBackupFile(&mbdb, record->path);
  FindBackupFile(&mbdb, "Library/SMS/sms.db");
  return 0;
}
