#include "domain/domain_export.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "domain/export_file_name.h"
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
  const auto* records = static_cast<const std::vector<Record*>*>(args->records);
  if (records == nullptr || position < 0 || static_cast<size_t>(position) >= records->size()) return nullptr;
  return (*records)[static_cast<size_t>(position)];
}

// Writes one page from the checked records of a list of Record pointers:
// `addTitles` adds the column titles, `addLines` the lines of one record
// to the page's table or to the look-ahead's.
template <class Record, class AddTitles, class AddLines>
int ExportPage(const ExportTaskArgs* args, const char* fileName, const char* title, AddTitles addTitles,
               AddLines addLines) {
  if (args->checkedRows.empty()) return 0;
  int notWritten = 0;
  ExportTable table;
  addTitles(&table);
  const size_t count = args->checkedRows.size();
  const auto recordAt = [args](size_t i) { return RecordAt<Record>(args, args->checkedRows[i]); };
  for (size_t i = 0; i < count; ++i) {
    if (TaskThread::IsStopRequested()) return notWritten;
    LookAhead(i, count, recordAt, addLines);
    const Record* record = recordAt(i);
    if (record == nullptr) {
      ++notWritten;
      continue;
    }
    addLines(&table, *record, i);
  }
  if (TaskThread::IsStopRequested()) return notWritten;
  const wxString templatePath = AppUtil::GetInstallDir() + "/" + "template.html";
  const wxString pagePath = args->outputDir + "/" + fileName;
  if (!DomainExport::FillPageTemplate(PathBytes(templatePath).c_str(), PathBytes(pagePath).c_str(),
                                      DomainExport::ExportTableToJson(&table), title)) {
    ++notWritten;
  }
  return notWritten;
}

// Copies the file of each checked record, named by `nameOf`, into the
// folder under a name that is not taken yet.
template <class Record, class NameOf>
int ExportMedia(const ExportTaskArgs* args, NameOf nameOf) {
  int notWritten = 0;
  for (const int position : args->checkedRows) {
    if (TaskThread::IsStopRequested()) return notWritten;
    const Record* record = RecordAt<Record>(args, position);
    if (record == nullptr) {
      ++notWritten;
      continue;
    }
    const std::string source = PathBytes(record->path);
    CopyPathCandidates destinations(PathBytes(args->outputDir), PathBytes(SafeCopyName(nameOf(*record))));
    for (;;) {
      const std::string destination = destinations.NextUnused();
      if (DomainExport::CopyMediaFile(source.c_str(), destination.c_str()) == 0) break;
      // Another export into the folder took the name since it was found
      // free: the next one is tried.
      if (errno != EEXIST) {
        ++notWritten;
        break;
      }
    }
  }
  return notWritten;
}

}  // namespace

void DomainExport::ExportThreadMain(void* context) {
  auto* args = static_cast<ExportTaskArgs*>(context);
  // A page export turns outputDir into the page's path.
  const wxString folder = args->outputDir;
  int notWritten = 0;
  switch (args->kind) {
    case KindCallHistory: notWritten = ExportCallHistory(args); break;
    case KindContacts: notWritten = ExportContacts(args); break;
    case KindMessages: notWritten = ExportMessages(args); break;
    case KindNotes: notWritten = ExportNotes(args); break;
    case KindSafari: notWritten = ExportSafari(args); break;
    case KindCalendar: notWritten = ExportCalendar(args); break;
    case KindReminders: notWritten = ExportReminders(args); break;
    case KindVoiceMemos: notWritten = ExportVoiceMemos(args); break;
    case KindCameraRoll: notWritten = ExportCameraRoll(args); break;
    case KindPhotos: notWritten = ExportPhotos(args); break;
  }
  if (!TaskThread::IsStopRequested() && args->handler != nullptr) {
    auto* done = new wxThreadEvent(wxEVT_THREAD, ExportDone);
    done->SetInt(notWritten);
    done->SetString(folder);
    wxQueueEvent(args->handler, done);
  }
  wbDELETE(__FILE__, __LINE__, args);
}

int DomainExport::ExportCallHistory(ExportTaskArgs* args) {
  return ExportPage<CallHistory>(
      args, "Call History.html", "Call History",
      [](ExportTable* table) { AddExportRow(table, {"Name", "Phone Number", "Date Time", "Duration"}); },
      [](auto* table, const CallHistory& call, size_t) {
        table->AddRow(call.name, call.address, call.date, call.duration);
      });
}

int DomainExport::ExportContacts(ExportTaskArgs* args) {
  return ExportPage<Contact>(
      args, "Contacts.html", "Contacts",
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

int DomainExport::ExportMessages(ExportTaskArgs* args) {
  return ExportPage<Sms>(
      args, "Messages.html", "Messages",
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

int DomainExport::ExportNotes(ExportTaskArgs* args) {
  return ExportPage<Note>(
      args, "Notes.html", "Notes",
      [](ExportTable* table) { AddExportRow(table, {"Date Time", "Title", "Contents"}); },
      [](auto* table, const Note& note, size_t) { table->AddRow(note.create_date, note.title, note.body); });
}

int DomainExport::ExportSafari(ExportTaskArgs* args) {
  return ExportPage<SafariHistory>(
      args, "Safari.html", "Safari",
      [](ExportTable* table) { AddExportRow(table, {"Title", "Type", "Url"}); },
      [](auto* table, const SafariHistory& entry, size_t) { table->AddRow(entry.title, entry.type, entry.url); });
}

int DomainExport::ExportCalendar(ExportTaskArgs* args) {
  return ExportPage<Calendar>(
      args, "Calendar.html", "Calendar",
      [](ExportTable* table) {
        AddExportRow(table, {"Title", "Location", "Description", "Url", "Start Date Time", "End Date Time", "Area",
                             "All Day"});
      },
      [](auto* table, const Calendar& event, size_t) {
        table->AddRow(event.title, event.location, event.description, event.url, event.start_date, event.end_date,
                      event.area, event.all_day);
      });
}

int DomainExport::ExportReminders(ExportTaskArgs* args) {
  return ExportPage<Calendar>(
      args, "Reminders.html", "Reminders",
      [](ExportTable* table) {
        AddExportRow(table, {"Title", "Location", "Description", "Status", "Start Date Time", "Area"});
      },
      [](auto* table, const Calendar& reminder, size_t) {
        table->AddRow(reminder.title, reminder.location, reminder.description, reminder.status, reminder.start_date,
                      reminder.area);
      });
}

int DomainExport::ExportVoiceMemos(ExportTaskArgs* args) {
  return ExportMedia<VoiceMemos>(args, [](const VoiceMemos& memo) { return memo.name; });
}

int DomainExport::ExportCameraRoll(ExportTaskArgs* args) {
  return ExportMedia<Photo>(args, [](const Photo& photo) { return photo.file_name; });
}

int DomainExport::ExportPhotos(ExportTaskArgs* args) { return ExportCameraRoll(args); }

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
  return WBCopyFile(sourcePath, destinationPath) == 0 ? 0 : -1;
}
