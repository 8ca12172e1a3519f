// The program's option file and the update document the download server
// serves, as XML texts.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// <options><urls><value>..</value>...</urls></options> with one element per
// value, in order; values are escaped.
std::string OptionFileXml(const std::vector<std::string>& values);

// One element's attributes (name, value), in document order.
using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

// <products> with one <product> child per entry, carrying its attributes.
std::string UpdateDocumentXml(const std::vector<XmlAttributes>& products);

// The text with &, <, > and " written as entities.
std::string EscapeXml(const std::string& text);

}  // namespace testsupport
