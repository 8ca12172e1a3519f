#include "util/xml_nesting_scanner.h"

#include <algorithm>
#include <cstring>

namespace {

// The elements whose text libplist reads up to their closing tag.
bool IsValueElement(std::string_view name) {
  for (const char* value : {"integer", "real", "true", "false", "string", "key", "data", "date"})
    if (name == value) return true;
  return false;
}

bool IsContainerElement(std::string_view name) { return name == "dict" || name == "array"; }

}  // namespace

bool XmlNestingScanner::NestsWithin(size_t maxDepth) {
  while (pos_ < end_ && !tooDeep_) {
    SkipWhitespace();
    if (pos_ >= end_) break;
    if (*pos_ != '<' || ++pos_ >= end_) break;
    const bool goesOn = *pos_ == '?' ? SkipProcessingInstruction()
                        : *pos_ == '!' ? SkipCommentOrDoctype()
                                       : ReadTag(maxDepth);
    if (!goesOn) break;
  }
  return !tooDeep_;
}

bool XmlNestingScanner::SkipProcessingInstruction() {
  FindText("?>", true);
  if (end_ - pos_ < 2 || !At("?>")) return false;
  pos_ += 2;
  return true;
}

bool XmlNestingScanner::SkipCommentOrDoctype() {
  if (end_ - pos_ > 3 && At("!--")) {
    pos_ += 3;
    FindText("-->", false);
    if (end_ - pos_ < 3 || !At("-->")) return false;
    pos_ += 3;
    return true;
  }
  if (!(end_ - pos_ > 8 && At("!DOCTYPE"))) return false;
  pos_ += 8;
  while (pos_ < end_) {
    FindAnyOf(" \t\r\n[>", true);
    if (pos_ >= end_) return false;
    if (*pos_ == '[') {
      // An embedded definition runs to "]>".
      FindText("]>", true);
      if (end_ - pos_ < 2 || !At("]>")) return false;
      pos_ += 2;
      return true;
    }
    if (*pos_ == '>') {
      ++pos_;
      return true;
    }
    SkipWhitespace();
  }
  return true;
}

bool XmlNestingScanner::ReadTag(size_t maxDepth) {
  const char* start = pos_;
  FindAnyOf(" \r\n\t<>", false);
  if (pos_ >= end_) return false;
  const std::string_view rawTag(start, static_cast<size_t>(pos_ - start));
  if (*pos_ != '>') FindAnyOf("<>", true);
  if (pos_ >= end_ || *pos_ != '>') return false;
  // libplist copies the tag as a C text, so it ends at a zero byte, and
  // cuts it at the slash of an empty element.
  std::string_view name(start, strnlen(start, rawTag.size()));
  const bool isEmpty = pos_[-1] == '/';
  if (isEmpty) name = name.substr(0, static_cast<size_t>(pos_ - start - 1));
  ++pos_;

  if (name == "plist") return !isEmpty;
  if (name == "/plist") return true;
  if (IsContainerElement(name)) {
    ++elements_;
    if (depth_ + 1 > maxDepth) tooDeep_ = true;
    // libplist goes on adding to an empty top element.
    if (!isEmpty || depth_ == 0) ++depth_;
    return true;
  }
  if (IsValueElement(name)) {
    ++elements_;
    return isEmpty || SkipTextContent(rawTag);
  }
  if (name == "/dict" || name == "/array") {
    if (depth_ > 0) --depth_;
    return true;
  }
  return false;
}

bool XmlNestingScanner::SkipTextContent(std::string_view rawTag) {
  const char* content = pos_;
  uint64_t entities = 0;
  for (;;) {
    const char* run = pos_;
    FindChar('<');
    entities += static_cast<uint64_t>(std::count(run, pos_, '&'));
    if (pos_ >= end_ || ++pos_ >= end_) return false;
    if (*pos_ == '/') break;
    if (*pos_ != '!' || ++pos_ >= end_ - 1) return false;
    if (At("--")) {
      pos_ += 2;
      FindText("-->", false);
      if (end_ - pos_ < 3 || !At("-->")) return false;
      pos_ += 3;
    } else if (*pos_ == '[') {
      ++pos_;
      if (end_ - pos_ <= 8 || !At("CDATA[")) return false;
      pos_ += 6;
      FindText("]]>", false);
      if (end_ - pos_ < 3 || !At("]]>")) return false;
      pos_ += 3;
    } else {
      return false;
    }
  }
  // libplist moves the rest of the text over each entity it decodes.
  unescapeBytes_ += entities * static_cast<uint64_t>(pos_ - content);
  ++pos_;
  // The closing tag is compared as libplist's C text of the opening one.
  const size_t nameLength = strnlen(rawTag.data(), rawTag.size());
  if (end_ - pos_ <= static_cast<ptrdiff_t>(rawTag.size()) || memcmp(pos_, rawTag.data(), nameLength) != 0 ||
      (nameLength < rawTag.size() && pos_[nameLength] != '\0'))
    return false;
  pos_ += rawTag.size();
  SkipWhitespace();
  if (pos_ >= end_ || *pos_ != '>') return false;
  ++pos_;
  return true;
}

void XmlNestingScanner::SkipWhitespace() {
  while (pos_ < end_ && (*pos_ == ' ' || *pos_ == '\t' || *pos_ == '\r' || *pos_ == '\n')) ++pos_;
}

void XmlNestingScanner::FindChar(char c) {
  while (pos_ < end_ && *pos_ != c) ++pos_;
}

bool XmlNestingScanner::SkipQuoted() {
  ++pos_;
  FindChar('"');
  return pos_ < end_;
}

void XmlNestingScanner::FindText(std::string_view text, bool skipQuotes) {
  while (end_ - pos_ > static_cast<ptrdiff_t>(text.size())) {
    if (At(text)) break;
    if (skipQuotes && *pos_ == '"' && !SkipQuoted()) return;
    ++pos_;
  }
}

void XmlNestingScanner::FindAnyOf(std::string_view chars, bool skipQuotes) {
  while (pos_ < end_) {
    if (skipQuotes && *pos_ == '"' && !SkipQuoted()) return;
    if (chars.find(*pos_) != std::string_view::npos) return;
    ++pos_;
  }
}

bool XmlNestingScanner::At(std::string_view text) const {
  return end_ - pos_ >= static_cast<ptrdiff_t>(text.size()) && memcmp(pos_, text.data(), text.size()) == 0;
}
