// Safari's History.plist of 10 000 and of 80 000 entries, read from the
// file to the answer. The walk grows with the entries: the larger file
// must take at most ten times as long, eight for a straight line, so the
// items per second stay about level. And one file of 1 000 entries that
// 10 000 records of the manifest list, which is read once: goal under 5 s
// and 256 MiB.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "kind/safari/history.h"
#include "mbdb/mbdb.h"
#include "testsupport/backup_writer.h"
#include "testsupport/safari_files.h"
#include "testsupport/temp_dir.h"

namespace {

// One binary file per size, written once for the whole run.
const std::string& HistoryFile(size_t entries) {
  static testsupport::TempDir dir;
  static std::map<size_t, std::string> paths;
  auto found = paths.find(entries);
  if (found != paths.end()) return found->second;
  std::vector<testsupport::SafariHistoryEntry> list;
  for (size_t i = 0; i < entries; ++i) {
    list.push_back({"https://site" + std::to_string(i % 997) + ".example/page/" + std::to_string(i),
                    "Page " + std::to_string(i), std::to_string(400000000 + 60 * i) + ".5", 1 + i % 40});
  }
  const std::string path = dir.path() + "History-" + std::to_string(entries) + ".plist";
  testsupport::WriteFile(path, testsupport::SafariHistoryBytes(list, testsupport::PlistFormat::kBinary));
  return paths.emplace(entries, path).first->second;
}

void BM_ParseHistoryPlist(benchmark::State& state) {
  const size_t entries = static_cast<size_t>(state.range(0));
  const std::string& path = HistoryFile(entries);
  for (auto _ : state) {
    plist_t answer = plist_new_array();
    History::ParseHistoryPlist(path, answer);
    state.PauseTiming();
    if (plist_array_get_size(answer) != entries) state.SkipWithError("entries missing from the answer");
    plist_free(answer);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * entries));
}

void BM_HistoryListedManyTimes(benchmark::State& state) {
  const size_t records = static_cast<size_t>(state.range(0));
  const size_t entries = 1000;
  const testsupport::TempDir dir;
  testsupport::BackupWriter backup(dir.path());
  backup.AddFile(testsupport::domains::kHome, testsupport::kHistoryPlistPath, testsupport::ReadFile(HistoryFile(entries)));
  for (size_t i = 1; i < records; ++i) backup.AddRecord(backup.records().front());
  backup.WriteManifest();
  Mbdb mbdb;
  mbdb.Load(backup.folder());
  for (auto _ : state) {
    plist_t answer = History().GetData(&mbdb, 0);
    if (plist_array_get_size(answer) != entries) state.SkipWithError("the file's entries not once each");
    plist_free(answer);
  }
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

// First, so that the peak is its own.
BENCHMARK(BM_HistoryListedManyTimes)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseHistoryPlist)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
