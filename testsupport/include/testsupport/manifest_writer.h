// Writes "Manifest.mbdb" bytes from records whose every field can be set,
// including absent strings and property counts that disagree with the list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A string field: nullopt is written as the 0xFFFF length with no bytes.
using MbdbString = std::optional<std::string>;

struct ManifestRecord {
  MbdbString domain = std::string();
  MbdbString path = std::string();
  MbdbString linkTarget = std::nullopt;
  MbdbString dataHash = std::nullopt;
  MbdbString encryptionKey = std::nullopt;
  uint16_t mode = 0100644;
  int32_t inodeHigh = 0;
  uint32_t inodeLow = 0;
  uint32_t userId = 501;
  uint32_t groupId = 501;
  uint32_t modifyTime = 0;
  uint32_t accessTime = 0;
  uint32_t createTime = 0;
  int64_t fileLength = 0;
  uint8_t flag = 0;
  std::vector<std::pair<MbdbString, MbdbString>> properties;
  // When set, written in place of properties.size().
  std::optional<uint8_t> propertyCount;
};

const std::string& ManifestHeader();

// The two big-endian length bytes and the bytes of one field.
std::string EncodeMbdbString(const MbdbString& value);

// The 40-byte fixed block of a record.
std::string EncodeFixedBlock(const ManifestRecord& record);

std::string EncodeRecord(const ManifestRecord& record);

// Header followed by every record.
std::string EncodeManifest(const std::vector<ManifestRecord>& records);

}  // namespace testsupport
