// Writes a binary property list object by object, for files libplist's own
// writer cannot make: strings holding a zero unit or lone surrogates, dates
// past 32 bits of seconds, lists nested deeper than its recursive writer
// goes, objects that hold themselves and objects referred to many times.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class BinaryPlistBuilder {
 public:
  // Objects are numbered in the order they are added, from 0.
  using Ref = uint32_t;

  // The number the next object added will get, for objects that hold a
  // later one or themselves.
  Ref NextRef() const { return static_cast<Ref>(objects_.size()); }

  // Bytes as they are, zero bytes and invalid UTF-8 included.
  Ref AsciiString(const std::string& bytes);
  Ref Utf16String(const std::u16string& units);
  Ref Data(const std::string& bytes);
  Ref Uint(uint64_t value);
  // Seconds since 2001-01-01 UTC, any double (NaN and infinities too).
  Ref Date(double seconds);
  Ref Array(const std::vector<Ref>& items);
  Ref Dict(const std::vector<std::pair<Ref, Ref>>& items);

  // Header, objects, offset table and trailer, with `top` as the root.
  std::string Bytes(Ref top) const;

 private:
  Ref Add(std::string object);

  std::vector<std::string> objects_;
};

// `depth` arrays, each holding the next, the innermost empty; returns the
// outermost.
BinaryPlistBuilder::Ref NestedArrays(BinaryPlistBuilder& builder, size_t depth);

}  // namespace testsupport
