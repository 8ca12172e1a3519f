// Backups made to hurt, read through the service table: each figure is the
// time of one kind's answer and the peak resident size of a fresh process
// that read it. Unbounded, the joins took gigabytes and the views never
// ended.
#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "fresh_process.h"
#include "ib/ib_info.h"
#include "testsupport/backup_writer.h"
#include "testsupport/call_history_db.h"
#include "testsupport/hostile_db.h"
#include "testsupport/hostile_plists.h"
#include "testsupport/safari_files.h"
#include "testsupport/temp_dir.h"

namespace {

// A backup root holding the one backup that `write` fills.
class HostileRoot {
 public:
  explicit HostileRoot(const std::function<void(testsupport::BackupWriter&)>& write) {
    testsupport::BackupWriter backup(dir.path() + "Apple Computer/MobileSync/Backup/hostile");
    write(backup);
    backup.WriteManifest();
  }
  const std::string& path() const { return dir.path(); }

 private:
  testsupport::TempDir dir;
};

const char kReadOnce[] = "--read-once";

// Child mode: reads kind `code` of the backup under $APPDATA once and
// prints the process's peak resident size, then the time and the items.
int ReadOnce(unsigned code) {
  DataRecoveryService* service = CreateDataRecoveryService();
  IBInfo* head = service->GetBackupInfoList();
  ReportTimeAndExit([service, head, code] {
    plist_t answer = service->GetKindData(head, code);
    const size_t items = answer != nullptr ? plist_array_get_size(answer) : 0;
    printf("%.1f ", PeakRssMiB());
    return items;
  });
}

// One read in a fresh process, where the peak is this read's alone.
void ReadKind(benchmark::State& state, const HostileRoot& root, unsigned code) {
  setenv("APPDATA", root.path().c_str(), 1);
  const std::string program = OwnProgram();
  double peak = 0;
  size_t items = 0;
  for (auto _ : state) {
    long long nanoseconds = -1;
    if (sscanf(OutputOf(program, {kReadOnce, std::to_string(code)}).c_str(), "%lf %lld %zu", &peak, &nanoseconds,
               &items) != 3) {
      state.SkipWithError("the read failed");
      return;
    }
    state.SetIterationTime(static_cast<double>(nanoseconds) * 1e-9);
  }
  state.SetLabel(OwnAllocator());
  state.counters["items"] = static_cast<double>(items);
  state.counters["peak_rss_MiB"] = peak;
}

void BM_NotesSharingOneBody(benchmark::State& state) {
  static const HostileRoot root([](testsupport::BackupWriter& backup) {
    backup.AddFile(testsupport::domains::kHome, testsupport::kNotesPath,
                   testsupport::NotesDbBytes(testsupport::NotesSharingOneBody(2000, 1000000)));
  });
  ReadKind(state, root, KindNotes);
}

// The argument: bytes of random data that make the file larger, and so
// its budget.
void BM_ChatsSharingOneHandle(benchmark::State& state) {
  const size_t padding = static_cast<size_t>(state.range(0));
  const HostileRoot root([padding](testsupport::BackupWriter& backup) {
    const std::string stored = backup.AddFile(testsupport::domains::kHome, testsupport::kSmsPath,
                                              testsupport::SmsDbBytes(testsupport::ChatsSharingOneHandle(3000, 3000)));
    if (padding > 0) testsupport::AppendRandomData(stored, padding);
  });
  ReadKind(state, root, KindMessages);
}

// Conversations of nothing but their row ids.
void BM_BareChatRows(benchmark::State& state) {
  static const HostileRoot root([](testsupport::BackupWriter& backup) {
    backup.AddFile(testsupport::domains::kHome, testsupport::kSmsPath, testsupport::BareChatRowsSmsDbBytes(400000));
  });
  ReadKind(state, root, KindMessages);
}

// Calls whose columns are all NULL: a few bytes of the file each, seven
// values of the answer.
void BM_NullCallRows(benchmark::State& state) {
  static const HostileRoot root([](testsupport::BackupWriter& backup) {
    backup.AddFile(testsupport::domains::kWireless, testsupport::kCallHistoryPath,
                   testsupport::CallHistoryBytes(std::vector<testsupport::CallHistoryRow>(220000)));
  });
  ReadKind(state, root, KindCallHistory);
}

// An XML history of one-letter entries, 76 bytes each: 90 000 of them
// are as many as a list may hold, 140 000 (10 MB) are past it.
void BM_SmallHistoryEntries(benchmark::State& state) {
  const size_t entries = static_cast<size_t>(state.range(0));
  const HostileRoot root([entries](testsupport::BackupWriter& backup) {
    backup.AddFile(testsupport::domains::kHome, testsupport::kHistoryPlistPath,
                   testsupport::SmallEntriesXmlHistoryPlist(entries));
  });
  ReadKind(state, root, KindSafari);
}

// The note bodies' table as a view that never ends, or that makes a text of
// 900 MB for every row.
void BM_NoteBodiesAsView(benchmark::State& state) {
  const testsupport::HostileView view = static_cast<testsupport::HostileView>(state.range(0));
  const HostileRoot root([view](testsupport::BackupWriter& backup) {
    const std::string stored = backup.AddFile(testsupport::domains::kHome, testsupport::kNotesPath,
                                              testsupport::NotesDbBytes(testsupport::NotesSharingOneBody(3, 100)));
    testsupport::ReplaceTableWithView(stored, "ZNOTEBODY", view, "ZCONTENT");
  });
  ReadKind(state, root, KindNotes);
  state.SetLabel(std::string(testsupport::NameOf(view)) + ", " + OwnAllocator());
}

BENCHMARK(BM_NotesSharingOneBody)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatsSharingOneHandle)->Arg(0)->Arg(4600 << 10)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareChatRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NullCallRows)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmallHistoryEntries)->Arg(90000)->Arg(140000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteBodiesAsView)
    ->Arg(static_cast<int>(testsupport::HostileView::kEndless))
    ->Arg(static_cast<int>(testsupport::HostileView::kHugeText))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], kReadOnce) == 0) return ReadOnce(static_cast<unsigned>(atoi(argv[2])));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
