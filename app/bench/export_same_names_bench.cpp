// Exporting many photos of one name: each copy should cost the same
// however many went before, so four times the photos take about four
// times as long.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "domain/domain_export.h"
#include "domain/kind_obj.h"
#include "testsupport/ratio_reporter.h"
#include "testsupport/temp_dir.h"

namespace {

// Photos all named IMG.JPG, all served by one small file.
class SameNamedPhotos {
 public:
  explicit SameNamedPhotos(int count) {
    testsupport::WriteFile(dir.path() + "IMG.JPG", std::string(2048, 'j'));
    for (int i = 0; i < count; ++i) {
      owned.push_back(std::make_unique<Photo>());
      owned.back()->file_name = "IMG.JPG";
      owned.back()->path = wxString::FromUTF8(dir.path() + "IMG.JPG");
      list.push_back(owned.back().get());
      checked.push_back(i);
    }
  }

  testsupport::TempDir dir;
  std::vector<std::unique_ptr<Photo>> owned;
  std::vector<Photo*> list;
  std::vector<int> checked;
};

void ExportSameNames(benchmark::State& state, int count) {
  const SameNamedPhotos photos(count);
  const std::string output = photos.dir.path() + "out";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(output);
    std::filesystem::create_directory(output);
    auto* args = new ExportTaskArgs;
    args->records = const_cast<std::vector<Photo*>*>(&photos.list);
    args->outputDir = wxString::FromUTF8(output);
    args->kind = KindCameraRoll;
    args->checkedRows = photos.checked;
    state.ResumeTiming();
    DomainExport::ExportThreadMain(args);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_Export2000SameNames(benchmark::State& state) { ExportSameNames(state, 2000); }
void BM_Export8000SameNames(benchmark::State& state) { ExportSameNames(state, 8000); }

BENCHMARK(BM_Export2000SameNames)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export8000SameNames)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  RatioReporter reporter(
      {{"8000 photos / 2000 of one name (goal: at most 5)", "BM_Export8000SameNames", "BM_Export2000SameNames"}});
  return RunInterleavedBenchmarks(argc, argv, reporter);
}
