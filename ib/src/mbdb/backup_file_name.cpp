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

}  // namespace

std::string HashedFileName(const std::string& domain, const std::string& path) {
  InitialiseGcryptOnce();
  // Reused between calls: one allocation less per manifest record.
  thread_local std::string key;
  key.assign(domain);
  key += '-';
  key += path;
  // Taken as a C string: up to the first zero byte.
  const size_t keyLength = strlen(key.c_str());
  const unsigned digestLength = gcry_md_get_algo_dlen(GCRY_MD_SHA1);
  unsigned char digest[64];
  gcry_md_hash_buffer(GCRY_MD_SHA1, digest, key.data(), keyLength);
  std::string name(digestLength * 2, '0');
  for (unsigned i = 0; i < digestLength; ++i) {
    name[2 * i] = HexDigitLower(digest[i] >> 4);
    name[2 * i + 1] = HexDigitLower(digest[i]);
  }
  return name;
}
