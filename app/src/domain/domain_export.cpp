#include "domain/domain_export.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "domain/export_file_name.h"
#include "domain/export_progress.h"
#include "domain/kind_obj.h"
#include "domain/look_ahead.h"
#include "domain/output_file.h"
#include "domain/page_text.h"
#include "domain/task_event_id.h"
#include "util/app_util.h"
#include "util/path_bytes.h"
#include "util/task_thread.h"
#include "wb_new.h"
#include "wb_tool.h"

namespace {

// The "ID" cell: the place among the checked items, counted from 1, as
// "%d" writes it.
std::string Place(size_t index) { return std::to_string(static_cast<int>(index + 1)); }

// The record at a checked position; null when the position lies outside
// the list.
template <class Record>
const Record* RecordAt(const ExportTaskArgs* args, int position) {
  // The void pointer carries no type, so Record must be the very class the list was built with.
  // ExportThreadMain ensures this by choosing the method from args->kind, which therefore has to
  // match args->records.
  const auto* records = static_cast<const std::vector<Record*>*>(args->records);
  // With a list of 3, positions 0 to 2 pass, while -1 and 3 give null. The sign is tested before
  // the cast to an unsigned type.
  if (records == nullptr || position < 0 || static_cast<size_t>(position) >= records->size()) return nullptr;
  return (*records)[static_cast<size_t>(position)];
}

// Writes one page from the checked records of a list of Record pointers:
// `addTitles` adds the column titles, `addLines` the lines of one record
// to the page's table or to the look-ahead's. A page not written leaves
// every checked item unwritten.
template <class Record, class AddTitles, class AddLines>
ExportShortfall ExportPage(const ExportTaskArgs* args, ExportProgress* progress, const char* fileName,
                           const char* title, AddTitles addTitles, AddLines addLines) {
  ExportShortfall shortfall;
  if (args->checkedRows.empty()) return shortfall;
  ExportTable table;
  addTitles(&table);
  const size_t count = args->checkedRows.size();
  const auto recordAt = [args](size_t i) { return RecordAt<Record>(args, args->checkedRows[i]); };
  for (size_t i = 0; i < count; ++i) {
    if (TaskThread::IsStopRequested()) return shortfall;
    LookAhead(i, count, recordAt, addLines);
    progress->Advance(i);
    const Record* record = recordAt(i);
    if (record == nullptr) {
      ++shortfall.notWritten;
      continue;
    }
    addLines(&table, *record, i);
  }
  if (TaskThread::IsStopRequested()) return shortfall;
  const wxString templatePath = AppUtil::GetInstallDir() + "/" + "template.html";
  const wxString pagePath = args->outputDir + "/" + fileName;
  if (!DomainExport::FillPageTemplate(PathBytes(templatePath).c_str(), PathBytes(pagePath).c_str(),
                                      DomainExport::ExportTableToJson(&table), title)) {
    shortfall.notWritten = static_cast<int>(count);
  }
  return shortfall;
}

// Whether the backup holds the media file at `path`: listed in its
// manifest (the scan left the path empty otherwise) and a regular file.
bool IsInBackup(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Where a media copy stands: it advances the export item by item and
// through the blocks of a large file, and stops when the tasks are asked to.
struct CopyWatch {
  ExportProgress* progress;
  size_t item;

  static int Watch(void* context, int64_t copied, int64_t total) {
    const auto* watch = static_cast<const CopyWatch*>(context);
    watch->progress->Advance(watch->item, total > 0 ? static_cast<double>(copied) / total : 0);
    return TaskThread::IsStopRequested() ? 1 : 0;
  }
};

// Copies the file of each checked record, named by `nameOf`, into the
// folder under a name that is not taken yet.
template <class Record, class NameOf>
ExportShortfall ExportMedia(const ExportTaskArgs* args, ExportProgress* progress, NameOf nameOf) {
  ExportShortfall shortfall;
  CopyPaths destinations(PathBytes(args->outputDir));
  for (size_t item = 0; item < args->checkedRows.size(); ++item) {
    if (TaskThread::IsStopRequested()) return shortfall;
    progress->Advance(item);
    const Record* record = RecordAt<Record>(args, args->checkedRows[item]);
    if (record == nullptr) {
      ++shortfall.notWritten;
      continue;
    }
    const std::string source = PathBytes(record->path);
    const std::string name = PathBytes(SafeCopyName(nameOf(*record)));
    CopyWatch watch{progress, item};
    for (;;) {
      const std::string destination = destinations.NextUnused(name);
      const int copied = DomainExport::CopyMediaFile(source.c_str(), destination.c_str(), CopyWatch::Watch, &watch);
      if (copied == 0 || errno == EEXIST) destinations.Taken(name);
      if (copied == 0) break;
      if (errno == ECANCELED) return shortfall;
      // Another export into the folder took the name since it was found
      // free: the next one is tried.
      if (errno != EEXIST) {
        ++(IsInBackup(source) ? shortfall.notWritten : shortfall.missingFromBackup);
        break;
      }
    }
  }
  return shortfall;
}

}  // namespace

void DomainExport::ExportThreadMain(void* context) {
  auto* args = static_cast<ExportTaskArgs*>(context);
  // A page export turns outputDir into the page's path.
  const wxString folder = args->outputDir;
  ExportProgress progress(args->handler, args->checkedRows.size());
  ExportShortfall shortfall;
  switch (args->kind) {
    case KindCallHistory: shortfall = ExportCallHistory(args, &progress); break;
    case KindContacts: shortfall = ExportContacts(args, &progress); break;
    case KindMessages: shortfall = ExportMessages(args, &progress); break;
    case KindNotes: shortfall = ExportNotes(args, &progress); break;
    case KindSafari: shortfall = ExportSafari(args, &progress); break;
    case KindCalendar: shortfall = ExportCalendar(args, &progress); break;
    case KindReminders: shortfall = ExportReminders(args, &progress); break;
    case KindVoiceMemos: shortfall = ExportVoiceMemos(args, &progress); break;
    case KindCameraRoll: shortfall = ExportCameraRoll(args, &progress); break;
    case KindPhotos: shortfall = ExportPhotos(args, &progress); break;
  }
  if (!TaskThread::IsStopRequested() && args->handler != nullptr) {
    progress.Finish();
    auto* done = new wxThreadEvent(wxEVT_THREAD, ExportDone);
    done->SetInt(shortfall.notWritten);
    done->SetExtraLong(shortfall.missingFromBackup);
    done->SetString(folder);
    wxQueueEvent(args->handler, done);
  }
  wbDELETE(__FILE__, __LINE__, args);
}

ExportShortfall DomainExport::ExportCallHistory(ExportTaskArgs* args, ExportProgress* progress) {
  return ExportPage<CallHistory>(
      args, progress, page_file_names::kCallHistory, "Call History",
      [](ExportTable* table) { AddExportRow(table, {"Name", "Phone Number", "Date Time", "Duration"}); },
      [](auto* table, const CallHistory& call, size_t) {
        table->AddRow(call.name, call.address, call.date, call.duration);
      });
}

ExportShortfall DomainExport::ExportContacts(ExportTaskArgs* args, ExportProgress* progress) {
  return ExportPage<Contact>(
      args, progress, page_file_names::kContacts, "Contacts",
      [](ExportTable* table) {
        AddExportRow(table, {"ID", "Name", "Organization", "Department", "Note", "Birthday", "Job Title", "Nick Name",
                             "Create Date", "Type", "Value"});
      },
      [](auto* table, const Contact& contact, size_t index) {
        table->AddRow(Place(index), contact.name, contact.organization, contact.department, contact.note,
                      contact.birthday, contact.jobTitle, contact.nickName, contact.creationDate, "-", "-");
        for (const auto& [label, value] : contact.properties) {
          table->AddRow("", "", "", "", "", "", "", "", "", *label, *value);
        }
      });
}

ExportShortfall DomainExport::ExportMessages(ExportTaskArgs* args, ExportProgress* progress) {
  return ExportPage<Sms>(
      args, progress, page_file_names::kMessages, "Messages",
      [](ExportTable* table) {
        AddExportRow(table, {"ID", "Name", "Phone Number", "Message", "Datetime", "Type", "Text"});
      },
      [](auto* table, const Sms& conversation, size_t index) {
        table->AddRow(Place(index), conversation.another, conversation.phone, "->", "-", "-", "-");
        AddEachLookingAhead(table, conversation.message, [](auto* lines, const Message& message, size_t) {
          lines->AddRow("", "", "", "->", message.date, message.type != 0 ? "Sent" : "Received", message.text);
        });
      });
}

ExportShortfall DomainExport::ExportNotes(ExportTaskArgs* args, ExportProgress* progress) {
  return ExportPage<Note>(
      args, progress, page_file_names::kNotes, "Notes",
      [](ExportTable* table) { AddExportRow(table, {"Date Time", "Title", "Contents"}); },
      [](auto* table, const Note& note, size_t) { table->AddRow(note.create_date, note.title, note.body); });
}

ExportShortfall DomainExport::ExportSafari(ExportTaskArgs* args, ExportProgress* progress) {
  return ExportPage<SafariHistory>(
      args, progress, page_file_names::kSafari, "Safari",
      [](ExportTable* table) { AddExportRow(table, {"Title", "Type", "Url"}); },
      [](auto* table, const SafariHistory& entry, size_t) { table->AddRow(entry.title, entry.type, entry.url); });
}

ExportShortfall DomainExport::ExportCalendar(ExportTaskArgs* args, ExportProgress* progress) {
  return ExportPage<Calendar>(
      args, progress, page_file_names::kCalendar, "Calendar",
      [](ExportTable* table) {
        AddExportRow(table, {"Title", "Location", "Description", "Url", "Start Date Time", "End Date Time", "Area",
                             "All Day"});
      },
      [](auto* table, const Calendar& event, size_t) {
        table->AddRow(event.title, event.location, event.description, event.url, event.start_date, event.end_date,
                      event.area, event.all_day);
      });
}

ExportShortfall DomainExport::ExportReminders(ExportTaskArgs* args, ExportProgress* progress) {
  return ExportPage<Calendar>(
      args, progress, page_file_names::kReminders, "Reminders",
      [](ExportTable* table) {
        AddExportRow(table, {"Title", "Location", "Description", "Status", "Start Date Time", "Area"});
      },
      [](auto* table, const Calendar& reminder, size_t) {
        table->AddRow(reminder.title, reminder.location, reminder.description, reminder.status, reminder.start_date,
                      reminder.area);
      });
}

ExportShortfall DomainExport::ExportVoiceMemos(ExportTaskArgs* args, ExportProgress* progress) {
  return ExportMedia<VoiceMemos>(args, progress, [](const VoiceMemos& memo) { return memo.name; });
}

ExportShortfall DomainExport::ExportCameraRoll(ExportTaskArgs* args, ExportProgress* progress) {
  return ExportMedia<Photo>(args, progress, [](const Photo& photo) { return photo.file_name; });
}

ExportShortfall DomainExport::ExportPhotos(ExportTaskArgs* args, ExportProgress* progress) {
  return ExportCameraRoll(args, progress);
}

void DomainExport::AddExportRow(ExportTable* table, std::initializer_list<const char*> cells) {
  if (cells.size() == 0) return;
  table->StartRow();
  for (const char* cell : cells) table->AddCell(cell != nullptr ? cell : "");
}

std::string_view DomainExport::ExportTableToJson(const ExportTable* table) { return table->Json(); }

bool DomainExport::FillPageTemplate(const char* templatePath, const char* outputPath, std::string_view json,
                                    const char* title) {
  std::string pageTemplate;
  if (!ReadPageTemplate(templatePath, &pageTemplate)) return false;
  return ReplaceFileWith(outputPath,
                         [&](FILE* page) { return WritePage(page, pageTemplate, json, title); });
}

int DomainExport::CopyMediaFile(const char* sourcePath, const char* destinationPath) {
  return CopyMediaFile(sourcePath, destinationPath, nullptr, nullptr);
}

int DomainExport::CopyMediaFile(const char* sourcePath, const char* destinationPath, WBCopyWatcher watcher,
                                void* context) {
  return WBCopyFileWatched(sourcePath, destinationPath, watcher, context) == 0 ? 0 : -1;
}
