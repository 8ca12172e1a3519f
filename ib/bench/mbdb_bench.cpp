// Manifest parsing, each run in a fresh process (see fresh_process.h),
// against two floors: a compact parser of the same bytes (one buffer, views
// into it, the same hash per record) and the SHA-1 of every "domain-path"
// alone. Run with the allocator the programs link and with the C library's
// malloc, when the twin of this program is there. And a manifest of zeros
// whose hole claims 64 GiB, read no further than its blocks hold: goal
// under 5 s and 256 MiB.
#include <benchmark/benchmark.h>
#include <gcrypt.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "fresh_process.h"
#include "mbdb/hex_text.h"
#include "mbdb/mbdb.h"
#include "testsupport/backup_writer.h"
#include "testsupport/sample_manifest.h"
#include "testsupport/sparse_files.h"
#include "testsupport/temp_dir.h"

namespace {

// Blocks and bytes (as the allocator sizes them) live on the heap while
// counting is on.
bool g_counting = false;
long long g_liveBlocks = 0;
long long g_liveBytes = 0;

}  // namespace

void* operator new(size_t size) {
  void* block = malloc(size != 0 ? size : 1);
  if (block == nullptr) throw std::bad_alloc();
  if (g_counting) {
    ++g_liveBlocks;
    g_liveBytes += static_cast<long long>(malloc_usable_size(block));
  }
  return block;
}

namespace {

// This file replaces operator new with malloc, so freeing what it returned
// is right; the compiler only sees a delete paired with free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void Release(void* block) {
  if (block != nullptr && g_counting) {
    --g_liveBlocks;
    g_liveBytes -= static_cast<long long>(malloc_usable_size(block));
  }
  free(block);
}
#pragma GCC diagnostic pop

}  // namespace

void operator delete(void* block) noexcept { Release(block); }
void operator delete(void* block, size_t) noexcept { Release(block); }

