// The whole library on a heavy phone's backup: the backup list and all ten
// kinds through the service table, beside the floor of the same run (the
// manifest parse plus the bare statements of every kind), and the list over
// a root of five such backups, in this process and in a fresh one as when
// the program starts.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_support.h"
#include "fresh_process.h"
#include "ib/ib_info.h"
#include "kind/kind_queries.h"
#include "kind/known_files.h"
#include "kind/run_query.h"
#include "mbdb/mbdb.h"
#include "testsupport/sample_backup.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Two backup roots written once: one heavy backup, and five of them
// (hard links of the first, read all the same).
struct Roots {
  // Both roots repeat the folder layout below the directory that UseRoot puts in APPDATA, so
  // either can stand in for the other.
  Roots() {
    const std::string root1 = one.path() + "Apple Computer/MobileSync/Backup/";
    testsupport::BackupWriter backup(root1 + "heavy");
    testsupport::WriteSampleBackup(backup, testsupport::LargeSampleBackupSize(), "Heavy iPhone");
    folder = backup.folder();
    const std::string root5 = five.path() + "Apple Computer/MobileSync/Backup/";
    // The parent folders must exist first, because fs::copy creates only the last directory of its
    // destination.
    testsupport::MakeDirs(root5);
    // Runs after the first backup is complete, giving heavy-0 to heavy-4. Hard links cannot cross
    // file systems, so both temporary folders must lie on the same one.
    for (int i = 0; i < 5; ++i)
      fs::copy(root1 + "heavy", root5 + "heavy-" + std::to_string(i),
               fs::copy_options::recursive | fs::copy_options::create_hard_links);
  }
  testsupport::TempDir one;
  testsupport::TempDir five;
  std::string folder;
};

const Roots& TheRoots() {
  static const Roots roots;
  return roots;
}

// The final 1 replaces the value set by an earlier benchmark. Both callers set the root before
// they create the service.
void UseRoot(const testsupport::TempDir& root) { setenv("APPDATA", root.path().c_str(), 1); }

void BM_Floor(benchmark::State& state) {
  const Roots& roots = TheRoots();
  for (auto _ : state) {
    Mbdb mbdb;
    mbdb.Load(roots.folder);
    const struct {
      const char* path;
      std::initializer_list<QueryStatement> statements;
    } databases[] = {
        {known_files::kCallHistory, {{kind_queries::kCall, IgnoreRow}}},
        {known_files::kAddressBook, {{kind_queries::kPerson, IgnoreRow}, {kind_queries::kMultiValue, IgnoreRow}}},
        {known_files::kSms, {{kind_queries::kChat, IgnoreRow}, {kind_queries::kMessage, IgnoreRow}}},
        {known_files::kNotes, {{kind_queries::kNote, IgnoreRow}}},
        {known_files::kSafariBookmarks, {{kind_queries::kBookmark, IgnoreRow}}},
        {known_files::kCalendar, {{kind_queries::kCalendarItem, IgnoreRow}}},
        {known_files::kRecordings, {{kind_queries::kRecording, IgnoreRow}}},
        {known_files::kPhotos, {{kind_queries::kAsset, IgnoreRow}}},
    };
    for (const auto& database : databases) {
      const auto path = FindBackupFile(&mbdb, database.path);
      if (path) RunQuery(*path, database.statements, nullptr);
    }
  }
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

void BM_ListAndAllTenKinds(benchmark::State& state) {
  const Roots& roots = TheRoots();
  UseRoot(roots.one);
  DataRecoveryService* service = CreateDataRecoveryService();
  size_t items = 0;
  for (auto _ : state) {
    IBInfo* head = service->GetBackupInfoList();
    for (unsigned code = 0; code < 10; ++code) {
      plist_t answer = service->GetKindData(head, code);
      items += answer != nullptr ? plist_array_get_size(answer) : 0;
      plist_free(answer);
    }
    state.PauseTiming();
    service->FreeBackupInfoList(head);
    state.ResumeTiming();
  }
  FreezEvarerUdudavService(service);
  state.SetLabel(OwnAllocator());
  state.counters["items"] = static_cast<double>(items / state.iterations());
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

void BM_GetBackupInfoList(benchmark::State& state) {
  const Roots& roots = TheRoots();
  UseRoot(state.range(0) == 1 ? roots.one : roots.five);
  DataRecoveryService* service = CreateDataRecoveryService();
  for (auto _ : state) {
    IBInfo* head = service->GetBackupInfoList();
    benchmark::DoNotOptimize(head);
    state.PauseTiming();
    service->FreeBackupInfoList(head);
    state.ResumeTiming();
  }
  FreezEvarerUdudavService(service);
  state.SetLabel(OwnAllocator());
  state.counters["backups"] = static_cast<double>(state.range(0));
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

// Child mode: lists the backups under $APPDATA once and reports how long
// it took and how many it found.
int ListOnce() {
  DataRecoveryService* service = CreateDataRecoveryService();
  ReportTimeAndExit([service] {
    size_t backups = 0;
    for (IBInfo* node = service->GetBackupInfoList(); node != nullptr; node = node->next) ++backups;
    return backups;
  });
}

void BM_GetBackupInfoListFreshProcess(benchmark::State& state) {
  const Roots& roots = TheRoots();
  const size_t backups = static_cast<size_t>(state.range(0));
  UseRoot(backups == 1 ? roots.one : roots.five);
  const std::string program = OwnProgram();
  for (auto _ : state) {
    const double seconds = SecondsInFreshProcess(program, {"--list-once"}, backups);
    if (seconds < 0) {
      state.SkipWithError("the list failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.SetLabel(OwnAllocator());
  state.counters["backups"] = static_cast<double>(backups);
}

BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListAndAllTenKinds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetBackupInfoList)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetBackupInfoListFreshProcess)->Arg(1)->Arg(5)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && strcmp(argv[1], "--list-once") == 0) return ListOnce();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
