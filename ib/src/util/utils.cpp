#include "util/utils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "debug_alloc.h"
#include "owned_handles.h"
#include "utf8_encoder.h"
#include "util/binary_plist_table.h"
#include "wb_tool.h"

namespace {

// "2024-03-05 07:08:09" takes 19 characters and a zero byte.
const size_t kDateBufferSize = 24;
const size_t kDurationBufferSize = 16;

void AppendCodePoint(std::string& out, uint32_t code) {
  char bytes[4];
  // EncodeUtf8 fills `bytes` and returns the count; append gets only a pointer, so it sees the
  // filled bytes.
  out.append(bytes, EncodeUtf8(code, bytes));
}

const uint16_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
bool IsSurrogate(uint16_t unit) { return IsHighSurrogate(unit) || IsLowSurrogate(unit); }
bool IsSurrogatePairAt(const uint16_t* text, size_t length, size_t i) {
  return IsHighSurrogate(text[i]) && i + 1 < length && IsLowSurrogate(text[i + 1]);
}

// Formats a broken-down time into the 24-byte `buffer`; a year outside
// 0-9999 leaves it empty, as it has no four-digit text (and tm_year + 1900
// could overflow).
void FormatTm(char* buffer, const struct tm& time, bool blankPaddedDay) {
  if (time.tm_year < -1900 || time.tm_year > 9999 - 1900) return;
  char text[80];
  // With blank padding the fifth day reads "2024-03- 5", otherwise "2024-03-05".
  snprintf(text, sizeof text, blankPaddedDay ? "%.4d-%.2d-%2d %.2d:%.2d:%.2d" : "%.4d-%.2d-%.2d %.2d:%.2d:%.2d",
           time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
  // At most 23 bytes are copied and no terminator is written; the caller's zero fill supplies it.
  memcpy(buffer, text, strnlen(text, kDateBufferSize - 1));
}

// Local time of a Unix instant into a zero-filled 24-byte buffer; the
// buffer stays empty when the runtime cannot convert the instant.
char* FormatLocalTime(char* buffer, int64_t seconds) {
  if (buffer == nullptr) return nullptr;
  const time_t instant = static_cast<time_t>(seconds);
  struct tm local;
  // The comparison catches a time_t too narrow for the value.
  if (static_cast<int64_t>(instant) == seconds && localtime_r(&instant, &local) != nullptr)
    FormatTm(buffer, local, false);
  return buffer;
}

char* HeapCopy(const std::string& text) { return DebugStrdup(__FILE__, __LINE__, text.c_str()); }

}  // namespace

std::string Utf16ToUtf8(const uint16_t* text, size_t length) {
  std::string out;
  if (text == nullptr) return out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const uint16_t unit = text[i];
    if (IsSurrogatePairAt(text, length, i)) {
      AppendCodePoint(out, 0x10000 + ((static_cast<uint32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (IsSurrogate(unit)) {
      AppendCodePoint(out, kReplacementCharacter);
    } else {
      char buffer[4] = {0, 0, 0, 0};
      WBOneUnicode2UTF8(&unit, 2, buffer);
      out.append(buffer, strnlen(buffer, 4));
    }
  }
  return out;
}

void ReplaceLoneSurrogates(uint16_t* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (IsSurrogatePairAt(text, length, i))
      ++i;
    else if (IsSurrogate(text[i]))
      text[i] = kReplacementCharacter;
  }
}

// Hours do not wrap into days: 3725 gives "01:02:05" and 90000 gives "25:00:00". The largest
// value, "1193046:28:15", still fits the buffer.
char* FormatDuration(unsigned seconds) {
  char* buffer = static_cast<char*>(DebugMalloc(__FILE__, __LINE__, kDurationBufferSize));
  if (buffer == nullptr) return nullptr;
  memset(buffer, 0, kDurationBufferSize);
  snprintf(buffer, kDurationBufferSize, "%.2d:%.2d:%.2d", static_cast<int>(seconds / 3600),
           static_cast<int>((seconds % 3600) / 60), static_cast<int>(seconds % 60));
  return buffer;
}

char* FormatCurrentTime() {
  char* buffer = static_cast<char*>(calloc(kDateBufferSize, 1));
  if (buffer == nullptr) return nullptr;
  const time_t now = time(nullptr);
  struct tm local;
  // Unlike the other formatters, this one pads the day with a blank.
  if (localtime_r(&now, &local) != nullptr) FormatTm(buffer, local, true);
  return buffer;
}

char* FormatUnixTime(int64_t seconds) {
  return FormatLocalTime(static_cast<char*>(calloc(kDateBufferSize, 1)), seconds);
}

// Seconds count from 2001-01-01 UTC, so 0 gives that midnight in local time. Only the upper end is
// checked, since adding a positive offset cannot overflow downwards.
char* FormatMacAbsoluteTime(int64_t seconds) {
  char* buffer = static_cast<char*>(DebugMalloc(__FILE__, __LINE__, kDateBufferSize));
  if (buffer == nullptr) return nullptr;
  memset(buffer, 0, kDateBufferSize);
  // Saturating: a value near the 64-bit limit cannot be converted anyway.
  if (seconds > INT64_MAX - kMacEpochInUnixSeconds) return buffer;
  return FormatLocalTime(buffer, seconds + kMacEpochInUnixSeconds);
}

// Zero also covers a file that cannot be opened or has fewer than 8 bytes, so it does not prove
// that the file is XML.
int IsBinaryPlist(const char* path) {
  const OwnedFile file(WBfopen(path, "rb"));
  if (file == nullptr) return 0;
  char magic[9] = {};
  const size_t read = fread(magic, 1, 8, file.get());
  return read == 8 && memcmp(magic, "bplist00", 8) == 0 ? 1 : 0;
}

// No value means a null node or one that is not a string; an empty string is a real value. Text is
// cut at its first zero byte.
std::optional<std::string> PlistStringText(plist_t node) {
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
  uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  if (text == nullptr) return std::string();
  return std::string(text, strnlen(text, static_cast<size_t>(length)));
}

// Writes the node as a binary list of its own and reads the double back from it, so fractions of a
// second survive.
std::optional<double> PlistDateSeconds(plist_t node) {
  if (node == nullptr || plist_get_node_type(node) != PLIST_DATE) return std::nullopt;
  char* bytes = nullptr;
  uint32_t length = 0;
  plist_to_bin(node, &bytes, &length);
  BinaryPlistTable table;
  std::optional<double> seconds;
  // Open refuses null bytes, so a failed conversion gives no value. The table reads `bytes` in
  // place, hence the release after it.
  if (table.Open(reinterpret_cast<const uint8_t*>(bytes), length)) seconds = table.TopDate();
  if (bytes != nullptr) plist_to_bin_free(bytes);
  return seconds;
}

// The dictionary takes over the new node, and an existing value under `key` is replaced.
void PlistDictInsertString(plist_t dict, const char* key, const char* text) {
  plist_dict_set_item(dict, key, plist_new_string(text != nullptr ? text : ""));
}

// "a/b" gives "b" and "a/" an empty view; the result points into `path` and must not outlive its
// text.
std::string_view LastPathComponent(std::string_view path) {
  const size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string MakeString(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// Null and empty text pass, as no character breaks the rule.
bool IsDigitsOr(const char* text, char allowed) {
  if (text == nullptr) return true;
  for (const char* c = text; *c != '\0'; ++c)
    if (!(*c >= '0' && *c <= '9') && *c != allowed) return false;
  return true;
}

// Runs of delimiters count as one: ",a,,b," split at "," and joined with "-" gives "a-b". Text
// without tokens gives null.
char* SplitJoin(const char* text, const char* delimiters, const char* separator) {
  if (text == nullptr) return nullptr;
  // strtok_r writes into its input, so it works on a copy.
  const OwnedText copy(DebugStrdup(__FILE__, __LINE__, text));
  if (copy == nullptr) return nullptr;
  std::string joined;
  bool any = false;
  char* state = nullptr;
  for (char* token = strtok_r(copy.get(), delimiters, &state); token != nullptr;
       token = strtok_r(nullptr, delimiters, &state)) {
    if (any && separator != nullptr) joined += separator;
    joined += token;
    any = true;
  }
  return any ? HeapCopy(joined) : nullptr;
}

void DumpPlistXml(plist_t node) {
  printf("..................................\n");
  if (node == nullptr) return;
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(node, &xml, &length);
  if (xml == nullptr) return;
  printf("the xml_doc:\n %s\n", xml);
  plist_to_xml_free(xml);
}

// The view is a suffix of zero-terminated text, so its data() is a valid C string.
const char* FileNamePart(const char* path) { return LastPathComponent(path).data(); }

// The dot is kept: "a.tar.gz" gives ".gz". Without a dot the result is null.
char* FileExtension(const char* name) {
  const char* dot = strrchr(name, '.');
  return dot != nullptr ? DebugStrdup(__FILE__, __LINE__, dot) : nullptr;
}

char* JoinPath(const char* folder, const char* name) {
  const size_t length = strlen(folder);
  const bool hasSlash = strchr(folder, '/') != nullptr;
  if (!hasSlash || (length > 0 && folder[length - 1] == '/')) return ConcatText(folder, name);
  const OwnedText withSlash(ConcatText(folder, "/"));
  return ConcatText(withSlash.get(), name);
}

// Neither argument may be null. The extra zeroed byte is the terminator.
char* ConcatText(const char* a, const char* b) {
  const size_t lengthA = strlen(a);
  const size_t lengthB = strlen(b);
  char* text = static_cast<char*>(calloc(lengthA + lengthB + 1, 1));
  if (text == nullptr) return nullptr;
  memcpy(text, a, lengthA);
  memcpy(text + lengthA, b, lengthB);
  return text;
}

bool ContainsText(const char* text, const char* pattern) { return strstr(text, pattern) != nullptr; }

void PlistArrayAppendString(plist_t array, const char* text) {
  plist_array_append_item(array, plist_new_string(text != nullptr ? text : ""));
}

// Empty text is treated like null here, unlike in PlistDictInsertString.
void PlistDictInsertOrNone(plist_t dict, const char* key, const char* text) {
  plist_dict_set_item(dict, key, plist_new_string(text != nullptr && *text != '\0' ? text : "(None)"));
}

// The new character comes before the old one: "a/b" with '_' and '/' gives "a_b".
char* ReplaceChar(const char* text, char newChar, char oldChar) {
  if (text == nullptr) return nullptr;
  char* copy = DebugStrdup(__FILE__, __LINE__, text);
  if (copy == nullptr || newChar == oldChar) return copy;
  for (char* c = copy; *c != '\0'; ++c)
    if (*c == oldChar) *c = newChar;
  return copy;
}

// The caller owns the result either way: plist_copy duplicates the whole subtree.
plist_t PlistCopyOrZero(plist_t node) { return node != nullptr ? plist_copy(node) : plist_new_uint(0); }

plist_t PlistCopyOrEmpty(plist_t node) { return node != nullptr ? plist_copy(node) : plist_new_string(""); }

char* ReplaceText(const char* text, const char* pattern, const char* replacement) {
  const size_t patternLength = strlen(pattern);
  // strstr finds an empty pattern at once without moving on, so the loop below would never end.
  if (patternLength == 0) return DebugStrdup(__FILE__, __LINE__, text);
  std::string result;
  const char* rest = text;
  for (const char* found = strstr(rest, pattern); found != nullptr; found = strstr(rest, pattern)) {
    result.append(rest, found);
    result += replacement;
    // The search resumes behind the match in the source, so inserted text is not searched again:
    // "aaa" with "aa" replaced by "b" gives "ba".
    rest = found + patternLength;
  }
  result += rest;
  return HeapCopy(result);
}
