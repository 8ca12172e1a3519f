// Feeds arbitrary bytes to the manifest parser as "Manifest.mbdb".
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mbdb/mbdb.h"

namespace {

// Writes each input over the same Manifest.mbdb in one temporary folder, loads it, then looks up
// every parsed record's path and one fixed path, so the lookup is exercised as well as the parser.
const std::string& FuzzFolder() {
  static const std::string folder = [] {
    std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/mbdb-fuzz-XXXXXX");
    if (mkdtemp(&pattern[0]) == nullptr) abort();
    static std::string made = pattern;
    // atexit takes a plain function, so the lambda cannot capture; it reads the static made, which
    // was constructed before this registration and therefore outlives the handler.
    atexit([] {
      remove((made + "/Manifest.mbdb").c_str());
      rmdir(made.c_str());
    });
    return pattern + "/";
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = FuzzFolder();
  FILE* file = fopen((folder + "Manifest.mbdb").c_str(), "wb");
  if (file == nullptr) abort();
  fwrite(data, 1, size, file);
  fclose(file);
  Mbdb mbdb;
  mbdb.Load(folder);
  for (const Mbdb::MBFileRecord* record : *mbdb.GetRecords()) FindBackupFile(&mbdb, record->path);
  FindBackupFile(&mbdb, "Library/SMS/sms.db");
  return 0;
}
