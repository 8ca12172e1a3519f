// Feeds arbitrary bytes, as one kind's database in a backup that is whole
// otherwise, to that kind's answer through the service's operations.
#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_folder.h"
#include "ib/service_table.h"
#include "kind_database_input.h"
#include "testsupport/sample_backup.h"
#include "testsupport/temp_dir.h"

namespace {

struct StoredDatabase {
  std::string path;
  std::string sampleBytes;
};

// One sample backup for the whole run, its databases by kind code.
const std::vector<StoredDatabase>& SampleDatabases() {
  static const std::vector<StoredDatabase> databases = [] {
    const std::string appData = FuzzFolder() + "AppData";
    if (setenv("APPDATA", appData.c_str(), 1) != 0) abort();
    testsupport::BackupWriter backup(appData + "/Apple Computer/MobileSync/Backup/fuzz");
    testsupport::WriteSampleBackup(backup, testsupport::SampleBackupSize(), "Fuzz");
    std::vector<StoredDatabase> byCode;
    for (unsigned code = 0; code < kKindCodes; ++code) {
      const std::string path = StoredDatabaseOf(backup, code);
      byCode.push_back({path, testsupport::ReadFile(path)});
    }
    return byCode;
  }();
  return databases;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const unsigned code = KindCodeOf(data, size);
  const StoredDatabase& database = SampleDatabases()[code];
  WriteFuzzFile(database.path, size == 0 ? data : data + 1, size == 0 ? 0 : size - 1);
  IBInfo* list = GetBackupInfoList();
  if (list == nullptr) abort();
  plist_free(GetKindData(list, code));
  FreeBackupInfoList(list);
  // The next input finds the other kinds' databases as the sample wrote
  // them: the call history and messages read the address book too.
  WriteFuzzFile(database.path, reinterpret_cast<const uint8_t*>(database.sampleBytes.data()),
                database.sampleBytes.size());
  return 0;
}
