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

class DomainExport {
 public:
  virtual ~DomainExport() = default;

  // Body of the export task: exports args->kind, queues ExportDone with the
  // number of items that could not be written and the output folder
  // (unless a stop was asked for) and releases the arguments.
  static void ExportThreadMain(void* context);

  // Each returns the number of items that could not be written: the page
  // for a table kind, each failed copy for a media kind. They stop before
  // the next record when the tasks are asked to stop; a stopped page export
  // writes nothing.
  static int ExportCallHistory(ExportTaskArgs* args);
  static int ExportContacts(ExportTaskArgs* args);
  static int ExportMessages(ExportTaskArgs* args);
  static int ExportNotes(ExportTaskArgs* args);
  static int ExportSafari(ExportTaskArgs* args);
  static int ExportCalendar(ExportTaskArgs* args);
  static int ExportReminders(ExportTaskArgs* args);
  static int ExportVoiceMemos(ExportTaskArgs* args);
  static int ExportCameraRoll(ExportTaskArgs* args);
  static int ExportPhotos(ExportTaskArgs* args);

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
  // more bytes than the file held when opened: 0 when it was copied
  // completely, -1 otherwise (nothing is left behind), errno EEXIST when
  // the destination name was taken.
  static int CopyMediaFile(const char* sourcePath, const char* destinationPath);
};
