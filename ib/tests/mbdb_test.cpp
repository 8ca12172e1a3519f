#include "mbdb/mbdb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/backup_writer.h"
#include "testsupport/manifest_writer.h"
#include "testsupport/sample_manifest.h"
#include "testsupport/sparse_files.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::BackupWriter;
using testsupport::EncodeManifest;
using testsupport::ManifestHeader;
using testsupport::ManifestRecord;
using testsupport::TempDir;

// Copies the pointers, not the records, so the result is meant to be used while `mbdb` is alive
// and not loaded again.
std::vector<const Mbdb::MBFileRecord*> RecordsOf(Mbdb& mbdb) {
  return {mbdb.GetRecords()->begin(), mbdb.GetRecords()->end()};
}

ManifestRecord Record(const std::string& domain, const std::string& path) {
  ManifestRecord record;
  record.domain = domain;
  record.path = path;
  return record;
}

class MbdbTest : public testing::Test {
 protected:
  // Loads a manifest holding exactly `bytes`.
  bool LoadBytes(const std::string& bytes) {
    // Replaces a manifest left by an earlier call. The name is joined directly, so dir.path() has
    // to end in a separator.
    testsupport::WriteFile(dir.path() + "Manifest.mbdb", bytes);
    return mbdb.Load(dir.path());
  }

  // Being declared before `mbdb`, the folder is destroyed after it.
  TempDir dir;
  Mbdb mbdb;
};

TEST_F(MbdbTest, MissingManifestFailsButKeepsThePath) {
  EXPECT_FALSE(mbdb.Load(dir.path()));
  EXPECT_EQ(mbdb.GetBackupPath(), dir.path());
  EXPECT_TRUE(mbdb.GetRecords()->empty());
  // A lookup after a failed load is allowed and finds nothing.
  EXPECT_FALSE(FindBackupFile(&mbdb, "Library/SMS/sms.db"));
}

TEST_F(MbdbTest, ManifestThatIsADirectoryFails) {
  // This differs from a missing file: on Linux fopen can open a directory for reading, and only
  // the read itself then fails.
  testsupport::MakeDirs(dir.path() + "Manifest.mbdb");
  EXPECT_FALSE(mbdb.Load(dir.path()));
  EXPECT_TRUE(mbdb.GetRecords()->empty());
}

TEST_F(MbdbTest, WrongOrShortHeaderFails) {
  // A good header is the six bytes "mbdb" 05 00. The first three are too short, the others have a
  // wrong version, upper case letters or a wrong fourth letter. The explicit sizes keep the
  // closing zero byte, so the 04 00 case fails for its version and not for its length.
  const std::string headers[] = {"", "mbdb", std::string("mbdb\x05", 5), std::string("mbdb\x04\x00", 6),
                                 std::string("MBDB\x05\x00", 6), std::string("mbdx\x05\x00rest", 10)};
  for (const std::string& bytes : headers) {
    Mbdb fresh;
    testsupport::WriteFile(dir.path() + "Manifest.mbdb", bytes);
    EXPECT_FALSE(fresh.Load(dir.path())) << bytes.size();
    EXPECT_TRUE(fresh.GetRecords()->empty());
  }
}

TEST_F(MbdbTest, HeaderOnlyGivesAnEmptyList) {
  // No records is a valid manifest, so the load succeeds with the same empty list that a failed
  // load leaves.
  EXPECT_TRUE(LoadBytes(ManifestHeader()));
  EXPECT_TRUE(mbdb.GetRecords()->empty());
}

