// Hexadecimal digits and the grouped dump of the manifest's fixed block.
#pragma once

#include <cstddef>
#include <string>

inline char HexDigitUpper(unsigned value) { return "0123456789ABCDEF"[value & 0xF]; }
inline char HexDigitLower(unsigned value) { return "0123456789abcdef"[value & 0xF]; }

// Uppercase hex of `count` bytes, one blank before the byte at which each
// next group starts.
std::string HexDumpGrouped(const unsigned char* bytes, size_t count, const size_t* groupSizes,
                           size_t groupCount);

// Helpers that nothing in the system calls.
// "0"-"9", "A"-"F", "a"-"f" to 0..15; any other character to 0.
unsigned HexDigitValue(char digit);
