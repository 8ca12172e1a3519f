/*
 * Writes the XML of an option file and of an update document, passing each value through
 * EscapeXml; an empty list leaves just the enclosing elements.
 */
#include "testsupport/option_files.h"

namespace testsupport {

std::string EscapeXml(const std::string& text) {
  std::string escaped;
  // Works on one input character at a time, so the ampersand of an entity just added is not
  // escaped again.
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string OptionFileXml(const std::vector<std::string>& values) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<options>\n  <urls>\n";
  for (const std::string& value : values) xml += "    <value>" + EscapeXml(value) + "</value>\n";
  return xml + "  </urls>\n</options>\n";
}

std::string UpdateDocumentXml(const std::vector<XmlAttributes>& products) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<products>\n";
  for (const XmlAttributes& attributes : products) {
    xml += "  <product";
    // Names go in as they are, so they must already be valid XML names.
    for (const auto& [name, value] : attributes) xml += " " + name + "=\"" + EscapeXml(value) + "\"";
    xml += "/>\n";
  }
  return xml + "</products>\n";
}

}  // namespace testsupport
