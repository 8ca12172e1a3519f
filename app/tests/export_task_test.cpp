#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/kind_obj.h"
#include "export_page_reader.h"
#include "export_test_support.h"
#include "own_process.h"
#include "owned_records.h"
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

}  // namespace