namespace {

const char kSystemMallocSuffix[] = "_system_malloc";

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

// The floor: the same records parsed into views of one buffer, with the
// hashed name of each.
struct CompactRecord {
  std::string_view fields[5];
  const unsigned char* fixedBlock;
  size_t firstProperty;
  char fileName[40];
};

struct CompactManifest {
  std::unique_ptr<unsigned char[]> bytes;
  std::vector<CompactRecord> records;
  std::vector<std::string_view> properties;
};

bool TakeCompactField(const unsigned char*& at, const unsigned char* end, std::string_view* field) {
  if (end - at < 2) return false;
  const size_t size = at[0] == 0xFF && at[1] == 0xFF ? 0 : static_cast<size_t>(at[0]) * 256 + at[1];
  if (static_cast<size_t>(end - at) - 2 < size) return false;
  *field = std::string_view(reinterpret_cast<const char*>(at + 2), size);
  at += 2 + size;
  return true;
}

size_t ParseCompact(const std::string& folder, CompactManifest* manifest) {
  FILE* file = fopen((folder + "Manifest.mbdb").c_str(), "rb");
  if (file == nullptr) return 0;
  fseek(file, 0, SEEK_END);
  const size_t size = static_cast<size_t>(ftell(file));
  rewind(file);
  manifest->bytes.reset(new unsigned char[size]);
  const size_t read = fread(manifest->bytes.get(), 1, size, file);
  fclose(file);
  const unsigned char* at = manifest->bytes.get() + 6;
  const unsigned char* end = manifest->bytes.get() + read;
  while (at < end) {
    CompactRecord record;
    bool complete = true;
    for (std::string_view& field : record.fields) complete = complete && TakeCompactField(at, end, &field);
    if (!complete || end - at < 40) break;
    record.fixedBlock = at;
    at += 40;
    record.firstProperty = manifest->properties.size();
    for (unsigned i = 0; complete && i < 2u * record.fixedBlock[39]; ++i) {
      std::string_view property;
      complete = TakeCompactField(at, end, &property);
      manifest->properties.push_back(property);
    }
    if (!complete) break;
    gcry_buffer_t key[3] = {};
    key[0].size = key[0].len = record.fields[0].size();
    key[0].data = const_cast<char*>(record.fields[0].data());
    key[1].size = key[1].len = 1;
    key[1].data = const_cast<char*>("-");
    key[2].size = key[2].len = record.fields[1].size();
    key[2].data = const_cast<char*>(record.fields[1].data());
    unsigned char digest[20];
    gcry_md_hash_buffers(GCRY_MD_SHA1, 0, digest, key, 3);
    for (int i = 0; i < 20; ++i) {
      record.fileName[2 * i] = HexDigitLower(digest[i] >> 4);
      record.fileName[2 * i + 1] = HexDigitLower(digest[i]);
    }
    manifest->records.push_back(record);
  }
  return manifest->records.size();
}

// Child modes: one parse of the manifest in `folder`; prints the
// nanoseconds it took and the records it kept, or with "--count-once" the
// blocks and bytes the parsed records hold.
int ParseOnce(const std::string& mode, const std::string& folder) {
  gcry_check_version(nullptr);
  if (mode == "--count-once") {
    g_counting = true;
    auto* mbdb = new Mbdb;
    mbdb->Load(folder);
    g_counting = false;
    printf("%lld %lld\n", g_liveBlocks, g_liveBytes);
    fflush(stdout);
    _exit(0);
  }
  // Left to the end of the process, as a program's list would be.
  if (mode == "--load-once") {
    ReportTimeAndExit([&folder] {
      auto* mbdb = new Mbdb;
      mbdb->Load(folder);
      return mbdb->GetRecords()->size();
    });
  }
  ReportTimeAndExit([&folder] { return ParseCompact(folder, new CompactManifest); });
}

// This program, or its twin that keeps the C library's malloc.
std::string ProgramWith(bool systemMalloc) {
  std::string program = OwnProgram();
  const size_t suffix = strlen(kSystemMallocSuffix);
  if (program.size() > suffix && program.compare(program.size() - suffix, suffix, kSystemMallocSuffix) == 0)
    program.resize(program.size() - suffix);
  return systemMalloc ? program + kSystemMallocSuffix : program;
}

// Blocks and bytes per record that the parsed records hold on the heap.
void CountHeldHeap(const std::string& program, const std::string& folder, size_t records, benchmark::State& state) {
  long long blocks = 0;
  long long bytes = 0;
  if (sscanf(OutputOf(program, {"--count-once", folder}).c_str(), "%lld %lld", &blocks, &bytes) != 2) return;
  state.counters["blocks_per_record"] = static_cast<double>(blocks) / static_cast<double>(records);
  state.counters["bytes_per_record"] = static_cast<double>(bytes) / static_cast<double>(records);
}

void BM_MbdbLoad(benchmark::State& state) {
  const size_t count = static_cast<size_t>(state.range(0));
  const bool systemMalloc = state.range(1) != 0;
  const SampleManifest& manifest = ManifestOf(count);
  const std::string program = ProgramWith(systemMalloc);
  if (access(program.c_str(), X_OK) != 0) {
    state.SkipWithError(("no " + program).c_str());
    return;
  }
  double loadSeconds = 0;
  double compactSeconds = 0;
  for (auto _ : state) {
    const double load = SecondsInFreshProcess(program, {"--load-once", manifest.dir.path()}, count);
    const double compact = SecondsInFreshProcess(program, {"--compact-once", manifest.dir.path()}, count);
    if (load < 0 || compact < 0) {
      state.SkipWithError("a parse failed");
      return;
    }
    state.SetIterationTime(load);
    loadSeconds += load;
    compactSeconds += compact;
  }
  state.SetLabel(systemMalloc ? "system malloc" : QUILLBOX_ALLOCATOR);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
  state.counters["to_compact_floor"] = loadSeconds / compactSeconds;
  CountHeldHeap(program, manifest.dir.path(), count, state);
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
}

void BM_SparseManifest(benchmark::State& state) {
  const testsupport::TempDir dir;
  testsupport::WriteSparseFile(dir.path() + "Manifest.mbdb", testsupport::ManifestHeader(), 64ull << 30, "");
  for (auto _ : state) {
    Mbdb mbdb;
    mbdb.Load(dir.path());
    if (!mbdb.GetRecords()->empty()) state.SkipWithError("records read from the hole");
  }
  state.counters["peak_rss_MiB"] = PeakRssMiB();
}

// First, so that the peak is its own.
BENCHMARK(BM_SparseManifest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha1Floor)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MbdbLoad)
    ->ArgNames({"records", "system_malloc"})
    ->ArgsProduct({{10000, 100000, 1000000}, {0, 1}})
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && (strcmp(argv[1], "--load-once") == 0 || strcmp(argv[1], "--compact-once") == 0 ||
                    strcmp(argv[1], "--count-once") == 0))
    return ParseOnce(argv[1], argv[2]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
