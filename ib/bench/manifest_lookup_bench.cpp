// The kinds' lookups of their fixed files in a heavy backup's manifest
// against one plain walk of its records, each on a freshly loaded manifest.
// The records of those files are noted while the manifest is read; that
// share of the parse shows in mbdb_bench.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kind/backup_database.h"
#include "kind/known_files.h"
#include "kind/safari/history.h"
#include "mbdb/mbdb.h"
#include "testsupport/ratio_reporter.h"
#include "testsupport/sample_backup.h"
#include "testsupport/temp_dir.h"

namespace {

// The heavy backup, written once for the whole run.
const std::string& HeavyBackupFolder() {
  static const testsupport::TempDir dir;
  static const std::string folder = [] {
    testsupport::BackupWriter backup(dir.path() + "heavy");
    testsupport::WriteSampleBackup(backup, testsupport::LargeSampleBackupSize(), "Heavy iPhone");
    return backup.folder();
  }();
  return folder;
}

// Runs `measured` once per iteration on a manifest loaded (and released)
// outside the timing.
template <class Measured>
void OnFreshManifests(benchmark::State& state, Measured measured) {
  const std::string& folder = HeavyBackupFolder();
  for (auto _ : state) {
    state.PauseTiming();
    auto mbdb = std::make_unique<Mbdb>();
    mbdb->Load(folder);
    state.ResumeTiming();
    measured(mbdb.get());
    state.PauseTiming();
    mbdb.reset();
    state.ResumeTiming();
  }
}

// What the eight kinds look up before they read anything: each database
// with its log, and the Safari files.
void BM_EightLookups(benchmark::State& state) {
  OnFreshManifests(state, [](Mbdb* mbdb) {
    const char* const databases[] = {known_files::kCallHistory, known_files::kAddressBook, known_files::kSms,
                                     known_files::kNotes,       known_files::kPhotos,      known_files::kRecordings,
                                     known_files::kCalendar};
    for (const char* database : databases) benchmark::DoNotOptimize(FindBackupDatabase(mbdb, database));
    benchmark::DoNotOptimize(History::FilesToRead(mbdb));
  });
}

// Every record's path compared once, against a path no record has.
void BM_OneWalk(benchmark::State& state) {
  const std::string absent = "Library/Absent/absent.db";
  OnFreshManifests(state, [&absent](Mbdb* mbdb) {
    size_t matches = 0;
    for (const Mbdb::MBFileRecord* record : *mbdb->GetRecords()) matches += CheckedAccess(record)->path == absent;
    benchmark::DoNotOptimize(matches);
  });
}

// Repeated and interleaved (see main); every iteration loads the manifest.
BENCHMARK(BM_EightLookups)->Iterations(3)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneWalk)->Iterations(3)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter({{"eight lookups / one walk (goal: at most 1)", "BM_EightLookups", "BM_OneWalk"}});
  return RunInterleavedBenchmarks(argc, argv, reporter);
}
