// Thumbnails of 400 camera-sized JPEG photos: the thumbnail task against
// the plain loop that loads, fits and scales them one after the other, in
// the same run.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "domain/domain_ib.h"
#include "domain/task_event_id.h"
#include "domain/thumbnail_task.h"
#include "ratio_reporter.h"
#include "testsupport/media_files.h"
#include "testsupport/temp_dir.h"
#include "util/task_event.h"
#include "wb_new.h"

namespace {

constexpr int kPhotos = 400;
const wxSize kThumbnailSize(100, 75);

struct SamplePhotos {
  testsupport::TempDir dir;
  std::vector<wxString> paths;
};

// Written once for the whole run; every pass then reads them from the cache.
const SamplePhotos& Sample() {
  static std::unique_ptr<SamplePhotos> sample;
  if (sample) return *sample;
  sample = std::make_unique<SamplePhotos>();
  const std::string jpeg = testsupport::JpegBytes(4032, 3024);
  for (int i = 0; i < kPhotos; ++i) {
    const std::string path = sample->dir.path() + "IMG_" + std::to_string(1000 + i) + ".JPG";
    testsupport::WriteFile(path, jpeg);
    sample->paths.push_back(wxString::FromUTF8(path.c_str()));
  }
  return *sample;
}

// The photo list as the scan delivers it: every thumbnail still null.
struct PhotoRecords {
  explicit PhotoRecords(const std::vector<wxString>& paths) {
    for (const wxString& path : paths) {
      list.push_back(new Photo);
      list.back()->path = path;
    }
  }
  PhotoRecords(const PhotoRecords&) = delete;
  PhotoRecords& operator=(const PhotoRecords&) = delete;
  ~PhotoRecords() {
    for (Photo* photo : list) delete photo;
  }

  bool AllThumbnailsMade() const {
    for (const Photo* photo : list) {
      if (photo->thumbnail == nullptr || photo->thumbnail->GetSize() != kThumbnailSize) return false;
    }
    return true;
  }

  PhotoList list;
};

// Stands in for the kind page: releases each batch's arguments.
class BatchSink : public wxEvtHandler {
 public:
  BatchSink() { Bind(wxEVT_THREAD, &BatchSink::OnThreadEvent, this); }

 private:
  void OnThreadEvent(wxThreadEvent& event) {
    if (event.GetId() != ThumbnailBatchReady) return;
    KindTaskArgs* batch = TakeTaskPayload<KindTaskArgs>(event);
    wbDELETE(__FILE__, __LINE__, batch);
  }
};

void BM_OneByOne(benchmark::State& state) {
  const SamplePhotos& sample = Sample();
  for (auto _ : state) {
    PhotoRecords photos(sample.paths);
    for (Photo* photo : photos.list) {
      wxImage image;
      if (!image.LoadFile(photo->path, wxBITMAP_TYPE_ANY, -1)) break;
      const wxSize size = DomainIB::FitThumbnailSize(image.GetWidth(), image.GetHeight());
      photo->thumbnail = new wxBitmap(image.Scale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_NEAREST), -1);
    }
    if (!photos.AllThumbnailsMade()) state.SkipWithError("a thumbnail is missing or of the wrong size");
  }
  state.SetItemsProcessed(state.iterations() * kPhotos);
}

void BM_ThumbnailTask(benchmark::State& state) {
  const SamplePhotos& sample = Sample();
  // The folder holds no theme archive; every photo loads.
  const ThemeArchive theme(wxString::FromUTF8(sample.dir.path().c_str()));
  BatchSink page;
  for (auto _ : state) {
    PhotoRecords photos(sample.paths);
    KindTaskArgs* args = new KindTaskArgs();
    args->handler = &page;
    args->photos = &photos.list;
    MakeThumbnails(args, theme);
    state.PauseTiming();
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    if (!photos.AllThumbnailsMade()) state.SkipWithError("a thumbnail is missing or of the wrong size");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kPhotos);
}

// Each pass is 400 photos; the passes of both run interleaved (see main).
BENCHMARK(BM_OneByOne)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailTask)->Iterations(1)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer toolkit(argc, argv);
  if (!toolkit.IsOk()) return 1;
  wxInitAllImageHandlers();
  printf("hardware threads: %u\n", std::thread::hardware_concurrency());
  // The same photos on both sides: the time ratio is the speed-up.
  RatioReporter reporter({{"task speed-up over one by one (goal: at least 4 on 8 cores)", "BM_OneByOne", "BM_ThumbnailTask"}});
  return RunInterleavedBenchmarks(argc, argv, reporter);
}
