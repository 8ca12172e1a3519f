// Writes each fuzzer's first inputs from the test support's writers, one
// folder per fuzzer under the folder given:
//   fuzz_seeds <folder>
#include <cstdio>
#include <string>

#include "kind_database_input.h"
#include "testsupport/backup_writer.h"
#include "testsupport/binary_plist_builder.h"
#include "testsupport/manifest_writer.h"
#include "testsupport/sample_backup.h"
#include "testsupport/sample_manifest.h"
#include "testsupport/safari_files.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::BackupWriter;
using testsupport::PlistFormat;

// Binary lists libplist's own writer cannot make: nesting, an object
// shared by several lists, a date past 32 bits of seconds.
std::string SharedAndNestedPlist() {
  testsupport::BinaryPlistBuilder b;
  const auto shared = b.Array({b.AsciiString("shared"), b.Utf16String(u"\u00e9t\u00e9")});
  const auto nested = testsupport::NestedArrays(b, 20);
  const auto top = b.Dict({{b.AsciiString("a"), shared}, {b.AsciiString("b"), shared},
                           {b.AsciiString("nested"), nested}, {b.AsciiString("date"), b.Date(5e9)}});
  return b.Bytes(top);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const std::string out = std::string(argv[1]) + "/";
  const testsupport::TempDir dir;
  BackupWriter binary(dir.path() + "binary");
  testsupport::WriteSampleBackup(binary, testsupport::SampleBackupSize(), "Seed");
  BackupWriter xml(dir.path() + "xml");
  xml.WriteInfoPlist({std::string("Seed XML"), std::string("C39XYZ"), 1418000000}, PlistFormat::kXml);

  const std::string manifestSeeds = out + "mbdb_fuzz/";
  testsupport::WriteFile(manifestSeeds + "sample-backup", testsupport::ReadFile(binary.folder() + "Manifest.mbdb"));
  testsupport::WriteFile(manifestSeeds + "varied-records",
                         testsupport::EncodeManifest(testsupport::SampleManifestRecords(40, 3)));
  testsupport::WriteFile(manifestSeeds + "header-only", testsupport::ManifestHeader());

  const std::string infoBinary = testsupport::ReadFile(binary.folder() + "Info.plist");
  const std::string infoXml = testsupport::ReadFile(xml.folder() + "Info.plist");
  const std::string historyBinary =
      testsupport::ReadFile(binary.StoredPath(testsupport::domains::kHome, testsupport::kHistoryPlistPath));
  const std::string historyXml = testsupport::SafariHistoryBytes(
      {{"https://www.apple.com/", std::string("Apple"), "441763200.5", 3}, {"https://x.example/", {}, "0.0", 1}},
      PlistFormat::kXml);
  for (const std::string folder : {"plist_check_fuzz/", "plist_readers_fuzz/"}) {
    testsupport::WriteFile(out + folder + "info-binary", infoBinary);
    testsupport::WriteFile(out + folder + "history-binary", historyBinary);
    testsupport::WriteFile(out + folder + "shared-and-nested", SharedAndNestedPlist());
    testsupport::WriteFile(out + folder + "info-xml", infoXml);
    testsupport::WriteFile(out + folder + "history-xml", historyXml);
  }

  for (unsigned code = 0; code < kKindCodes; ++code)
    testsupport::WriteFile(out + "kind_database_fuzz/kind-" + std::to_string(code),
                           std::string(1, static_cast<char>(code)) +
                               testsupport::ReadFile(StoredDatabaseOf(binary, code)));
  return 0;
}
