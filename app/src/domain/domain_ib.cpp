#include "domain/domain_ib.h"

#include <cstdlib>

#include "util/file_util.h"
#include "util/task_event.h"
#include "util/task_thread.h"
#include "wb_new.h"

DataRecoveryService* g_recoveryService = nullptr;

namespace {

// A text of the library, or empty when there is none or it is not UTF-8.
wxString FromLibraryText(const char* text) { return text != nullptr ? wxString::FromUTF8(text) : wxString(); }

wxString TextAt(plist_t dict, const char* key) { return DomainIB::StringFromNode(plist_dict_get_item(dict, key)); }

// 0 when the key is missing or holds no unsigned integer.
uint64_t NumberAt(plist_t dict, const char* key) {
  uint64_t value = 0;
  const plist_t node = plist_dict_get_item(dict, key);
  if (node != nullptr && plist_get_node_type(node) == PLIST_UINT) plist_get_uint_val(node, &value);
  return value;
}

template <class Record>
void ReleaseList(std::vector<Record*>* list) {
  for (Record*& record : *list) wbDELETE(__FILE__, __LINE__, record);
  wbDELETE(__FILE__, __LINE__, list);
}

// Asks for one kind, makes one Record per dictionary with `fill` and hands
// the list to the kind page. The event owns the list until the page takes
// it; an event that is not queued, because the tasks are stopping, or never
// handled releases it.
template <class Record, class Fill>
void ReadKind(Device* device, wxEvtHandler* handler, unsigned code, int eventId, Fill fill) {
  IBInfo* node = CheckedAccess(device)->backupInfo;
  plist_t answer = g_recoveryService != nullptr ? g_recoveryService->GetKindData(node, code) : nullptr;
  auto* list = new std::vector<Record*>;
  auto* event = new TaskEvent(eventId, list, ReleaseList<Record>);
  if (answer != nullptr) {
    const uint32_t count = plist_array_get_size(answer);
    list->reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      auto* record = new Record;
      list->push_back(record);
      fill(record, plist_array_get_item(answer, i));
    }
    plist_free(answer);
  }
  if (TaskThread::IsStopRequested() || handler == nullptr) {
    delete event;
    return;
  }
  wxQueueEvent(handler, event);
}

void FillProperties(Contact* contact, plist_t properties) {
  if (properties == nullptr || plist_get_node_type(properties) != PLIST_DICT) return;
  plist_dict_iter iterator = nullptr;
  plist_dict_new_iter(properties, &iterator);
  for (;;) {
    char* key = nullptr;
    plist_t item = nullptr;
    plist_dict_next_item(properties, iterator, &key, &item);
    if (item == nullptr) {
      free(key);
      break;
    }
    if (key != nullptr && *key != '\0') {
      contact->properties.emplace_back(new wxString(wxString::FromUTF8(key)), DomainIB::NewStringFromNode(item));
    }
    free(key);
  }
  free(iterator);
}

void FillMessages(Sms* conversation, plist_t messages) {
  const uint32_t count =
      messages != nullptr && plist_get_node_type(messages) == PLIST_ARRAY ? plist_array_get_size(messages) : 0;
  for (uint32_t j = 0; j < count; ++j) {
    const plist_t dict = plist_array_get_item(messages, j);
    auto* message = new Message;
    conversation->message.push_back(message);
    message->country = TextAt(dict, "country");
    message->service = TextAt(dict, "service");
    message->text = TextAt(dict, "text");
    message->date = TextAt(dict, "date");
    message->type = NumberAt(dict, "type");
  }
}

}  // namespace

void DomainIB::CreateBackupService() { g_recoveryService = CreateDataRecoveryService(); }

void DomainIB::FreeBackupService() {
  FreezEvarerUdudavService(g_recoveryService);
  g_recoveryService = nullptr;
}

std::vector<Device*> DomainIB::GetBackupList() {
  std::vector<Device*> devices;
  if (g_recoveryService == nullptr) return devices;
  for (IBInfo* node = g_recoveryService->GetBackupInfoList(); node != nullptr; node = node->next) {
    auto* device = new Device;
    device->backupInfo = node;
    devices.push_back(device);
    device->deviceName = FromLibraryText(node->deviceName);
    device->lastBackupDate = FromLibraryText(node->lastBackupDate);
    device->serialNumber = FromLibraryText(node->serialNumber);
  }
  return devices;
}

wxString DomainIB::StringFromNode(plist_t node) {
  if (node == nullptr) return wxString();
  char* text = nullptr;
  plist_get_string_val(node, &text);
  const wxString result = text != nullptr && *text != '\0' ? wxString::FromUTF8(text) : wxString();
  free(text);
  return result;
}

wxString* DomainIB::NewStringFromNode(plist_t node) { return new wxString(StringFromNode(node)); }

