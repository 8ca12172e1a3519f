// Writes a real backup folder: "Info.plist", "Manifest.mbdb" and every
// backed-up file under its hashed name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/manifest_writer.h"

namespace testsupport {

// The domains the real format files each kind under.
namespace domains {
inline const char* const kHome = "HomeDomain";            // SMS, AddressBook, Notes, Calendar, Safari
inline const char* const kWireless = "WirelessDomain";    // Library/CallHistory
inline const char* const kCameraRoll = "CameraRollDomain";  // Media/PhotoData, Media/DCIM
inline const char* const kMedia = "MediaDomain";          // Media/Recordings
}  // namespace domains

// Lowercase hex SHA-1 of domain + "-" + path.
std::string HashedFileName(const std::string& domain, const std::string& path);

enum class PlistFormat { kBinary, kXml };

struct DeviceInfo {
  std::optional<std::string> deviceName;
  std::optional<std::string> serialNumber;
  // Seconds since 1970-01-01 UTC; stored as the plist's date.
  std::optional<int64_t> lastBackupUnixTime;
};

class BackupWriter {
 public:
  // Makes the folder (and its parents); `folder` may or may not end in "/".
  explicit BackupWriter(const std::string& folder);

  // The backup folder, ending in "/".
  const std::string& folder() const { return folder_; }

  void WriteInfoPlist(const DeviceInfo& info, PlistFormat format) const;
  void WriteRawFile(const std::string& name, const std::string& bytes) const;

  // Lists domain/path in the manifest and stores `content` under its hashed
  // name; returns the stored file's full path.
  std::string AddFile(const std::string& domain, const std::string& path, const std::string& content);

  // Lists a record without storing any file.
  void AddRecord(const ManifestRecord& record) { records_.push_back(record); }

  std::vector<ManifestRecord>& records() { return records_; }

  // The full path under which domain/path is stored.
  std::string StoredPath(const std::string& domain, const std::string& path) const;

  // Writes "Manifest.mbdb" from the records listed so far.
  void WriteManifest() const;

 private:
  std::string folder_;
  std::vector<ManifestRecord> records_;
};

}  // namespace testsupport
