#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "domain/kind_obj.h"
#include "export_page_reader.h"
#include "export_test_support.h"
#include "own_process.h"
#include "owned_records.h"
#include "testsupport/sparse_files.h"
#include "util/task_thread.h"

namespace {

using ExportTaskTest = ExportTest;

TEST_F(ExportTaskTest, ExportOnItsOwnThreadEndsWithExportDone) {
  OwnedRecords<Note> notes;
  notes.Add()->title = "on a worker";
  ASSERT_EQ(StartTaskThread(new TaskThread(NewArgs(KindNotes, &notes.list, {0}), DomainExport::ExportThreadMain,
                                           nullptr, nullptr)),
            wxTHREAD_NO_ERROR);
  ASSERT_TRUE(recorder.WaitForEvents(1));
  TaskThread::WaitForAll();
  EXPECT_EQ(recorder.events[0].id, 13);
  EXPECT_EQ(recorder.events[0].payload, 0);
  EXPECT_EQ(ReadExportPage(Output() + "Notes.html").rows,
            (PageRows{{"Date Time", "Title", "Contents"}, {"", "on a worker", ""}}));
}

// As when the window closes while an export runs: the wait returns once the
// task has ended, nothing is written and no event follows. Closing cannot
// be undone, so each runs in its own process.
TEST_F(ExportTaskTest, AStoppedPageExportWritesNothingAndQueuesNothing) {
  OwnedRecords<CallHistory> calls;
  CallHistory* call = calls.Add();
  call->name = "Repeated";
  call->address = "+1 555 0100";
  // One record checked a million times keeps the export busy for long.
  std::vector<CallHistory*> many(1000000, call);
  std::vector<int> positions(many.size());
  for (size_t i = 0; i < positions.size(); ++i) positions[i] = static_cast<int>(i);

  ExpectInOwnProcess([&] {
    ASSERT_EQ(StartTaskThread(new TaskThread(NewArgs(KindCallHistory, &many, positions),
                                             DomainExport::ExportThreadMain, nullptr, nullptr)),
              wxTHREAD_NO_ERROR);
    TaskThread::StopAllAndWait();
    recorder.DispatchQueued();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(OutputNames().empty());
  });
}

TEST_F(ExportTaskTest, AStoppedMediaExportStopsBetweenCopies) {
  testsupport::WriteFile(dir.path() + "recording", std::string(64 * 1024, 'r'));
  OwnedRecords<VoiceMemos> memos;
  std::vector<int> positions;
  for (int i = 0; i < 20000; ++i) {
    VoiceMemos* memo = memos.Add();
    memo->name = wxString::Format("memo %d.m4a", i);
    memo->path = wxString::FromUTF8(dir.path() + "recording");
    positions.push_back(i);
  }
  ExpectInOwnProcess([&] {
    ASSERT_EQ(StartTaskThread(new TaskThread(NewArgs(KindVoiceMemos, &memos.list, positions),
                                             DomainExport::ExportThreadMain, nullptr, nullptr)),
              wxTHREAD_NO_ERROR);
    TaskThread::StopAllAndWait();
    recorder.DispatchQueued();
    EXPECT_TRUE(recorder.events.empty());
    const std::vector<std::string> copied = OutputNames();
    EXPECT_LT(copied.size(), positions.size());
    // Every copy that was made is complete.
    for (const std::string& name : copied) {
      EXPECT_EQ(testsupport::ReadFile(Output() + name).size(), 64u * 1024) << name;
    }
  });
}

// The export's unit moves item by item, and through the blocks of a large
// copy; in all it reports one whole unit before its ExportDone.
TEST_F(ExportTaskTest, AnExportReportsItsProgressItemByItemAndThroughALargeCopy) {
  OwnedRecords<Note> notes;
  for (int i = 0; i < 4; ++i) notes.Add()->title = "note";
  OwnedRecords<VoiceMemos> memos;
  VoiceMemos* memo = memos.Add();
  memo->name = "Long memo.m4a";
  memo->path = wxString::FromUTF8(dir.path() + "long.m4a");
  // 40 MiB of data, copied in blocks of a few MiB.
  const int64_t size = int64_t{40} << 20;
  testsupport::WriteSparseFile(memo->path.utf8_string(), size, testsupport::DataThroughout(size));

  struct Case {
    const char* name;
    ExportTaskArgs* args;
    std::vector<int> progress;  // empty: at least five steps
  };
  const Case cases[] = {
      {"four notes", NewArgs(KindNotes, &notes.list, {0, 1, 2, 3}), {25, 25, 25, 25}},
      {"one long memo", NewArgs(KindVoiceMemos, &memos.list, {0}), {}},
  };
  for (const Case& c : cases) {
    recorder.exportProgress.clear();
    DomainExport::ExportThreadMain(c.args);
    recorder.DispatchQueued();
    EXPECT_EQ(recorder.events.back().id, 13) << c.name;
    if (!c.progress.empty()) {
      EXPECT_EQ(recorder.exportProgress, c.progress) << c.name;
    }
    EXPECT_GE(recorder.exportProgress.size(), c.progress.empty() ? 5u : c.progress.size()) << c.name;
    EXPECT_EQ(std::accumulate(recorder.exportProgress.begin(), recorder.exportProgress.end(), 0), 100) << c.name;
    for (const int step : recorder.exportProgress) EXPECT_GT(step, 0) << c.name;
  }
}

}  // namespace
