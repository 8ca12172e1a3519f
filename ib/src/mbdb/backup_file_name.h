// The name under which a backup stores a file: lowercase hex SHA-1 of
// domain + "-" + path.
#pragma once

#include <string>

std::string HashedFileName(const std::string& domain, const std::string& path);
