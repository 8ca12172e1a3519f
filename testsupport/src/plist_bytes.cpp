#include "testsupport/plist_bytes.h"

namespace testsupport {

std::string PlistBytes(plist_t root, PlistFormat format) {
  char* bytes = nullptr;
  uint32_t length = 0;
  if (format == PlistFormat::kBinary) {
    plist_to_bin(root, &bytes, &length);
    std::string out(bytes, length);
    plist_to_bin_free(bytes);
    return out;
  }
  plist_to_xml(root, &bytes, &length);
  std::string out(bytes, length);
  plist_to_xml_free(bytes);
  return out;
}

plist_t NewPlistDateFromUnix(int64_t unixSeconds) {
  return plist_new_date(static_cast<int32_t>(unixSeconds - 978307200), 0);
}

}  // namespace testsupport