// One record written byte by byte, independent of the test writer.
TEST_F(MbdbTest, DecodesAHandWrittenRecord) {
  // Numbers are stored high byte first. The literals are split by field, and each size counts the
  // length bytes too: "HomeDomain" has 10 characters and takes 12 bytes.
  const std::string bytes = ManifestHeader() +
                            std::string("\x00\x0AHomeDomain", 12) +          // domain
                            std::string("\x00\x01x", 3) +                    // path
                            std::string("\xFF\xFF", 2) +                     // linkTarget absent
                            std::string("\x00\x02\x01\xAB", 4) +             // dataHash, binary
                            std::string("\x00\x00", 2) +                     // encryptionKey empty
                            std::string("\x81\xA4", 2) +                     // mode 0100644
                            std::string("\xFF\xFF\xFF\xFE", 4) +             // inodeHigh -2
                            std::string("\x00\x00\x01\x00", 4) +             // inodeLow 256
                            std::string("\x00\x00\x01\xF5", 4) +             // userId 501
                            std::string("\x00\x00\x01\xF6", 4) +             // groupId 502
                            std::string("\x00\x00\x00\x3C", 4) +             // mtime 60
                            std::string("\x00\x01\x51\x80", 4) +             // atime 86400
                            std::string("\x4B\x3D\x3B\x00", 4) +             // ctime 2010-01-01
                            std::string("\x00\x00\x00\x01\x00\x00\x00\x07", 8) +  // length 2^32+7
                            std::string("\x04\x01", 2) +                     // flag 4, one property
                            std::string("\x00\x04name", 6) + std::string("\x00\x02\xFF\x00", 4);
  ASSERT_TRUE(LoadBytes(bytes));
  const auto records = RecordsOf(mbdb);
  ASSERT_EQ(records.size(), 1u);
  const Mbdb::MBFileRecord& r = *records[0];
  EXPECT_EQ(r.domain, "HomeDomain");
  EXPECT_EQ(r.path, "x");
  EXPECT_EQ(r.linkTarget, "");
  EXPECT_EQ(r.dataHash, "01AB");
  EXPECT_EQ(r.encryptionKey, "");
  EXPECT_EQ(r.mode, 0100644);
  // The high half is read as signed, so FFFFFFFE is -2, while the low half is unsigned.
  EXPECT_EQ(r.inodeHigh, -2);
  EXPECT_EQ(r.inodeLow, 256u);
  EXPECT_EQ(r.userId, 501u);
  EXPECT_EQ(r.groupId, 502u);
  // The broken-down times are in UTC: 60 seconds is minute 1 of 1970 and 86400 is the second day.
  // tm_year counts from 1900, hence 70 and 110, and tm_mon counts from 0.
  EXPECT_EQ(r.modifyTime.tm_year, 70);
  EXPECT_EQ(r.modifyTime.tm_min, 1);
  EXPECT_EQ(r.accessTime.tm_mday, 2);
  EXPECT_EQ(r.createTime.tm_year, 110);
  EXPECT_EQ(r.createTime.tm_mon, 0);
  EXPECT_EQ(r.createTime.tm_mday, 1);
  EXPECT_EQ(r.fileLength, 7u);  // the low 32 bits
  EXPECT_EQ(r.flag, 4);
  // The 40 bytes from mode to property count, grouped by field. The length keeps its full eight
  // bytes here, including the high half that fileLength loses.
  EXPECT_EQ(r.fixedFieldsHex,
            "81A4 FFFFFFFE 00000100 000001F5 000001F6 0000003C 00015180 4B3D3B00 0000000100000007 04 01");
  // A fatal check, because the next lines index the array.
  ASSERT_EQ(r.propertyCount, 1);
  EXPECT_EQ(r.properties[0].name, "name");
  EXPECT_EQ(r.properties[0].value, "FF00");
  // SHA-1 of "HomeDomain-x".
  EXPECT_EQ(r.fileName, "c54afd73a09837e026af49d67a07bbc2315c096a");
}

TEST_F(MbdbTest, RecordsWithoutPropertiesHaveNoArray) {
  ASSERT_TRUE(LoadBytes(EncodeManifest({Record("HomeDomain", "a"), Record("", "b")})));
  const auto records = RecordsOf(mbdb);
  ASSERT_EQ(records.size(), 2u);
  // The pointer is null when the count is 0, so code has to go by propertyCount before it indexes.
  EXPECT_EQ(records[0]->properties, nullptr);
  EXPECT_EQ(records[1]->domain, "");
  EXPECT_EQ(records[1]->fileName, testsupport::HashedFileName("", "b"));
}

