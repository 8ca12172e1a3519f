#include "mbdb/backup_file_name.h"

#include <gcrypt.h>

#include <cstring>

#include "mbdb/hex_text.h"

namespace {

void InitialiseGcryptOnce() {
  static const bool initialised = [] {
    if (!gcry_control(GCRYCTL_INITIALIZATION_FINISHED_P)) {
      gcry_check_version(nullptr);
      gcry_control(GCRYCTL_INITIALIZATION_FINISHED, 0);
    }
    return true;
  }();
  (void)initialised;
}

gcry_buffer_t BufferOf(const char* bytes, size_t length) {
  gcry_buffer_t buffer = {};
  buffer.size = length;
  buffer.len = length;
  buffer.data = const_cast<char*>(bytes);
  return buffer;
}

}  // namespace

std::string HashedFileName(const std::string& domain, const std::string& path) {
  InitialiseGcryptOnce();
  // The key "domain-path" counts up to its first zero byte; it is hashed
  // from its pieces rather than built, one copy less per manifest record.
  const size_t domainLength = strlen(domain.c_str());
  gcry_buffer_t key[3];
  int pieces = 1;
  key[0] = BufferOf(domain.data(), domainLength);
  if (domainLength == domain.size()) {
    key[pieces++] = BufferOf("-", 1);
    key[pieces++] = BufferOf(path.data(), strlen(path.c_str()));
  }
  const unsigned digestLength = gcry_md_get_algo_dlen(GCRY_MD_SHA1);
  unsigned char digest[64];
  gcry_md_hash_buffers(GCRY_MD_SHA1, 0, digest, key, pieces);
  return LowercaseHex(digest, digestLength);
}
