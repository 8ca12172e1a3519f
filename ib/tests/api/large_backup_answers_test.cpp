// The answers for a heavy phone's backup, pinned by their digests: what
// makes the reading faster must not change one byte of what is read.
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <string>

#include "ib_info.h"
#include "testsupport/backup_writer.h"
#include "testsupport/sample_backup.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sha1_hex.h"
#include "testsupport/temp_dir.h"

namespace {

// The XML form of an answer, with the folder of the backups made
// "<root>/" so that the text does not depend on where the test runs.
std::string PortableText(plist_t answer, const std::string& root) {
  if (answer == nullptr) return "<null>";
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(answer, &xml, &length);
  std::string text(xml, length);
  free(xml);
  for (size_t at = text.find(root); at != std::string::npos; at = text.find(root, at)) text.replace(at, root.size(), "<root>/");
  return text;
}

TEST(LargeBackupAnswersTest, EveryKindReadsAsBefore) {
  const testsupport::ScopedTimeZone zone("Europe/Berlin");
  const testsupport::TempDir appData;
  const testsupport::ScopedEnvironment appDataVariable("APPDATA", appData.path().c_str());
  const std::string root = appData.path() + "Apple Computer/MobileSync/Backup/";
  testsupport::BackupWriter backup(root + "heavy");
  testsupport::WriteSampleBackup(backup, testsupport::LargeSampleBackupSize(), "Heavy iPhone");

  // SHA-1 of each kind's answer text, by kind code.
  const char* const expected[10] = {
      "96b19d98a23c256b64054a26e4dc2e88bf6e59f8",
      "09b58559389a041a089b40f29492992d01175618",
      "da9232486542e86690cd3623aee928d8edb265a6",
      "faebdfd635a5af834fa68dbbd6211825387f3bcd",
      "fa8076e7ad78e3d9cf42018fbdec059463914a0d",
      "3eb1199aefbfa21032cb6b14c0c9f762de7fa0f6",
      "79e1fef3dac288f2bc7635ec9fb10ceb64d8bf94",
      "8e7230c329a5c243df6ad7ecd549614230f4d1bd",
      "e901c879755a9e131c8efa08992f07bc2dd9c3a8",
      "57c2d5524a75928e156fd1ec32a2aa2f2f44f168",
  };
  DataRecoveryService* service = CreateDataRecoveryService();
  IBInfo* head = service->GetBackupInfoList();
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->next, nullptr);
  for (unsigned code = 0; code < 10; ++code) {
    plist_t answer = service->GetKindData(head, code);
    EXPECT_EQ(testsupport::Sha1Hex(PortableText(answer, root)), expected[code]) << "kind " << code;
    plist_free(answer);
  }
  service->FreeBackupInfoList(head);
  FreezEvarerUdudavService(service);
}

}  // namespace
