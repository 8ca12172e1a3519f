// Manifest parsing against its floor: the SHA-1 of every "domain-path".
#include <benchmark/benchmark.h>
#include <gcrypt.h>
#include <malloc.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "mbdb/mbdb.h"
#include "testsupport/backup_writer.h"
#include "testsupport/sample_manifest.h"
#include "testsupport/temp_dir.h"

namespace {

// Times two jobs over the same generated records: loading a whole manifest from disk, and hashing
// only each record's "domain-path" string held in memory. ManifestOf builds the manifest of a
// given size on first request and keeps it in a static cache that both benchmarks share. Each
// benchmark fetches it before its loop, so neither encoding nor writing the file is timed. The
// item and byte rates use the same totals in both, which makes them directly comparable.
struct SampleManifest {
  testsupport::TempDir dir;
  std::vector<std::string> hashKeys;
  size_t bytes = 0;
};

// One manifest per size, written once for the whole run.
const SampleManifest& ManifestOf(size_t count) {
  static std::map<size_t, std::unique_ptr<SampleManifest>> cache;
  // A size not seen before gets an empty pointer here, which the branch below fills; later calls
  // for that size, including the benchmark library's repeat runs, return the stored manifest.
  auto& slot = cache[count];
  if (!slot) {
    slot = std::make_unique<SampleManifest>();
    const auto records = testsupport::SampleManifestRecords(count);
    const std::string bytes = testsupport::EncodeManifest(records);
    testsupport::WriteFile(slot->dir.path() + "Manifest.mbdb", bytes);
    slot->bytes = bytes.size();
    for (const auto& record : records) slot->hashKeys.push_back(*record.domain + "-" + *record.path);
  }
  return *slot;
}

void BM_MbdbLoad(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  const SampleManifest& manifest = ManifestOf(count);
  // Measured once outside the timed loop: mallinfo2 walks the whole heap.
  const size_t before = mallinfo2().uordblks;
  auto held = std::make_unique<Mbdb>();
  held->Load(manifest.dir.path());
  // Read while held is still alive: uordblks counts bytes in use, so buffers that Load has already
  // freed drop out.
  const double heldBytes = static_cast<double>(mallinfo2().uordblks - before);
  held.reset();
  for (auto _ : state) {
    Mbdb mbdb;
    mbdb.Load(manifest.dir.path());
    benchmark::DoNotOptimize(mbdb.GetRecords()->size());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * manifest.bytes));
  state.counters["held_bytes_per_record"] = heldBytes / static_cast<double>(count);
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

void BM_Sha1Floor(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  const SampleManifest& manifest = ManifestOf(count);
  unsigned char digest[20];
  for (auto _ : state) {
    for (const std::string& key : manifest.hashKeys) {
      gcry_md_hash_buffer(GCRY_MD_SHA1, digest, key.data(), key.size());
      benchmark::DoNotOptimize(digest);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
  // The bytes are the manifest file's size, not the length of the hashed keys, to match
  // BM_MbdbLoad.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * manifest.bytes));
}

BENCHMARK(BM_Sha1Floor)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MbdbLoad)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
