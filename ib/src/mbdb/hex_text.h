// Hexadecimal digits and the hex texts of the manifest's fields.
#pragma once

#include <cstddef>
#include <string>

inline char HexDigitUpper(unsigned value) { return "0123456789ABCDEF"[value & 0xF]; }
inline char HexDigitLower(unsigned value) { return "0123456789abcdef"[value & 0xF]; }

// Two digits per byte, high half first, written straight into the new
// string (hundreds of thousands of records each carry such texts).
std::string UppercaseHex(const unsigned char* bytes, size_t count);
std::string LowercaseHex(const unsigned char* bytes, size_t count);

// Uppercase hex of `count` bytes, one blank before the byte at which each
// next group starts.
std::string HexDumpGrouped(const unsigned char* bytes, size_t count, const size_t* groupSizes,
                           size_t groupCount);

// Helpers that nothing in the system calls.
// "0"-"9", "A"-"F", "a"-"f" to 0..15; any other character to 0.
unsigned HexDigitValue(char digit);
