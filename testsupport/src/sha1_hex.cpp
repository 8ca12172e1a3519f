/*
 * Hashes the bytes in one libgcrypt call and writes the 20-byte digest as 40 lowercase hex digits.
 */
#include "testsupport/sha1_hex.h"

#include <gcrypt.h>

#include <cstdio>

namespace testsupport {

std::string Sha1Hex(const std::string& bytes) {
  unsigned char digest[20];
  gcry_md_hash_buffer(GCRY_MD_SHA1, digest, bytes.data(), bytes.size());
  std::string hex;
  // Room for two digits and the terminating zero; the byte 10 becomes "0a".
  char pair[3];
  for (unsigned char byte : digest) {
    snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

}  // namespace testsupport
