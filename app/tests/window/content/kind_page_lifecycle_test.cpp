// The kind page's task units: the gauge and Back while tasks run, tasks
// that cannot start, batches that do not fit their list, and closing the
// program while a task still runs.
#include <gtest/gtest.h>
#include <wx/gauge.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "domain/domain_ib.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/sparse_files.h"
#include "domain/kind_task_args.h"
#include "domain/task_event_id.h"
#include "util/task_event.h"
#include "util/task_thread.h"
#include "wb_new.h"
#include "wb_tool.h"
#include "window/control/gs_grid.h"
#include "window/control/pv_bitmap_button.h"
#include "window/control/pv_tree_ctrl.h"
#include "window/main_frame_z_evarer_ududav.h"
#include "kind_page_program.h"

namespace {

using KindPageLifecycleTest = KindPageProgram;

// Default record counts, and a name that serves three purposes: the backup's folder name, the name
// written into the backup, and the key DeviceNamed looks up.
const SampleDevice kPhone{"Test Phone", {}};

TEST_F(KindPageLifecycleTest, ThePageStartsWithNothingShownAndIgnoresChecksAndRecoverThen) {
  RunInOwnProcess({kPhone}, [this] {
    EXPECT_FALSE(page->IsShown());
    EXPECT_EQ(page->GetDevice(), nullptr);
    EXPECT_EQ(page->GetCurrentGrid(), nullptr);
    EXPECT_EQ(page->GetShownConversationRow(), -1);
    ModalCatcher catcher(wxID_OK);
    ClickCheckAll(true);
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
    EXPECT_TRUE(catcher.caught.empty());
    EXPECT_TRUE(folderQuestions.empty());
    for (int kind = 0; kind < PvRecoveryKindWindow::kKindCount; ++kind)
      EXPECT_EQ(KindLabel(kind), kKindTreeNames[kind]);
  });
}

// The gauge shows finished units x 100 / started units, rounded down, over whatever tasks overlap.
// After the export joins, 7 of 11 gives 63 and 10 of 11 gives 90.
TEST_F(KindPageLifecycleTest, TheGaugeCountsTheUnitsOfEveryTaskTogether) {
  RunInOwnProcess({kPhone}, [this] {
    struct Step {
      bool start;
      int gauge;
      bool backEnabled;
    };
    // Ten scan units, six done, then an export starts: 6 x 100 / 11.
    std::vector<Step> steps;
    for (int unit = 0; unit < 10; ++unit) steps.push_back({true, 0, false});
    for (int done = 1; done <= 6; ++done) steps.push_back({false, done * 10, false});
    steps.push_back({true, 54, false});
    for (int done = 7; done <= 10; ++done) steps.push_back({false, done * 100 / 11, false});
    // The eleventh finish brings 100 and only then enables Back. It also clears the counts, so the
    // next start shows 0 and its single finish 100, where a kept count would show 11 x 100 / 12 =
    // 91.
    steps.push_back({false, 100, true});
    steps.push_back({true, 0, false});
    steps.push_back({false, 100, true});
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].start) {
        page->StartTask();
        // Disabled again after every start, so that an enabled button in the check below can only
        // be the work of FinishTask.
        page->GetBackButton()->Disable();
      } else {
        page->FinishTask();
      }
      EXPECT_EQ(page->GetGauge()->GetValue(), steps[i].gauge) << "step " << i;
      EXPECT_EQ(page->GetBackButton()->IsEnabled(), steps[i].backEnabled) << "step " << i;
    }
    EXPECT_EQ(page->GetTotalTasks(), 0);
  });
}

// A refused task must return the units it was counted with. Otherwise the pending count would
// never reach zero and Back would stay disabled.
TEST_F(KindPageLifecycleTest, TasksThatCannotStartGiveTheirUnitsBack) {
  SampleDevice photographer{"Photo Phone", {}};
  photographer.size.cameraRollPhotos = 6;
  RunInOwnProcess({kPhone, photographer}, [this] {
    // This scan has to finish before the latch closes, because the thumbnail and export steps
    // below need a device with records.
    VisitAndWait(DeviceNamed("Photo Phone"));
    testsupport::TempDir output;
    AnswerFolder(output.path());

    // From now on the tasks' latch refuses every start.
    TaskThread::StopAllAndWait();
    SelectKind(KindCameraRoll);
    EXPECT_EQ(page->GetPendingTasks(), 0) << "the thumbnail task did not start";
    EXPECT_TRUE(page->GetBackButton()->IsEnabled());
    SelectKind(KindNotes);
    ClickCheckAll(true);
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
    EXPECT_EQ(page->GetPendingTasks(), 0) << "the export did not start";
    EXPECT_TRUE(page->GetBackButton()->IsEnabled());
    EXPECT_TRUE(testsupport::SnapshotFolder(output.path()).empty());

    PressButton(PvRecoveryKindWindow::kBackButtonId);
    // This device was not visited before the latch closed, so the visit has to ask for a new scan,
    // which is refused.
    Device* unscanned = DeviceNamed(kPhone.name);
    Visit(unscanned);
    EXPECT_EQ(page->GetPendingTasks(), 0) << "the scan did not start";
    EXPECT_TRUE(page->GetBackButton()->IsEnabled());
    // The gauge ends at the same value as after a finished task, while the null list below shows
    // that no scan result was stored.
    EXPECT_EQ(page->GetGauge()->GetValue(), 100);
    EXPECT_EQ(unscanned->callHistoryList, nullptr);
  });
}

