// Photo matching against its budget, parsing the manifest it walks: 50 000
// assets, a 200 000-record manifest with 60 000 records under the photo
// folders. The matching and the answer cost the whole read less the read of
// the library alone.
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ib/answer_keys.h"
#include "kind/photo/path_matcher.h"
#include "kind/photo/photo.h"
#include "mbdb/mbdb.h"
#include "testsupport/backup_writer.h"
#include "testsupport/media_files.h"
#include "testsupport/photos_db.h"
#include "testsupport/sample_manifest.h"
#include "testsupport/temp_dir.h"

namespace {

namespace domains = testsupport::domains;

const size_t kRecords = 200000;
const size_t kMediaRecords = 60000;
const size_t kAssets = 50000;

template <class... Numbers>
std::string Printed(const char* format, Numbers... numbers) {
  char text[128];
  snprintf(text, sizeof text, format, numbers...);
  return text;
}

struct PhotoBackups {
  testsupport::TempDir dir;
  // The whole backup, and one that lists only the library.
  std::string full;
  std::string libraryOnly;
  std::vector<std::string> queryPaths;
  std::vector<std::string> mediaPaths;
};

// Asset k lies under one of 50 folders; every fifth is a photo-stream one.
testsupport::GenericAssetRow AssetNumber(size_t k) {
  const std::string directory = k % 5 == 4 ? Printed("PhotoStreamsData/%zu/1%02zuAPPLE", 900000 + k / 1000, k / 1000)
                                           : Printed("DCIM/1%02zuAPPLE", k / 1000);
  return testsupport::AssetAt(directory, Printed("IMG_%04zu.JPG", k % 1000));
}

const PhotoBackups& Backups() {
  static const std::unique_ptr<PhotoBackups> backups = [] {
    auto made = std::make_unique<PhotoBackups>();
    std::vector<testsupport::GenericAssetRow> assets;
    for (size_t k = 0; k < kAssets; ++k) assets.push_back(AssetNumber(k));
    // The library's order is not the manifest's.
    std::shuffle(assets.begin(), assets.end(), std::mt19937(7));
    const std::string library = testsupport::PhotosDbBytes(assets);
    for (const auto& asset : assets) made->queryPaths.push_back(*asset.directory + "/" + *asset.fileName);

    // The sample's own camera-roll files would take part as well: they move
    // out of the photo folders, so the count of media records is exact.
    std::vector<testsupport::ManifestRecord> others = testsupport::SampleManifestRecords(kRecords - kMediaRecords);
    for (auto& record : others)
      if (record.path->rfind("Media/DCIM/", 0) == 0) record.path = "Media/PhotoData/Sync/" + record.path->substr(6);

    testsupport::BackupWriter full(made->dir.path() + "full");
    const std::string jpeg = testsupport::JpegBytes(8, 8);
    size_t nextMedia = 0, nextOther = 0;
    for (size_t i = 0; i < kRecords; ++i) {
      if (i % 10 >= 3) {
        full.AddRecord(others[nextOther++]);
        continue;
      }
      // Media records past the assets are files the library does not list.
      const size_t k = nextMedia++;
      const std::string path = k < kAssets ? "Media/" + *AssetNumber(k).directory + "/" + *AssetNumber(k).fileName
                                           : Printed("Media/DCIM/1%02zuAPPLE/IMG_%04zu.MOV", k % 50, k % 10000);
      made->mediaPaths.push_back(path);
      full.AddFile(domains::kCameraRoll, path, jpeg);
    }
    full.AddFile(domains::kCameraRoll, testsupport::kPhotosDatabasePath, library);
    full.WriteManifest();
    made->full = full.folder();

    testsupport::BackupWriter libraryOnly(made->dir.path() + "library");
    libraryOnly.AddFile(domains::kCameraRoll, testsupport::kPhotosDatabasePath, library);
    libraryOnly.WriteManifest();
    made->libraryOnly = libraryOnly.folder();
    return made;
  }();
  return *backups;
}

void BM_ManifestLoad(benchmark::State& state) {
  const PhotoBackups& backups = Backups();
  for (auto _ : state) {
    Mbdb mbdb;
    mbdb.Load(backups.full);
    benchmark::DoNotOptimize(mbdb.GetRecords()->size());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecords));
}

// Both answers of a fresh kind: the read, the matching, the answer.
uint32_t ReadBothTypes(Mbdb& mbdb) {
  Photo photo;
  uint32_t answered = 0;
  for (int type : {kCameraRollPhoto, kOtherPhoto}) {
    plist_t answer = photo.GetData(&mbdb, type);
    if (answer != nullptr) answered += plist_array_get_size(answer);
    plist_free(answer);
  }
  return answered;
}

void ReadPhotos(benchmark::State& state, const std::string& folder) {
  Mbdb mbdb;
  mbdb.Load(folder);
  uint32_t answered = 0;
  for (auto _ : state) answered = ReadBothTypes(mbdb);
  state.counters["answered"] = answered;
}

void BM_PhotoGetData(benchmark::State& state) { ReadPhotos(state, Backups().full); }

// The same library with nothing to match: the read alone.
void BM_PhotoLibraryRead(benchmark::State& state) { ReadPhotos(state, Backups().libraryOnly); }

// The automaton alone: built over the assets, run over the media paths.
void BM_PathMatcher(benchmark::State& state) {
  const PhotoBackups& backups = Backups();
  const std::vector<std::string_view> patterns(backups.queryPaths.begin(), backups.queryPaths.end());
  size_t matched = 0;
  for (auto _ : state) {
    const PathMatcher matcher(patterns);
    matched = 0;
    for (const std::string& path : backups.mediaPaths)
      if (matcher.FirstMatchIn(path) != PathMatcher::kNoMatch) ++matched;
  }
  state.counters["matched"] = static_cast<double>(matched);
}

// 100 000 names of 32 random hex digits: the trie branches sixteen ways
// near its root, where every fallback leads. Linked as scattered siblings,
// the automaton took 10 s to build.
void BM_PathMatcherRandomNames(benchmark::State& state) {
  std::mt19937_64 random(11);
  std::vector<std::string> names, paths;
  for (size_t k = 0; k < 100000; ++k) {
    std::string name;
    for (int digit = 0; digit < 32; ++digit) name += "0123456789ABCDEF"[random() % 16];
    paths.push_back("Media/DCIM/" + name);
    names.push_back(std::move(name));
  }
  const std::vector<std::string_view> patterns(names.begin(), names.end());
  size_t matched = 0;
  for (auto _ : state) {
    const PathMatcher matcher(patterns);
    matched = 0;
    for (const std::string& path : paths)
      if (matcher.FirstMatchIn(path) != PathMatcher::kNoMatch) ++matched;
  }
  state.counters["matched"] = static_cast<double>(matched);
}

BENCHMARK(BM_ManifestLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoLibraryRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoGetData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathMatcher)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PathMatcherRandomNames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
