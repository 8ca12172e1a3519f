// Runs export tasks the way the kind page does, into a temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>

#include <string>
#include <vector>

#include "domain/domain_export.h"
#include "testsupport/temp_dir.h"
#include "thread_event_recorder.h"

class ExportTest : public testing::Test {
 protected:
  ExportTest();

  // A new ExportTaskArgs for `records`, aimed at the output folder.
  template <class Record>
  ExportTaskArgs* NewArgs(KindCode kind, std::vector<Record*>* records, std::vector<int> checkedRows) {
    auto* args = new ExportTaskArgs;
    args->handler = &recorder;
    args->records = records;
    args->outputDir = OutputDir();
    args->kind = kind;
    args->checkedRows = std::move(checkedRows);
    return args;
  }

  // Runs the export body on this thread and returns the payload of its
  // ExportDone, or -1 when it queued none.
  template <class Record>
  int Export(KindCode kind, std::vector<Record*>* records, std::vector<int> checkedRows) {
    const size_t before = recorder.events.size();
    DomainExport::ExportThreadMain(NewArgs(kind, records, std::move(checkedRows)));
    recorder.DispatchQueued();
    if (recorder.events.size() != before + 1) return -1;
    EXPECT_EQ(recorder.events.back().id, 13);
    return recorder.events.back().payload;
  }

  // The chosen folder, without a trailing "/".
  wxString OutputDir() const { return wxString::FromUTF8(Output()).RemoveLast(); }
  // The chosen folder, ending in "/".
  std::string Output() const { return dir.path() + "out/"; }

  // Names of the entries of the output folder, sorted.
  std::vector<std::string> OutputNames() const;

  testsupport::TempDir dir;
  ThreadEventRecorder recorder;
};
