// A conversation of 10 000 messages shown in the conversation view (layout
// of every bubble, then the paint of what is in view) against its bulk
// floor: every message text measured once in the view's font, the least
// any layout of them needs. Needs a display.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "testsupport/ratio_reporter.h"
#include "testsupport/theme_files.h"
#include "util/app_util.h"
#include "window/content/pv_kind_message_window.h"
#include "window_bench_setup.h"

namespace {

// Shows one generated conversation again and again in a real window and, for comparison, only
// measures its texts. The scene owns the conversation and the frame holding the view; both
// benchmarks reach it through g_scene, so it must exist before they run. The scene in turn needs
// the toolkit running, and is deleted before the toolkit is cleaned up.
constexpr int kMessages = 10000;

std::string MessageText(int message) {
  static const char* const words[] = {
      "see", "you",   "at",      "the",    "café",     "tomorrow", "\"ok\"",      "Straße",
      "😀",   "later", "meeting", "居酒屋", "👍🏽", "station",  "line\nbreak", "https://example.org/a/long/address"};
  std::string text;
  // The lengths run through 1 to 40 words, each once in 40 messages. Message 3 gives 1 + 39 % 40 =
  // 40 words, starting at index 9.
  const int length = 1 + (message * 13) % 40;
  for (int i = 0; i < length; ++i) {
    if (i > 0) text += ' ';
    text += words[(message * 3 + i * 5) % std::size(words)];
  }
  return text;
}

std::unique_ptr<Sms> LongConversation() {
  auto conversation = std::make_unique<Sms>();
  for (int m = 0; m < kMessages; ++m) {
    auto* message = new Message;
    // Every third message, from the first on, gets type 1: 3334 of the 10000.
    message->type = (m % 3 == 0) ? 1 : 0;
    message->text = wxString::FromUTF8(MessageText(m));
    message->date = wxString::Format("2014-%02d-%02d %02d:%02d:00", 1 + m % 12, 1 + m % 28, m % 24, m % 60);
    conversation->message.push_back(message);
  }
  return conversation;
}

struct Scene {
  Scene() : conversation(LongConversation()) {
    frame = new wxFrame(nullptr, wxID_ANY, "conversation", wxDefaultPosition, wxSize(700, 600));
    view = new PvKindMessageWindow(frame, -1, wxPoint(0, 0), wxSize(620, 560));
    frame->Show();
    // Handles the events that showing the frame has queued, so that they do not fall into the
    // first timed pass.
    wxYield();
  }
  // The view is a child of the frame and goes with it, so it needs no delete of its own.
  ~Scene() { frame->Destroy(); }

  std::unique_ptr<Sms> conversation;
  wxFrame* frame;
  PvKindMessageWindow* view;
};

Scene* g_scene = nullptr;

void BM_ShowConversation(benchmark::State& state) {
  for (auto _ : state) {
    g_scene->view->ShowConversation(g_scene->conversation.get());
    // Paints the invalidated area at once; otherwise the paint would wait for the event loop and
    // be missing from the time.
    g_scene->view->Update();
  }
  state.counters["bubbles"] = static_cast<double>(g_scene->view->GetBubbles().size());
}

void BM_MeasureEveryText(benchmark::State& state) {
  for (auto _ : state) {
    wxClientDC dc(g_scene->view);
    dc.SetFont(g_scene->view->GetFont());
    int width = 0;
    for (const Message* message : g_scene->conversation->message) width += dc.GetTextExtent(message->text).x;
    // Keeps the compiler from dropping the measuring, whose sum is not used otherwise.
    benchmark::DoNotOptimize(width);
  }
}

BENCHMARK(BM_ShowConversation)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_MeasureEveryText)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (!StartToolkit(argc, argv)) return 1;
  // Written before the scene is made, so that the bubble images are in place when the view is
  // created.
  testsupport::WriteThemeArchive((AppUtil::GetInstallDir() + "/").utf8_string(),
                                 testsupport::ZipBytes(testsupport::BubbleImageEntries({230, 24, 10, 14})));
  g_scene = new Scene;
  RatioReporter reporter({{"ShowConversation / measuring every text", "BM_ShowConversation", "BM_MeasureEveryText"}});
  const int result = RunInterleavedBenchmarks(argc, argv, reporter);
  delete g_scene;
  wxEntryCleanup();
  return result;
}
