// Writes the checked records of one kind into the folder the user chose:
// an HTML page for the table kinds, file copies for the media kinds.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <initializer_list>
#include <string_view>
#include <vector>

#include "domain/export_table.h"
#include "ib/ib_info.h"
#include "wb_tool.h"

class ExportProgress;
class GsGrid;

// The arguments of one export, made by the kind page and released by the
// export task.
struct ExportTaskArgs {
  wxEvtHandler* handler = nullptr;
  // The grid whose checks were collected; the export does not read it.
  GsGrid* grid = nullptr;
  // The exported kind's list in the Device (a vector of that kind's record
  // pointers); not owned.
  void* records = nullptr;
  wxString outputDir;
  KindCode kind = KindCallHistory;
  // Ascending positions in `records` of the checked items.
  std::vector<int> checkedRows;
};

// What one export could not write: checked items that did not get into the
// folder, and media items whose file the backup lacks.
struct ExportShortfall {
  int notWritten = 0;
  int missingFromBackup = 0;
};

class DomainExport {
 public:
  virtual ~DomainExport() = default;

  // Body of the export task: exports args->kind, reporting its progress,
  // queues ExportDone with what it could not write and the output folder
  // (unless a stop was asked for) and releases the arguments.
  static void ExportThreadMain(void* context);

  // Each returns what could not be written: every checked item of a page
  // that could not be written, each media item whose copy failed (told
  // apart when its file is missing from the backup), and advances
  // `progress` item by item. They stop before the next record, and a copy
  // between its blocks, when the tasks are asked to stop; a stopped export
  // leaves no page and no partial copy.
  static ExportShortfall ExportCallHistory(ExportTaskArgs* args, ExportProgress* progress);
  static ExportShortfall ExportContacts(ExportTaskArgs* args, ExportProgress* progress);
  static ExportShortfall ExportMessages(ExportTaskArgs* args, ExportProgress* progress);
  static ExportShortfall ExportNotes(ExportTaskArgs* args, ExportProgress* progress);
  static ExportShortfall ExportSafari(ExportTaskArgs* args, ExportProgress* progress);
  static ExportShortfall ExportCalendar(ExportTaskArgs* args, ExportProgress* progress);
  static ExportShortfall ExportReminders(ExportTaskArgs* args, ExportProgress* progress);
  static ExportShortfall ExportVoiceMemos(ExportTaskArgs* args, ExportProgress* progress);
  static ExportShortfall ExportCameraRoll(ExportTaskArgs* args, ExportProgress* progress);
  static ExportShortfall ExportPhotos(ExportTaskArgs* args, ExportProgress* progress);

  // Appends one row of UTF-8 C strings (a null one gives an empty cell);
  // nothing for no cells.
  static void AddExportRow(ExportTable* table, std::initializer_list<const char*> cells);
  // The table as compact JSON: an array of arrays of strings; it lives in
  // the table and stays as it is while no row or cell is added.
  static std::string_view ExportTableToJson(const ExportTable* table);
  // Writes the template with its first "var data = [];" and its first
  // "<title></title>" filled in. The page replaces an earlier one only once
  // it is written completely; false when it could not be.
  static bool FillPageTemplate(const char* templatePath, const char* outputPath, std::string_view json,
                               const char* title);
  // Copies a regular file to a destination that does not exist yet, never
  // more bytes than the file held when opened, its holes kept: 0 when it
  // was copied completely, -1 otherwise (nothing is left behind), errno
  // EEXIST when the destination name was taken.
  static int CopyMediaFile(const char* sourcePath, const char* destinationPath);
  // The same, with `watcher` asked between the copy's blocks; a copy it
  // stops fails with errno ECANCELED.
  static int CopyMediaFile(const char* sourcePath, const char* destinationPath, WBCopyWatcher watcher,
                           void* context);
};