void DomainIB::ReadCallHistory(Device* device, wxEvtHandler* handler) {
  ReadKind<CallHistory>(device, handler, KindCallHistory, KindCallHistory, [](CallHistory* call, plist_t dict) {
    call->name = TextAt(dict, "name");
    call->address = TextAt(dict, "address");
    call->date = TextAt(dict, "date");
    call->type = TextAt(dict, "type");
    call->duration = TextAt(dict, "duration");
  });
}

void DomainIB::ReadNotes(Device* device, wxEvtHandler* handler) {
  ReadKind<Note>(device, handler, KindNotes, KindNotes, [](Note* note, plist_t dict) {
    note->create_date = TextAt(dict, "create_date");
    note->title = TextAt(dict, "title");
    note->body = TextAt(dict, "body");
  });
}

void DomainIB::ReadSafariHistory(Device* device, wxEvtHandler* handler) {
  ReadKind<SafariHistory>(device, handler, KindSafari, KindSafari, [](SafariHistory* entry, plist_t dict) {
    entry->title = TextAt(dict, "title");
    entry->type = TextAt(dict, "type");
    entry->url = TextAt(dict, "url");
  });
}

void DomainIB::ReadCalendarItems(Device* device, wxEvtHandler* handler, KindCode code, int eventId) {
  ReadKind<Calendar>(device, handler, code, eventId, [](Calendar* item, plist_t dict) {
    item->title = TextAt(dict, "title");
    item->location = TextAt(dict, "location");
    item->description = TextAt(dict, "description");
    item->url = TextAt(dict, "url");
    item->start_date = TextAt(dict, "start_date");
    item->end_date = TextAt(dict, "end_date");
    item->area = TextAt(dict, "area");
    item->all_day = TextAt(dict, "all_day");
    item->status = TextAt(dict, "status");
  });
}

void DomainIB::ReadContacts(Device* device, wxEvtHandler* handler) {
  ReadKind<Contact>(device, handler, KindContacts, KindContacts, [](Contact* contact, plist_t dict) {
    contact->name = TextAt(dict, "name");
    contact->organization = TextAt(dict, "organization");
    contact->department = TextAt(dict, "department");
    contact->note = TextAt(dict, "note");
    contact->birthday = TextAt(dict, "birthday");
    contact->jobTitle = TextAt(dict, "jobTitle");
    contact->nickName = TextAt(dict, "nickName");
    contact->creationDate = TextAt(dict, "creationDate");
    FillProperties(contact, plist_dict_get_item(dict, "properties"));
  });
}

void DomainIB::ReadMessages(Device* device, wxEvtHandler* handler) {
  ReadKind<Sms>(device, handler, KindMessages, KindMessages, [](Sms* conversation, plist_t dict) {
    conversation->phone = TextAt(dict, "phone");
    conversation->another = TextAt(dict, "another");
    FillMessages(conversation, plist_dict_get_item(dict, "message"));
  });
}

void DomainIB::ReadVoiceMemos(Device* device, wxEvtHandler* handler) {
  ReadKind<VoiceMemos>(device, handler, KindVoiceMemos, KindVoiceMemos, [](VoiceMemos* memo, plist_t dict) {
    memo->date = TextAt(dict, "date");
    memo->duration = TextAt(dict, "duration");
    memo->name = TextAt(dict, "name");
    memo->path = TextAt(dict, "path");
    memo->size = FileUtil::FormatSize(NumberAt(dict, "size"));
  });
}

void DomainIB::ReadPhotos(Device* device, wxEvtHandler* handler, KindCode code, int eventId) {
  ReadKind<Photo>(device, handler, code, eventId, [](Photo* photo, plist_t dict) {
    photo->file_name = TextAt(dict, "file_name");
    photo->path = TextAt(dict, "path");
    photo->size = FileUtil::FormatSize(NumberAt(dict, "size"));
  });
}

void DomainIB::ScanThreadMain(void* context) {
  auto* args = static_cast<KindTaskArgs*>(context);
  void (*const steps[])(KindTaskArgs*) = {
      [](KindTaskArgs* a) { ReadCallHistory(a->device, a->handler); },
      [](KindTaskArgs* a) { ReadNotes(a->device, a->handler); },
      [](KindTaskArgs* a) { ReadSafariHistory(a->device, a->handler); },
      [](KindTaskArgs* a) { ReadCalendarItems(a->device, a->handler, KindCalendar, KindCalendar); },
      [](KindTaskArgs* a) { ReadCalendarItems(a->device, a->handler, KindReminders, KindReminders); },
      [](KindTaskArgs* a) { ReadContacts(a->device, a->handler); },
      [](KindTaskArgs* a) { ReadMessages(a->device, a->handler); },
      [](KindTaskArgs* a) { ReadVoiceMemos(a->device, a->handler); },
      [](KindTaskArgs* a) { ReadPhotos(a->device, a->handler, KindCameraRoll, KindCameraRoll); },
      [](KindTaskArgs* a) { ReadPhotos(a->device, a->handler, KindPhotos, KindPhotos); },
  };
  for (const auto step : steps) {
    if (TaskThread::IsStopRequested()) break;
    step(args);
  }
  wbDELETE(__FILE__, __LINE__, args);
}
