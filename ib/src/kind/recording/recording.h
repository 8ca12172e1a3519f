// The voice-memo kind: every recording of the backup's recordings database,
// with the backed-up audio file that carries its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kind/backup_database.h"
#include "kind/kind.h"
#include "wb_new.h"

// One recording.
class VoiceMemos : public WbBase, public LeakTracked {
 public:
  std::string date;
  std::string duration;
  // The file name from the recording's device path; empty when it has none.
  std::string name;
  // The backed-up audio file; empty until a manifest record is matched.
  std::string path;
  uint64_t size = 0;
};

class Recording : public Kind {
 public:
  Recording() = default;
  ~Recording() override;

  // One dictionary per recording in database order, matched to a file or
  // not; null when the database gave no recording. `type` is not used.
  plist_t GetData(Mbdb* mbdb, int type) override;

 private:
  void ReadMemos(const BackupDatabase& database);
  void MatchMemos();
  plist_t BuildMemoPlist();

  static int OnRecordingRow(void* context, int columnCount, char** values, char** columnNames);

  std::vector<VoiceMemos*> memos;
  Mbdb* mbdb = nullptr;
};
