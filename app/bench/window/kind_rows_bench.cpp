// A kind of 100 000 records shown in the kind page's emptied grid (every
// row with its check box and values, then the paint of what is in view)
// against its bulk floor: the same texts put into an empty plain grid of
// the same size, all rows appended in one call with the grid's updates
// suspended. Leaving the kind (its rows removed) is reported on its own.
// Needs a display.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <memory>

#include "testsupport/ratio_reporter.h"
#include "util/face_layout.h"
#include "window/content/pv_recovery_kind_window.h"
#include "window/control/gs_grid.h"
#include "window_bench_setup.h"

namespace {

constexpr int kRecords = 100000;

struct Scene {
  Scene() {
    for (int i = 0; i < kRecords; ++i) {
      auto* call = new CallHistory;
      call->name = wxString::Format("Caller %d", i);
      call->address = wxString::Format("+4930%07d", i);
      call->date = wxString::Format("2014-12-%02d %02d:%02d:00", 1 + i % 28, i % 24, i % 60);
      call->type = i % 2 == 0 ? "Incoming" : "Outgoing";
      call->duration = wxString::Format("00:%02d:%02d", i % 60, i % 59);
      calls.push_back(call);
    }
    device.callHistoryList = &calls;
    device.notesList = &notes;
    const FaceRect rect = GetFaceRect("/face/kindwindow");
    frame = new wxFrame(nullptr, wxID_ANY, "kind rows", wxDefaultPosition, wxSize(rect.width, rect.height));
    page = new PvRecoveryKindWindow;
    page->Create(nullptr, frame, 1, wxPoint(0, 0), wxSize(rect.width, rect.height), 0, wxDefaultValidator);
    // Shows Call History at once: its list is there.
    page->OnNotify(nullptr, reinterpret_cast<intptr_t>(&device));
    const wxRect grid = page->GetMainGrid()->GetRect();
    baseline = new GsGrid(frame, wxID_ANY, grid.GetPosition(), grid.GetSize(), wxWANTS_CHARS, wxGridNameStr);
    baseline->CreateGrid(0, 5);
    baseline->Hide();
    frame->Show();
    wxYield();
  }
  ~Scene() {
    frame->Destroy();
    wxTheApp->ProcessIdle();
    for (CallHistory* call : calls) delete call;
  }

  CallHistoryList calls;
  NoteList notes;
  Device device;
  wxFrame* frame;
  PvRecoveryKindWindow* page;
  GsGrid* baseline;
};

Scene* g_scene = nullptr;

void BM_ShowCallHistoryRows(benchmark::State& state) {
  g_scene->baseline->Hide();
  g_scene->page->Show();
  for (auto _ : state) {
    state.PauseTiming();
    g_scene->page->ShowNotesRows();
    state.ResumeTiming();
    g_scene->page->ShowCallHistoryRows();
    g_scene->page->GetMainGrid()->Update();
  }
  state.counters["rows"] = g_scene->page->GetMainGrid()->GetNumberRows();
}

// Leaving the kind again: its rows removed for a kind without records.
void BM_RemoveCallHistoryRows(benchmark::State& state) {
  g_scene->baseline->Hide();
  g_scene->page->Show();
  for (auto _ : state) {
    state.PauseTiming();
    g_scene->page->ShowCallHistoryRows();
    state.ResumeTiming();
    g_scene->page->ShowNotesRows();
    g_scene->page->GetMainGrid()->Update();
  }
}

void BM_BulkAppendOfTheSameTexts(benchmark::State& state) {
  GsGrid* grid = g_scene->baseline;
  g_scene->page->Hide();
  grid->Show();
  for (auto _ : state) {
    state.PauseTiming();
    grid->RemoveAllRows();
    state.ResumeTiming();
    grid->BeginBatch();
    grid->AppendRows(kRecords, false);
    for (int row = 0; row < kRecords; ++row) {
      const CallHistory* call = g_scene->calls[row];
      grid->SetCellValue(row, 0, call->name);
      grid->SetCellValue(row, 1, call->address);
      grid->SetCellValue(row, 2, call->date);
      grid->SetCellValue(row, 3, call->type);
      grid->SetCellValue(row, 4, call->duration);
    }
    grid->EndBatch();
    grid->Update();
  }
  state.counters["rows"] = grid->GetNumberRows();
}

BENCHMARK(BM_ShowCallHistoryRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
void BM_BulkRemoveOfTheSameRows(benchmark::State& state) {
  GsGrid* grid = g_scene->baseline;
  g_scene->page->Hide();
  grid->Show();
  for (auto _ : state) {
    state.PauseTiming();
    grid->AppendRows(kRecords, false);
    for (int row = 0; row < kRecords; ++row) grid->SetCellValue(row, 0, g_scene->calls[row]->name);
    state.ResumeTiming();
    grid->RemoveAllRows();
    grid->Update();
  }
}

BENCHMARK(BM_RemoveCallHistoryRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BulkRemoveOfTheSameRows)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BulkAppendOfTheSameTexts)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (!StartToolkit(argc, argv)) return 1;
  if (!InstallBuildTheme()) return 1;
  g_scene = new Scene;
  RatioReporter reporter({{"ShowCallHistoryRows / bulk append", "BM_ShowCallHistoryRows", "BM_BulkAppendOfTheSameTexts"},
                          {"RemoveCallHistoryRows / bulk remove", "BM_RemoveCallHistoryRows", "BM_BulkRemoveOfTheSameRows"}});
  const int result = RunInterleavedBenchmarks(argc, argv, reporter);
  delete g_scene;
  wxEntryCleanup();
  return result;
}
