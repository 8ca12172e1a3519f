// Property lists built to cost a careless reader gigabytes or its stack,
// each read once in a fresh process: the seconds and the peak resident
// set of that process. Every one should stay well under 5 s and 256 MiB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "bench_support.h"
#include "fresh_process.h"
#include "testsupport/hostile_plists.h"
#include "testsupport/temp_dir.h"
#include "util/plist_file.h"

namespace {

struct HostileFile {
  const char* name;
  void (*write)(const std::string& path);
};

const HostileFile kFiles[] = {
    {"Info.plist: a 64 KB string referred to 65 536 times",
     [](const std::string& path) { testsupport::WriteFile(path, testsupport::SharedStringInfoPlist(64 << 10, 65536)); }},
    {"History.plist: 50 000 entries sharing a 160 KB title",
     [](const std::string& path) {
       testsupport::WriteFile(path, testsupport::SharedTitleHistoryPlist(50000, 160 << 10));
     }},
    {"XML: 200 000 nested arrays",
     [](const std::string& path) { testsupport::WriteFile(path, testsupport::NestedArraysXmlPlist(200000)); }},
    {"XML History.plist: 10 MB of small entries",
     [](const std::string& path) { testsupport::WriteFile(path, testsupport::SmallEntriesXmlHistoryPlist(140000)); }},
    {"XML History.plist: 56 MB of small entries",
     [](const std::string& path) { testsupport::WriteFile(path, testsupport::SmallEntriesXmlHistoryPlist(780000)); }},
    {"XML: a string of 0.7 MB of entities",
     [](const std::string& path) { testsupport::WriteFile(path, testsupport::EntitiesXmlPlist(140000)); }},
    {"sparse: 8 KB of 60 MiB declaring 60 million objects",
     [](const std::string& path) { testsupport::WriteSparseBinaryPlist(path, uint64_t{60} << 20); }},
    {"sparse: 8 KB of 256 MB declaring 256 million objects",
     [](const std::string& path) { testsupport::WriteSparseBinaryPlist(path, 256000000); }},
    {"sparse: 8 KB of 1 GiB declaring a billion objects",
     [](const std::string& path) { testsupport::WriteSparseBinaryPlist(path, uint64_t{1} << 30); }},
};

// Child mode: reads the file once, whatever it gives, and prints the
// process's peak resident size, then the time and the one item, the read
// that came to an end.
int ReadOnce(const char* path) {
  ReportTimeAndExit([path] {
    OwnedPlist root;
    ReadPlistFile(path, &root);
    printf("%.1f ", PeakRssMiB());
    return size_t{1};
  });
}

void BM_ReadHostilePlistFreshProcess(benchmark::State& state) {
  const HostileFile& file = kFiles[state.range(0)];
  testsupport::TempDir dir;
  const std::string path = dir.path() + "list.plist";
  file.write(path);
  const std::string program = OwnProgram();
  double peakMiB = 0;
  for (auto _ : state) {
    long long nanoseconds = -1;
    size_t items = 0;
    if (sscanf(OutputOf(program, {"--read-once", path}).c_str(), "%lf %lld %zu", &peakMiB, &nanoseconds, &items) !=
        3) {
      state.SkipWithError("the reader died");
      return;
    }
    state.SetIterationTime(static_cast<double>(nanoseconds) * 1e-9);
  }
  state.SetLabel(file.name);
  state.counters["peak_rss_MiB"] = peakMiB;
}

BENCHMARK(BM_ReadHostilePlistFreshProcess)
    ->DenseRange(0, sizeof kFiles / sizeof kFiles[0] - 1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--read-once") == 0) return ReadOnce(argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
