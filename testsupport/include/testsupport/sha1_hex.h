// Lowercase hexadecimal SHA-1 of some bytes.
#pragma once

#include <string>

namespace testsupport {

std::string Sha1Hex(const std::string& bytes);

}  // namespace testsupport