// Cutting the third record at any byte keeps the first two; so does a
// property count that promises more than the file holds.
TEST_F(MbdbTest, IncompleteTrailingRecordIsDroppedAtEveryCut) {
  // The third record fills its strings and has two properties, so the cuts fall inside both kinds
  // of content as well as inside lengths and fixed fields.
  ManifestRecord third = Record("MediaDomain", "Media/Recordings/Recordings.db");
  third.linkTarget = "target";
  third.dataHash = std::string("\x00\x01\x02", 3);
  third.encryptionKey = "key";
  third.properties = {{std::string("com.apple.assetsd.UUID"), std::string("\x10\x20", 2)}, {std::string("p"), std::string("v")}};
  const std::string full =
      EncodeManifest({Record("HomeDomain", "Library/SMS/sms.db"), Record("WirelessDomain", "Library/CallHistory/call_history.db"), third});
  // Encoding the first two records alone gives the offset of the third, which holds as long as
  // that encoding is a prefix of `full`.
  const size_t thirdStart = EncodeManifest({Record("HomeDomain", "Library/SMS/sms.db"), Record("WirelessDomain", "Library/CallHistory/call_history.db")}).size();
  // The first cut leaves nothing of the third record, the last one lacks a single byte.
  for (size_t cut = thirdStart; cut < full.size(); ++cut) {
    Mbdb fresh;
    testsupport::WriteFile(dir.path() + "Manifest.mbdb", full.substr(0, cut));
    EXPECT_TRUE(fresh.Load(dir.path())) << cut;
    ASSERT_EQ(fresh.GetRecords()->size(), 2u) << "cut at " << cut;
    EXPECT_EQ(fresh.GetRecords()->back()->path, "Library/CallHistory/call_history.db");
  }
  // The uncut file gives three records, which shows that the cuts alone caused the drop.
  ASSERT_TRUE(LoadBytes(full));
  EXPECT_EQ(mbdb.GetRecords()->size(), 3u);
  const Mbdb::MBFileRecord& last = *mbdb.GetRecords()->back();
  EXPECT_EQ(last.dataHash, "000102");
  EXPECT_EQ(last.properties[0].value, "1020");
  EXPECT_EQ(last.properties[1].value, "v");
}

TEST_F(MbdbTest, HugePropertyCountWithoutTheBytesDropsTheRecord) {
  ManifestRecord liar = Record("HomeDomain", "liar");
  // The record claims 255 properties but carries one. The load still succeeds and keeps the record
  // before it.
  liar.propertyCount = 255;
  liar.properties = {{std::string("one"), std::string("1")}};
  ASSERT_TRUE(LoadBytes(EncodeManifest({Record("HomeDomain", "ok"), liar})));
  ASSERT_EQ(mbdb.GetRecords()->size(), 1u);
  EXPECT_EQ(mbdb.GetRecords()->front()->path, "ok");
}

TEST_F(MbdbTest, FullPropertyCountOfRealProperties) {
  ManifestRecord many = Record("HomeDomain", "many");
  // 255 is the largest value the one-byte count can hold. A value of 300 bytes is 01 2C as a
  // length, so both length bytes matter, and "k254" at index 254 shows that reading stayed in step
  // to the end.
  for (int i = 0; i < 255; ++i) many.properties.push_back({"k" + std::to_string(i), std::string(300, 'v')});
  ASSERT_TRUE(LoadBytes(EncodeManifest({many})));
  ASSERT_EQ(mbdb.GetRecords()->size(), 1u);
  EXPECT_EQ(mbdb.GetRecords()->front()->propertyCount, 255);
  EXPECT_EQ(mbdb.GetRecords()->front()->properties[254].name, "k254");
}

std::vector<std::pair<std::string, std::string>> NamesOf(Mbdb& mbdb) {
  std::vector<std::pair<std::string, std::string>> names;
  for (const Mbdb::MBFileRecord* record : *mbdb.GetRecords()) names.emplace_back(record->domain, record->path);
  return names;
}

// A record with neither domain nor path names no stored file; zero bytes
// read as such records, fifty bytes each.
TEST_F(MbdbTest, RecordsThatNameNoFileAreNotKept) {
  ManifestRecord absent;
  absent.domain = std::nullopt;
  absent.path = std::nullopt;
  ManifestRecord withEverythingElse = Record("", "");
  withEverythingElse.linkTarget = "target";
  withEverythingElse.dataHash = std::string("\x01\x02", 2);
  withEverythingElse.properties = {{std::string("name"), std::string("value")}};
  const std::string bytes =
      EncodeManifest({Record("HomeDomain", "a"), Record("", ""), absent, Record("HomeDomain", ""), withEverythingElse,
                      Record("", "b")}) +
      std::string(50 * 1000, '\0') + testsupport::EncodeRecord(Record("MediaDomain", "c"));
  ASSERT_TRUE(LoadBytes(bytes));
  EXPECT_EQ(NamesOf(mbdb), (std::vector<std::pair<std::string, std::string>>{
                               {"HomeDomain", "a"}, {"HomeDomain", ""}, {"", "b"}, {"MediaDomain", "c"}}));
}

