/*
 * Creates one backup folder per demo phone, named by a SHA-1 hash of its serial number so that the
 * name is the same on every run.
 */
#include "demo_root.h"

#include "testsupport/sha1_hex.h"

namespace demo {

std::string BackupRootIn(const std::string& appData) {
  std::string root = appData;
  // A missing final slash is added, so both spellings of a folder give one root.
  if (root.empty() || root.back() != '/') root += '/';
  return root + "Apple Computer/MobileSync/Backup/";
}

std::string DeviceIdentifier(const Device& device) {
  return testsupport::Sha1Hex(std::string("quillbox demo ") + device.serialNumber);
}

std::string WriteDemoRoot(const std::string& appData) {
  const std::string root = BackupRootIn(appData);
  for (const Device& device : Devices()) {
    testsupport::BackupWriter backup(root + DeviceIdentifier(device));
    WriteDemoBackup(device, backup);
  }
  return root;
}

}  // namespace demo
