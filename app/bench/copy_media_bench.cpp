// Copying a 1 GiB media file against /bin/cp copying the same file in the
// same run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "domain/domain_export.h"
#include "testsupport/ratio_reporter.h"
#include "testsupport/temp_dir.h"

extern char** environ;

namespace {

constexpr size_t kFileSize = size_t{1} << 30;

struct SampleFile {
  testsupport::TempDir dir;
  std::string source;
};

// Written once for the whole run; both copies then read it from the cache.
const SampleFile& Sample() {
  static std::unique_ptr<SampleFile> sample;
  if (sample) return *sample;
  sample = std::make_unique<SampleFile>();
  sample->source = sample->dir.path() + "source.mov";
  std::mt19937_64 generator(7);
  std::vector<uint64_t> block((size_t{4} << 20) / sizeof(uint64_t));
  FILE* file = fopen(sample->source.c_str(), "wb");
  for (size_t written = 0; written < kFileSize; written += block.size() * sizeof(uint64_t)) {
    for (uint64_t& word : block) word = generator();
    fwrite(block.data(), sizeof(uint64_t), block.size(), file);
  }
  fclose(file);
  return *sample;
}

void BM_CopyMediaFile(benchmark::State& state) {
  const SampleFile& sample = Sample();
  const std::string destination = sample.dir.path() + "copy.mov";
  for (auto _ : state) {
    if (DomainExport::CopyMediaFile(sample.source.c_str(), destination.c_str()) != 0) {
      state.SkipWithError("the copy failed");
    }
    state.PauseTiming();
    unlink(destination.c_str());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void BM_Cp(benchmark::State& state) {
  const SampleFile& sample = Sample();
  std::string destination = sample.dir.path() + "cp.mov";
  std::string source = sample.source;
  char cp[] = "/bin/cp";
  char* argv[] = {cp, source.data(), destination.data(), nullptr};
  for (auto _ : state) {
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, cp, nullptr, nullptr, argv, environ) != 0 || waitpid(child, &status, 0) != child ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("cp failed");
    }
    state.PauseTiming();
    unlink(destination.c_str());
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

// Each measured 5 × 3 times, interleaved (see main); the files stay in the
// page cache throughout.
BENCHMARK(BM_Cp)->Iterations(3)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyMediaFile)->Iterations(3)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// Prints the copy's median time as a multiple of cp's after the table.
}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter({{"CopyMediaFile / cp (goal: at most 1.2)", "BM_CopyMediaFile", "BM_Cp"}});
  return RunInterleavedBenchmarks(argc, argv, reporter);
}
