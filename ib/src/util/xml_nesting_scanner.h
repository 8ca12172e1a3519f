// Reads an XML property list the way libplist 2.2 reads it, far enough to
// tell how deep its tree would nest and how many nodes it would hold,
// without building the tree: libplist frees a tree recursively, and a file
// of nested arrays overflows the stack; each node takes it a hundred bytes
// and more, and a file of many small elements takes gigabytes; it decodes
// each entity of a text by moving the rest of the text, and a text of a
// few MB of entities takes minutes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class XmlNestingScanner {
 public:
  // The text must outlive the scanner.
  explicit XmlNestingScanner(std::string_view text) : pos_(text.data()), end_(text.data() + text.size()) {}

  // False when libplist would hold more than `maxDepth` arrays and
  // dictionaries inside each other at some point of its reading; the
  // scanner stops where libplist gives up on the text.
  bool NestsWithin(size_t maxDepth);

  // The arrays, dictionaries, keys and values that NestsWithin read.
  size_t Elements() const { return elements_; }
  // At most the bytes libplist moves to decode the entities of the texts
  // that NestsWithin read.
  uint64_t UnescapeBytes() const { return unescapeBytes_; }

 private:
  // Each step reads one piece of markup at the top level; false where
  // libplist finds the text malformed and stops.
  bool SkipProcessingInstruction();
  bool SkipCommentOrDoctype();
  bool ReadTag(size_t maxDepth);
  // The text of a value element up to and with its closing tag.
  bool SkipTextContent(std::string_view rawTag);

  void SkipWhitespace();
  // Each moves to the next `c`, `text` or one of `chars`, or to the end;
  // with `skipQuotes`, quoted runs are passed over whole.
  void FindChar(char c);
  void FindText(std::string_view text, bool skipQuotes);
  void FindAnyOf(std::string_view chars, bool skipQuotes);
  // Passes over a quoted run whose opening quote is at the position; false
  // when it never closes.
  bool SkipQuoted();
  bool At(std::string_view text) const;

  const char* pos_;
  const char* end_;
  size_t depth_ = 0;
  size_t elements_ = 0;
  uint64_t unescapeBytes_ = 0;
  bool tooDeep_ = false;
};
