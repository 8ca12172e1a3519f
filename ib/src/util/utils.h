// Text, time and property-list helpers shared by the discovery and the
// extractors. Texts returned as char* are heap C strings the caller frees
// with DebugFree or free.
#pragma once

#include <plist/plist.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// 2001-01-01 00:00:00 UTC, from which the phone and libplist count dates,
// in seconds since 1970.
constexpr int64_t kMacEpochInUnixSeconds = 978307200;

// UTF-16 to UTF-8; a surrogate pair becomes one four-byte sequence, a lone
// surrogate U+FFFD.
std::string Utf16ToUtf8(const uint16_t* text, size_t length);
// Each lone surrogate becomes U+FFFD in place, as Utf16ToUtf8 writes it.
void ReplaceLoneSurrogates(uint16_t* text, size_t length);

// "%.2d:%.2d:%.2d" hours (not capped), minutes, seconds.
char* FormatDuration(unsigned seconds);
// Local time of seconds since 1970-01-01 UTC; the empty text when the
// runtime cannot convert it or its year is outside 0-9999.
char* FormatUnixTime(int64_t seconds);
// Local time of seconds since 2001-01-01 00:00:00 UTC, formatted as
// FormatUnixTime does.
char* FormatMacAbsoluteTime(int64_t seconds);

// 1 when the file starts with "bplist00", 0 otherwise or when it cannot be
// opened.
int IsBinaryPlist(const char* path);

// The text of a string node up to its first zero byte, read with the
// node's stored length (libplist's getter aborts on a zero inside);
// nullopt when the node is not a string.
std::optional<std::string> PlistStringText(plist_t node);
// A date node's seconds since 2001-01-01 UTC in full (libplist's getter
// cuts them to 32 bits); nullopt when the node is not a date.
std::optional<double> PlistDateSeconds(plist_t node);

// Inserts a new string node; null becomes "".
void PlistDictInsertString(plist_t dict, const char* key, const char* text);
// A signed number as an unsigned-integer node takes it: widened with its
// sign to 64 bits, so -1 stays all ones.
inline uint64_t WidenedUint(int32_t value) { return static_cast<uint64_t>(static_cast<int64_t>(value)); }
// The part of `path` after its last "/"; all of it when it has none.
std::string_view LastPathComponent(std::string_view path);
// A copy; empty for null.
std::string MakeString(const char* text);
// True when every character is a decimal digit or `allowed`; true for "".
bool IsDigitsOr(const char* text, char allowed);
// The tokens of `text` split at any of `delimiters`, joined by `separator`
// (nothing between them when null); null when there is no token.
char* SplitJoin(const char* text, const char* delimiters, const char* separator);

// Helpers that nothing in the system calls.
// The current local time with the day padded by a blank ("%2d").
char* FormatCurrentTime();
void DumpPlistXml(plist_t node);
const char* FileNamePart(const char* path);
char* FileExtension(const char* name);
char* JoinPath(const char* folder, const char* name);
bool ContainsText(const char* text, const char* pattern);
void PlistArrayAppendString(plist_t array, const char* text);
void PlistDictInsertOrNone(plist_t dict, const char* key, const char* text);
char* ReplaceChar(const char* text, char newChar, char oldChar);
plist_t PlistCopyOrZero(plist_t node);
plist_t PlistCopyOrEmpty(plist_t node);
char* ReplaceText(const char* text, const char* pattern, const char* replacement);
// JoinPath's joining, a new heap text.
char* ConcatText(const char* a, const char* b);
