// A database in WAL mode whose file is 2 GiB to look at and a few pages on
// disk, read with its log: the private copy keeps the hole, so the query
// stays quick and small (goal: under 5 s and 256 MiB at the peak).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "kind/run_query.h"
#include "testsupport/sqlite_file.h"
#include "testsupport/temp_dir.h"

namespace {

constexpr off_t kApparentSize = off_t{2} << 30;

int CountRow(void* context, int, char**, char**) {
  ++*static_cast<int*>(context);
  return 0;
}

void BM_QuerySparseDatabaseWithLog(benchmark::State& state) {
  testsupport::TempDir dir;
  const testsupport::DatabaseWithLog stored = testsupport::WithChangesOnlyInLog(
      testsupport::SqliteBytes("PRAGMA journal_mode=WAL; CREATE TABLE calls (number TEXT);"
                               "INSERT INTO calls VALUES ('+1 555 0100');"),
      "INSERT INTO calls VALUES ('+1 555 0199');");
  const BackupDatabase database{dir.path() + "calls", dir.path() + "calls-wal"};
  testsupport::WriteFile(database.path, stored.database);
  testsupport::WriteFile(database.logPath, stored.log);
  if (truncate(database.path.c_str(), kApparentSize) != 0) state.SkipWithError("the file was not made sparse");
  for (auto _ : state) {
    int rows = 0;
    if (!RunQuery(database, {{"select number from calls", CountRow}}, &rows) || rows != 2)
      state.SkipWithError("the log's row was not read");
  }
  state.counters["peak RSS MiB"] = PeakRssMiB();
}

BENCHMARK(BM_QuerySparseDatabaseWithLog)->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
