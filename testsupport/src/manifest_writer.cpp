/*
 * Builds the bytes of an mbdb manifest. EncodeManifest writes the header and then each record
 * through EncodeRecord, which joins five strings, the fixed block and the property pairs. There
 * are no separators, so a reader finds each part by the lengths and counts before it, and the
 * order of the appends is the format.
 */
#include "testsupport/manifest_writer.h"

namespace testsupport {

namespace {

// The width comes from T, so a field's type fixes how many bytes it takes: a uint16_t of 0x0102
// gives the bytes 01 02.
template <class T>
void AppendBigEndian(std::string& out, T value) {
  for (int shift = static_cast<int>(sizeof(T) * 8) - 8; shift >= 0; shift -= 8)
    out += static_cast<char>((static_cast<uint64_t>(value) >> shift) & 0xFF);
}

}  // namespace

const std::string& ManifestHeader() {
  // The explicit length keeps the final zero byte, where a plain literal would stop.
  static const std::string header("mbdb\x05\x00", 6);
  return header;
}

std::string EncodeMbdbString(const MbdbString& value) {
  std::string out;
  if (!value) {
    // Marks an absent string; an empty one is written as the length 00 00 instead.
    out += "\xFF\xFF";
    return out;
  }
  AppendBigEndian(out, static_cast<uint16_t>(value->size()));
  out += *value;
  return out;
}

std::string EncodeFixedBlock(const ManifestRecord& record) {
  std::string out;
  AppendBigEndian(out, record.mode);
  AppendBigEndian(out, record.inodeHigh);
  AppendBigEndian(out, record.inodeLow);
  AppendBigEndian(out, record.userId);
  AppendBigEndian(out, record.groupId);
  AppendBigEndian(out, record.modifyTime);
  AppendBigEndian(out, record.accessTime);
  AppendBigEndian(out, record.createTime);
  AppendBigEndian(out, record.fileLength);
  out += static_cast<char>(record.flag);
  // A set propertyCount replaces the real number, so it can disagree with the pairs EncodeRecord
  // appends.
  out += static_cast<char>(record.propertyCount ? *record.propertyCount
                                                : static_cast<uint8_t>(record.properties.size()));
  return out;
}

std::string EncodeRecord(const ManifestRecord& record) {
  std::string out = EncodeMbdbString(record.domain) + EncodeMbdbString(record.path) +
                    EncodeMbdbString(record.linkTarget) + EncodeMbdbString(record.dataHash) +
                    EncodeMbdbString(record.encryptionKey) + EncodeFixedBlock(record);
  for (const auto& property : record.properties)
    out += EncodeMbdbString(property.first) + EncodeMbdbString(property.second);
  return out;
}

std::string EncodeManifest(const std::vector<ManifestRecord>& records) {
  std::string out = ManifestHeader();
  for (const ManifestRecord& record : records) out += EncodeRecord(record);
  return out;
}

}  // namespace testsupport