// A hole reads as zeros that take no disk: the manifest is read no further
// than its blocks could hold, however large it claims to be.
TEST_F(MbdbTest, ASparseManifestIsReadNoFurtherThanItsBlocksHold) {
  const std::string path = dir.path() + "Manifest.mbdb";
  // Whole zero records, so that the last record would start right after them.
  const uint64_t hole = 50ull << 22;
  testsupport::WriteSparseFile(path, EncodeManifest({Record("HomeDomain", "Library/SMS/sms.db")}), hole,
                               testsupport::EncodeRecord(Record("HomeDomain", "beyond the blocks")));
  if (testsupport::AllocatedBytes(path) > (1 << 20)) GTEST_SKIP() << "this file system stores holes";
  ASSERT_TRUE(mbdb.Load(dir.path()));
  EXPECT_EQ(NamesOf(mbdb), (std::vector<std::pair<std::string, std::string>>{{"HomeDomain", "Library/SMS/sms.db"}}));
}

// The plain reading of a data string: text when every byte is printable,
// else uppercase hex.
std::string DataText(const testsupport::MbdbString& value) {
  if (!value) return "";
  bool printable = true;
  for (const unsigned char c : *value) printable = printable && c >= 0x20 && c <= 0x7F;
  if (printable) return *value;
  std::string hex;
  for (const unsigned char c : *value) {
    hex += "0123456789ABCDEF"[c >> 4];
    hex += "0123456789ABCDEF"[c & 0xF];
  }
  return hex;
}

// Tens of thousands of records of the shape of real ones, read back field
// by field: far more bytes than the reader holds at once.
TEST_F(MbdbTest, LargeManifestReadsBackEveryField) {
  const std::vector<ManifestRecord> written = testsupport::SampleManifestRecords(20000, 7);
  ASSERT_TRUE(LoadBytes(EncodeManifest(written)));
  const auto records = RecordsOf(mbdb);
  ASSERT_EQ(records.size(), written.size());
  for (size_t i = 0; i < written.size(); ++i) {
    const ManifestRecord& w = written[i];
    const Mbdb::MBFileRecord& r = *records[i];
    ASSERT_EQ(r.domain, w.domain.value_or("")) << i;
    ASSERT_EQ(r.path, w.path.value_or("")) << i;
    ASSERT_EQ(r.linkTarget, w.linkTarget.value_or("")) << i;
    ASSERT_EQ(r.dataHash, DataText(w.dataHash)) << i;
    ASSERT_EQ(r.encryptionKey, DataText(w.encryptionKey)) << i;
    ASSERT_EQ(r.fileName, testsupport::HashedFileName(r.domain, r.path)) << i;
    ASSERT_EQ(r.mode, w.mode) << i;
    ASSERT_EQ(r.inodeLow, w.inodeLow) << i;
    ASSERT_EQ(r.fileLength, static_cast<uint32_t>(w.fileLength)) << i;
    struct tm modified = r.modifyTime;
    ASSERT_EQ(timegm(&modified), static_cast<time_t>(w.modifyTime)) << i;
    ASSERT_EQ(r.propertyCount, w.properties.size()) << i;
    for (size_t p = 0; p < w.properties.size(); ++p) {
      ASSERT_EQ(r.properties[p].name, w.properties[p].first.value_or("")) << i;
      ASSERT_EQ(r.properties[p].value, DataText(w.properties[p].second)) << i;
    }
  }
}

TEST_F(MbdbTest, FindBackupFileTakesTheFirstExactPathWhateverTheDomain) {
  BackupWriter backup(dir.path());
  backup.AddRecord(Record("HomeDomain", "Library/Notes/notes.sqlite"));
  // The same path follows under HomeDomain, so the expected hash, made with WirelessDomain, shows
  // that manifest order decides.
  backup.AddRecord(Record("WirelessDomain", "Library/SMS/sms.db"));
  backup.AddRecord(Record("HomeDomain", "Library/SMS/sms.db"));
  backup.WriteManifest();
  ASSERT_TRUE(mbdb.Load(backup.folder()));
  EXPECT_EQ(FindBackupFile(&mbdb, "Library/SMS/sms.db"),
            backup.folder() + testsupport::HashedFileName("WirelessDomain", "Library/SMS/sms.db"));
  // The match is on the whole path with its case: a lower-case path, a path one letter short and
  // an empty one find nothing.
  EXPECT_FALSE(FindBackupFile(&mbdb, "library/sms/sms.db"));
  EXPECT_FALSE(FindBackupFile(&mbdb, "Library/SMS/sms.d"));
  EXPECT_FALSE(FindBackupFile(&mbdb, ""));
}

}  // namespace
