// The program's start on a PC with ten heavy backups (300 000 manifest
// records each): the main window in the real theme is created and shown,
// and the event loop runs until the list page has filled its table. The
// listing runs on the GUI thread, so the window must be painted before it
// begins. Reported per start: the page's first paint, the start of the
// listing and the filled table, in milliseconds from the start. Needs a
// display.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "domain/domain_ib.h"
#include "testsupport/backup_writer.h"
#include "testsupport/sample_manifest.h"
#include "testsupport/temp_dir.h"
#include "util/product_strings.h"
#include "window/content/pv_recovery_list_window.h"
#include "window/control/gs_grid.h"
#include "window/main_frame_z_evarer_ududav.h"
#include "window_bench_setup.h"

namespace {

constexpr int kBackups = 10;
constexpr size_t kRecordsPerBackup = 300000;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The app-data folder with the backups, written once for the whole run.
const testsupport::TempDir& AppData() {
  static testsupport::TempDir appData;
  static const bool written = [] {
    const std::string root = appData.path() + "Apple Computer/MobileSync/Backup/";
    for (int b = 0; b < kBackups; ++b) {
      testsupport::BackupWriter writer(root + "backup-" + std::to_string(b));
      writer.WriteInfoPlist({"Phone " + std::to_string(b + 1), "SERIAL" + std::to_string(1000 + b),
                             1400000000 + b * 86400},
                            testsupport::PlistFormat::kBinary);
      writer.records() = testsupport::SampleManifestRecords(kRecordsPerBackup, static_cast<uint32_t>(b + 1));
      writer.WriteManifest();
    }
    return true;
  }();
  (void)written;
  return appData;
}

struct StartTimes {
  double firstPaint = -1;
  double listingStart = -1;
  double filled = -1;
};

// One start of the main window, up to the filled table; the window is
// closed again afterwards.
StartTimes StartOnce() {
  StartTimes times;
  const Clock::time_point start = Clock::now();
  auto* frame = new MainFrameZEvarerUdudav;
  frame->Create(2000, GetProductTitle());
  auto* list = wxDynamicCast(frame->FindWindow(MainFrameZEvarerUdudav::kListPageId), PvRecoveryListWindow);
  if (list == nullptr) return times;
  // Bound after the page's own: they run before it and let it run.
  list->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
    if (times.firstPaint < 0) times.firstPaint = MillisecondsSince(start);
    event.Skip();
  });
  list->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
    if (times.listingStart < 0) times.listingStart = MillisecondsSince(start);
    event.Skip();
  });
  wxGUIEventLoop loop;
  frame->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
    if (times.filled < 0 && list->GetGrid()->GetNumberRows() == kBackups) {
      times.filled = MillisecondsSince(start);
      loop.Exit();
    }
    event.Skip();
  });
  frame->Show();
  loop.Run();

  const std::vector<Device*> devices = list->GetDevices();
  if (!devices.empty()) g_recoveryService->FreeBackupInfoList(devices.front()->backupInfo);
  for (Device* device : devices) delete device;
  frame->Destroy();
  wxTheApp->ProcessIdle();
  return times;
}

void BM_StartToFilledList(benchmark::State& state) {
  StartTimes times;
  for (auto _ : state) {
    times = StartOnce();
    state.SetIterationTime(times.filled / 1000.0);
  }
  state.counters["first_paint_ms"] = times.firstPaint;
  state.counters["listing_start_ms"] = times.listingStart;
  state.counters["filled_ms"] = times.filled;
  state.counters["manifest_records"] = static_cast<double>(kBackups * kRecordsPerBackup);
}

BENCHMARK(BM_StartToFilledList)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  if (!StartToolkit(argc, argv)) return 1;
  if (!InstallBuildTheme()) return 1;
  setenv("APPDATA", AppData().path().c_str(), 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
