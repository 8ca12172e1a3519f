#include "kind/photo/photo.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "ib/answer_keys.h"
#include "kind/answer_fields.h"
#include "kind/photo/path_matcher.h"
#include "kind/run_query.h"
#include "kind/kind_queries.h"
#include "kind/known_files.h"
#include "util/utils.h"
#include "wb_tool.h"

namespace {

const char kCameraRollMarker[] = "DCIM";

// The media files of the photo library: everything else under Media/ (its
// thumbnails and caches among them) is passed over.
const char* const kPhotoMediaFolders[] = {"Media/PhotoStreamsData/", "Media/DCIM/"};

const AnswerField<GenericAsset> kAssetFields[] = {
    {photo_keys::kFileName, &GenericAsset::file_name},
    {photo_keys::kPath, &GenericAsset::path},
    {photo_keys::kSize, &GenericAsset::size},
    {photo_keys::kType, &GenericAsset::type},
    {photo_keys::kQueryPath, &GenericAsset::query_path},
};

bool IsPhotoMediaPath(const std::string& path) {
  for (const char* folder : kPhotoMediaFolders)
    if (path.compare(0, strlen(folder), folder) == 0) return true;
  return false;
}

}  // namespace

Photo::~Photo() {
  for (GenericAsset*& asset : assets) wbDELETE(__FILE__, __LINE__, asset);
}

plist_t Photo::GetData(Mbdb* manifest, int type) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  if (assets.empty()) {
    mbdb = manifest;
    const std::optional<BackupDatabase> database = FindBackupDatabase(mbdb, known_files::kPhotos);
    if (database) ReadAssets(*database);
    MatchAssets();
  }
  return BuildPhotoPlist(type);
}

void Photo::ReadAssets(const BackupDatabase& database) {
  // A statement that fails after some rows keeps their assets.
  RunQuery(database, {{kind_queries::kAsset, OnAssetRow}}, &assets);
}

int Photo::OnAssetRow(void* context, int /*columnCount*/, char** values, char** /*columnNames*/) {
  std::vector<GenericAsset*>& assets = *static_cast<std::vector<GenericAsset*>*>(context);
  GenericAsset* asset = wbNEW(__FILE__, __LINE__, new GenericAsset);
  asset->query_path = MakeString(values[0]);
  asset->file_name = MakeString(values[1]);
  asset->type = asset->query_path.find(kCameraRollMarker) != std::string::npos ? kCameraRollPhoto : kOtherPhoto;
  assets.push_back(asset);
  return 0;
}

// A media record serves the first asset, in library order, whose relative
// path occurs in the record's path; an asset served by several records
// keeps the last of them.
void Photo::MatchAssets() {
  if (assets.empty()) return;
  std::vector<std::string_view> queryPaths;
  queryPaths.reserve(assets.size());
  for (const GenericAsset* asset : assets) queryPaths.push_back(asset->query_path);
  const PathMatcher matcher(queryPaths);

  Mbdb* manifest = CheckedAccess(mbdb);
  std::vector<const Mbdb::MBFileRecord*> servingRecord(assets.size(), nullptr);
  for (Mbdb::MBFileRecord* item : *manifest->GetRecords()) {
    const Mbdb::MBFileRecord* record = CheckedAccess(item);
    if (!IsPhotoMediaPath(record->path)) continue;
    const size_t index = matcher.FirstMatchIn(record->path);
    if (index != PathMatcher::kNoMatch) servingRecord[index] = record;
  }

  // Only the last serving record counts, so each file's size is read once.
  const std::string backupPath = manifest->GetBackupPath();
  for (size_t index = 0; index < assets.size(); ++index) {
    if (servingRecord[index] == nullptr) continue;
    GenericAsset* asset = assets[index];
    asset->path = backupPath + servingRecord[index]->fileName;
    asset->size = static_cast<uint64_t>(WBGetFileSize(asset->path.c_str()));
  }
}

plist_t Photo::BuildPhotoPlist(int type) {
  if (assets.empty()) return nullptr;
  plist_t array = plist_new_array();
  for (GenericAsset* item : assets) {
    const GenericAsset* asset = CheckedAccess(item);
    if (asset->type != type || asset->path.empty()) continue;
    plist_t dict = plist_new_dict();
    InsertAnswerFields(dict, *asset, kAssetFields);
    plist_array_append_item(array, dict);
  }
  return array;
}