// Handed to TaskEvent together with the batch, which the test body therefore never deletes itself.
void ReleaseBatch(KindTaskArgs* batch) { wbDELETE(__FILE__, __LINE__, batch); }

struct BatchCase {
  // The event's string, read as first:last photo index with both ends included.
  const char* text;
  // Photo indexes that get a cell.
  int firstPlaced;
  // A last index of -1 with a first of 0 means no cell at all, since no index is both at least 0
  // and at most -1.
  int lastPlaced;
};

// Seven photos have the indexes 0 to 6. A range that overlaps them is cut to fit, so "0:99" places
// 0 to 6 and "-5:3" places 0 to 3. "7:9" begins just past the end and places nothing, as does text
// that is not a pair of numbers.
TEST_F(KindPageLifecycleTest, BatchesPlaceOnlyPhotosOfTheirList) {
  SampleDevice seven = kPhone;
  seven.size.cameraRollPhotos = 7;
  RunInOwnProcess({seven}, [this] {
    VisitAndWait(devices[0]);
    SelectKind(KindCameraRoll);
    ASSERT_TRUE(WaitUntilIdle());
    GsGrid* grid = page->GetCameraRollGrid();
    const BatchCase cases[] = {
        {"0:99", 0, 6}, {"-5:3", 0, 3}, {"2:4", 2, 4}, {"x:y", 0, -1}, {"5", 0, -1}, {"7:9", 0, -1},
    };
    for (const BatchCase& c : cases) {
      SCOPED_TRACE(c.text);
      // Back empties the grid; the batch alone fills it.
      PressButton(PvRecoveryKindWindow::kBackButtonId);
      Visit(devices[0]);
      auto* batch = new KindTaskArgs;
      batch->grid = grid;
      batch->photos = devices[0]->cameraRollList;
      TaskEvent event(ThumbnailBatchReady, batch, ReleaseBatch);
      event.SetString(c.text);
      // Called directly instead of being queued, so the cells can be checked at once without
      // pumping events.
      page->OnThumbnailBatchReady(event);
      for (int i = 0; i < 7; ++i)
        EXPECT_EQ(page->GetPhotoCheck(grid, i) != nullptr, i >= c.firstPlaced && i <= c.lastPlaced) << "photo " << i;
    }
  });
}

// How long a task of each kind keeps running, and how the test starts it.
// A phone with one recording, made long once the backup was scanned.
class LongCopyTest : public KindPageProgram {
 protected:
  static constexpr int64_t kMemoSize = int64_t{384} << 20;

  // Visits the phone and starts the export of its recording.
  void StartLongExport() {
    VisitAndWait(devices[0]);
    memoPath = devices[0]->voiceMemosList->at(0)->path.utf8_string();
    testsupport::WriteSparseFile(memoPath, kMemoSize, testsupport::DataThroughout(kMemoSize));
    AnswerFolder(output.path());
    SelectKind(KindVoiceMemos);
    ClickCheckAll(true);
    PressButton(PvRecoveryKindWindow::kRecoverButtonId);
  }

  bool OutputIsEmpty() const { return std::filesystem::is_empty(output.path()); }

  static SampleDevice Phone() {
    SampleDevice phone{"Memo Phone", {}};
    phone.size.voiceMemos = 1;
    return phone;
  }

  testsupport::TempDir output;
  std::string memoPath;
};

TEST_F(LongCopyTest, TheGaugeFollowsTheExportThroughALargeCopy) {
  RunInOwnProcess({Phone()}, [this] {
    StartLongExport();
    std::vector<int> shown = {page->GetGauge()->GetValue()};
    EXPECT_TRUE(PumpUntil(
        [this, &shown] {
          if (page->GetGauge()->GetValue() != shown.back()) shown.push_back(page->GetGauge()->GetValue());
          return page->GetPendingTasks() == 0;
        },
        60000));
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(page->GetGauge()->GetValue(), 100);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << testing::PrintToString(shown);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int value) { return value > 0 && value < 100; }))
        << "the gauge moved only at the end: " << testing::PrintToString(shown);
    EXPECT_EQ(WBGetFileSize((output.path() + devices[0]->voiceMemosList->at(0)->name.utf8_string()).c_str()),
              kMemoSize);
  });
}

