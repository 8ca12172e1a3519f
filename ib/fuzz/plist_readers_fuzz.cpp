// Feeds arbitrary bytes, as a backup's "Info.plist" and as Safari's
// "History.plist", to the readers the library takes them through.
#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_folder.h"
#include "ib/backup_discovery.h"
#include "kind/safari/history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& folder = FuzzFolder();
  WriteFuzzFile(folder + "Info.plist", data, size);
  IBInfo node = {};
  node.path = const_cast<char*>(folder.c_str());
  ReadDeviceInfo(&node);
  free(node.deviceName);
  free(node.serialNumber);
  free(node.lastBackupDate);

  plist_t answer = plist_new_array();
  History::ParseHistoryPlist(folder + "Info.plist", answer);
  plist_free(answer);
  return 0;
}
