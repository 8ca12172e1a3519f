#include "testsupport/hostile_plists.h"

#include <vector>

#include "testsupport/binary_plist_builder.h"
#include "testsupport/plist_bytes.h"
#include "testsupport/sparse_files.h"
#include "testsupport/temp_dir.h"

namespace testsupport {

namespace {

using Ref = BinaryPlistBuilder::Ref;

void AppendBigEndian64(std::string& out, uint64_t value) {
  for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

std::string SharedStringInfoPlist(size_t bytes, size_t references) {
  BinaryPlistBuilder b;
  const Ref other = b.Array(std::vector<Ref>(references, b.AsciiString(std::string(bytes, 'x'))));
  const Ref root = b.Dict({{b.AsciiString("Device Name"), b.AsciiString("Phone")}, {b.AsciiString("Other"), other}});
  return b.Bytes(root);
}

std::string SharedTitleHistoryPlist(size_t entries, size_t titleBytes) {
  BinaryPlistBuilder b;
  const Ref urlKey = b.AsciiString("");
  const Ref url = b.AsciiString("https://a.example/");
  const Ref titleKey = b.AsciiString("title");
  const Ref title = b.AsciiString(std::string(titleBytes, 't'));
  std::vector<Ref> list;
  for (size_t i = 0; i < entries; ++i) list.push_back(b.Dict({{urlKey, url}, {titleKey, title}}));
  const Ref root = b.Dict({{b.AsciiString("WebHistoryDates"), b.Array(list)}});
  return b.Bytes(root);
}

std::string NestedArraysXmlPlist(size_t depth) {
  return XmlPlist(Repeated("<array>", depth) + Repeated("</array>", depth));
}

std::string SmallEntriesXmlHistoryPlist(size_t entries) {
  return XmlPlist("<dict><key>WebHistoryDates</key><array>" +
                  Repeated("<dict><key></key><string>u</string><key>title</key><string>t</string></dict>", entries) +
                  "</array></dict>");
}

std::string EntitiesXmlPlist(size_t entities) { return XmlPlist("<string>" + Repeated("&amp;", entities) + "</string>"); }

void WriteSparseBinaryPlist(const std::string& path, uint64_t size) {
  const std::string head = std::string("bplist00") + '\x09' + '\x08';
  const uint64_t tableOffset = 9;
  std::string trailer(6, '\0');
  trailer += '\x01';  // offset size
  trailer += '\x01';  // reference size
  AppendBigEndian64(trailer, size - 32 - tableOffset);
  AppendBigEndian64(trailer, 0);
  AppendBigEndian64(trailer, tableOffset);
  WriteSparseFile(path, head, size - head.size() - trailer.size(), trailer);
}

}  // namespace testsupport