// The copy stops between its blocks: the program ends within about a
// second of the close and leaves no part of the copy behind.
TEST_F(LongCopyTest, ClosingDuringALargeCopyEndsSoonAndLeavesNoPartialCopy) {
  RunInOwnProcess({Phone()}, [this] {
    StartLongExport();
    ASSERT_TRUE(PumpUntil([this] { return !OutputIsEmpty(); }, 60000)) << "the copy began";
    const auto closed = std::chrono::steady_clock::now();
    frame->Close();
    EXPECT_TRUE(PumpUntil([this] { return frame == nullptr; }, 60000));
    EXPECT_LT(std::chrono::steady_clock::now() - closed, std::chrono::milliseconds(1500));
    EXPECT_TRUE(OutputIsEmpty());
  });
}

// How long a task of each kind keeps running, and how the test starts it.
struct ClosingCase {
  const char* name;
  testsupport::SampleBackupSize size;
  // A function rather than a ready device, because the cases are built when the tests are
  // registered, long before any program or device exists. Its lambdas must capture nothing to
  // convert to this pointer.
  void (*start)(KindPageProgram& program, PvRecoveryKindWindow* page, Device* device);
};

// GoogleTest finds this by argument type and prints the case's name in messages instead of the
// bytes of the struct.
void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class ClosingTest : public KindPageProgram, public ::testing::WithParamInterface<ClosingCase> {
 public:
  // Public for the cases' start functions.
  using KindPageProgram::ClickCheckAll;
  using KindPageProgram::PressButton;
  using KindPageProgram::SelectKind;
  using KindPageProgram::SelectKindNow;
  using KindPageProgram::VisitAndWait;
  using KindPageProgram::Visit;
  using KindPageProgram::AnswerFolder;
};

// The counts must keep each task busy until the test has checked that it is pending. Smaller ones
// could let it finish first, and the closing would then have nothing to stop. Fields not set here
// keep their defaults.
testsupport::SampleBackupSize Large() {
  testsupport::SampleBackupSize size;
  size.calls = 5000;
  size.contacts = 2000;
  size.chats = 100;
  size.messagesPerChat = 20;
  size.notes = 500;
  size.cameraRollPhotos = 1500;
  size.otherPhotos = 100;
  return size;
}

// The pending check comes before Close, since it proves that a task was really running. Close
// alone is not the end: the events are pumped until the frame is gone, for at most 60 seconds, and
// a task that held up the closing would fail there.
TEST_P(ClosingTest, ClosingTheProgramWhileATaskRunsStopsItFirst) {
  const ClosingCase& c = GetParam();
  RunInOwnProcess({{"Large Phone", c.size}}, [this, &c] {
    testsupport::TempDir output;
    AnswerFolder(output.path());
    c.start(*this, page, devices[0]);
    EXPECT_GT(page->GetPendingTasks(), 0) << "the task still runs";
    frame->Close();
    EXPECT_TRUE(PumpUntil([this] { return frame == nullptr; }, 60000));
    EXPECT_TRUE(TaskThread::IsStopRequested());
  });
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, ClosingTest,
    ::testing::Values(
        ClosingCase{"Scan", Large(),
                    [](KindPageProgram& program, PvRecoveryKindWindow*, Device* device) {
                      static_cast<ClosingTest&>(program).Visit(device);
                    }},
        ClosingCase{"Thumbnails", Large(),
                    [](KindPageProgram& program, PvRecoveryKindWindow*, Device* device) {
                      auto& test = static_cast<ClosingTest&>(program);
                      test.VisitAndWait(device);
                      // Not a pump more: the photos are small, and their
                      // task might end before the close.
                      test.SelectKindNow(KindCameraRoll);
                    }},
        ClosingCase{"Export", Large(),
                    [](KindPageProgram& program, PvRecoveryKindWindow*, Device* device) {
                      auto& test = static_cast<ClosingTest&>(program);
                      test.VisitAndWait(device);
                      test.SelectKind(KindCallHistory);
                      test.ClickCheckAll(true);
                      test.PressButton(PvRecoveryKindWindow::kRecoverButtonId);
                    }}),
    [](const ::testing::TestParamInfo<ClosingCase>& info) { return std::string(info.param.name); });

}  // namespace
