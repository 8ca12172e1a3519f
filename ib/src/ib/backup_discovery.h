// Where the backups lie on this PC and what each one's "Info.plist" says.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ib/ib_info.h"

// The roaming application-data folder ($APPDATA, else $XDG_DATA_HOME, else
// ~/.local/share) + "/Apple Computer/MobileSync/Backup/"; empty when none
// can be determined.
std::string GetBackupRootPath();

// The names of the root's entries that are folders (a link to a folder
// counts), in byte order of their names, without "." and ".."; nothing
// when the root cannot be listed.
std::optional<std::vector<std::string>> ListBackupFolders(const std::string& root);

// Fills the node's three texts from path + "Info.plist"; false when the
// file is missing, empty or cannot be opened. A text that would take the
// name and serial number together past what any phone's take stays null.
bool ReadDeviceInfo(IBInfo* node);
