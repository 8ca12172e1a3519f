// Writes the demo's backup root: several phones' backups with every kind of
// data filled, under the application-data folder the program reads.
#pragma once

#include <string>

#include "demo_world.h"
#include "testsupport/backup_writer.h"

namespace demo {

// "<appData>/Apple Computer/MobileSync/Backup/", where the backups go.
std::string BackupRootIn(const std::string& appData);

// The backup folder's name: a device identifier of 40 hex digits.
std::string DeviceIdentifier(const Device& device);

// Info.plist, every kind's files and the manifest of one phone.
void WriteDemoBackup(const Device& device, testsupport::BackupWriter& backup);

// Every phone of Devices() under BackupRootIn(appData); returns that root.
std::string WriteDemoRoot(const std::string& appData);

}  // namespace demo
