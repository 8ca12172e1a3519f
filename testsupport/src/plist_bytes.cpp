/*
 * Turns libplist nodes into bytes and back, and wraps XML text as a plist document.
 */
#include "testsupport/plist_bytes.h"

namespace testsupport {

std::string PlistBytes(plist_t root, PlistFormat format) {
  char* bytes = nullptr;
  uint32_t length = 0;
  if (format == PlistFormat::kBinary) {
    plist_to_bin(root, &bytes, &length);
    // The string takes a copy, because libplist allocated the buffer and has its own function to
    // free it.
    std::string out(bytes, length);
    plist_to_bin_free(bytes);
    return out;
  }
  plist_to_xml(root, &bytes, &length);
  std::string out(bytes, length);
  plist_to_xml_free(bytes);
  return out;
}

std::string XmlPlist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// The caller owns the returned node and must free it. The first eight bytes choose the parser.
plist_t ParsedPlist(const std::string& bytes) {
  plist_t root = nullptr;
  const auto length = static_cast<uint32_t>(bytes.size());
  if (bytes.compare(0, 8, "bplist00") == 0)
    plist_from_bin(bytes.data(), length, &root);
  else
    plist_from_xml(bytes.data(), length, &root);
  return root;
}

plist_t NewPlistDateFromUnix(int64_t unixSeconds) {
  // libplist counts from the start of 2001, 978307200 seconds after the Unix epoch, so 978307260
  // is stored as 60.
  return plist_new_date(static_cast<int32_t>(unixSeconds - 978307200), 0);
}

}  // namespace testsupport
