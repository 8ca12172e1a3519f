// The photo kind behind both the camera roll and the other photos: every
// asset of the backup's photo library whose file was found among the
// backed-up media files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ib/answer_keys.h"
#include "kind/backup_database.h"
#include "kind/kind.h"
#include "wb_new.h"

// One asset of the photo library.
class GenericAsset : public WbBase, public LeakTracked {
 public:
  std::string file_name;
  // ZDIRECTORY "/" ZFILENAME, as the library gives it.
  std::string query_path;
  // The backed-up file; empty until a manifest record is matched.
  std::string path;
  uint64_t size = 0;
  // A PhotoType: kCameraRollPhoto when query_path contains "DCIM", else
  // kOtherPhoto.
  int32_t type = kOtherPhoto;
};

class Photo : public Kind {
 public:
  Photo() = default;
  ~Photo() override;

  // One dictionary per matched asset whose PhotoType is `type`, in library
  // order; null when the library gave no asset. The first read serves both
  // types.
  plist_t GetData(Mbdb* mbdb, int type) override;

 private:
  void ReadAssets(const BackupDatabase& database);
  void MatchAssets();
  plist_t BuildPhotoPlist(int type);

  static int OnAssetRow(void* context, int columnCount, char** values, char** columnNames);

  std::vector<GenericAsset*> assets;
  Mbdb* mbdb = nullptr;
};
