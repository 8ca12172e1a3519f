/*
 * Builds a phone backup folder: stored files under hashed names, an Info.plist and the manifest
 * that lists the files. AddFile writes a file at once but only remembers its record, so
 * WriteManifest has to come after the last AddFile.
 */
#include "testsupport/backup_writer.h"

#include "testsupport/plist_bytes.h"
#include "testsupport/sha1_hex.h"
#include "testsupport/temp_dir.h"

namespace testsupport {

std::string HashedFileName(const std::string& domain, const std::string& path) { return Sha1Hex(domain + "-" + path); }

BackupWriter::BackupWriter(const std::string& folder) : folder_(folder) {
  // Paths are made by appending a name to folder_, so it must end in a slash. The empty test comes
  // first because back() needs a character.
  if (folder_.empty() || folder_.back() != '/') folder_ += '/';
  MakeDirs(folder_);
}

void BackupWriter::WriteInfoPlist(const DeviceInfo& info, PlistFormat format) const {
  plist_t root = plist_new_dict();
  // The dictionary takes ownership of each new node, so the one plist_free of the root releases
  // them too. An unset field leaves its key out.
  if (info.deviceName) plist_dict_set_item(root, "Device Name", plist_new_string(info.deviceName->c_str()));
  if (info.lastBackupUnixTime)
    plist_dict_set_item(root, "Last Backup Date", NewPlistDateFromUnix(*info.lastBackupUnixTime));
  if (info.serialNumber)
    plist_dict_set_item(root, "Serial Number", plist_new_string(info.serialNumber->c_str()));
  plist_dict_set_item(root, "Product Type", plist_new_string("iPhone6,2"));
  WriteRawFile("Info.plist", PlistBytes(root, format));
  plist_free(root);
}

void BackupWriter::WriteRawFile(const std::string& name, const std::string& bytes) const {
  WriteFile(folder_ + name, bytes);
}

// Adding the same domain and path twice overwrites the stored file but leaves two records.
std::string BackupWriter::AddFile(const std::string& domain, const std::string& path, const std::string& content) {
  ManifestRecord record;
  record.domain = domain;
  record.path = path;
  record.fileLength = static_cast<int64_t>(content.size());
  records_.push_back(record);
  const std::string stored = StoredPath(domain, path);
  WriteFile(stored, content);
  return stored;
}

std::string BackupWriter::StoredPath(const std::string& domain, const std::string& path) const {
  return folder_ + HashedFileName(domain, path);
}

void BackupWriter::WriteManifest() const { WriteRawFile("Manifest.mbdb", EncodeManifest(records_)); }

}  // namespace testsupport
