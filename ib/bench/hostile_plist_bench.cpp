// Property lists built to cost a careless reader gigabytes or its stack,
// each read once in a fresh process: the seconds and the peak resident
// set of that process. Every one should stay well under 5 s and 256 MiB.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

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
    {"sparse: 8 KB of 60 MiB declaring 60 million objects",
     [](const std::string& path) { testsupport::WriteSparseBinaryPlist(path, uint64_t{60} << 20); }},
    {"sparse: 8 KB of 256 MB declaring 256 million objects",
     [](const std::string& path) { testsupport::WriteSparseBinaryPlist(path, 256000000); }},
    {"sparse: 8 KB of 1 GiB declaring a billion objects",
     [](const std::string& path) { testsupport::WriteSparseBinaryPlist(path, uint64_t{1} << 30); }},
};

// Child mode: reads the file once, whatever it gives; the one item is the
// read that came to an end.
int ReadOnce(const char* path) {
  ReportTimeAndExit([path] {
    OwnedPlist root;
    ReadPlistFile(path, &root);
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
    const double seconds = SecondsInFreshProcess(program, {"--read-once", path}, 1, &peakMiB);
    if (seconds < 0) {
      state.SkipWithError("the reader died");
      return;
    }
    state.SetIterationTime(seconds);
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
