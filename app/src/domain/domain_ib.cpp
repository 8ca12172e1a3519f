#include "domain/domain_ib.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "domain/thumbnail_task.h"
#include "ib/answer_keys.h"
#include "owned_handles.h"
#include "util/app_util.h"
#include "util/file_util.h"
#include "util/path_bytes.h"
#include "util/string_util.h"
#include "util/task_event.h"
#include "util/task_thread.h"
#include "wb_new.h"

// Set and cleared without a lock while the scan task reads it, so the service may only be created
// or freed when no scan is running.
DataRecoveryService* g_recoveryService = nullptr;

namespace {

// The side FitThumbnailSize scales an image to, as a rule.
constexpr int kThumbnailSide = 100;

// A text of the library, empty when there is none; bytes that are not
// UTF-8 show as U+FFFD.
wxString FromLibraryText(const char* text) {
  return text != nullptr ? StringUtil::FromUtf8(text, strlen(text)) : wxString();
}

// A missing key gives a null node, which StringFromNode turns into an empty text, the same as for
// a value that is not a string.
wxString TextAt(plist_t dict, const char* key) { return DomainIB::StringFromNode(plist_dict_get_item(dict, key)); }

// A file path of the library: its bytes, whether UTF-8 or not.
wxString PathAt(plist_t dict, const char* key) {
  // TextAt would not do here: it replaces bytes that are not UTF-8 by U+FFFD, and the changed path
  // would no longer name the file.
  const plist_t node = plist_dict_get_item(dict, key);
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return wxString();
  uint64_t length = 0;
  const char* bytes = plist_get_string_ptr(node, &length);
  // The pointer leads into the node and is not freed here; the bytes are copied while the answer
  // still exists. strnlen ends the path at a zero byte or at the stored length, whichever comes
  // first.
  return bytes != nullptr ? PathFromBytes(std::string(bytes, strnlen(bytes, length))) : wxString();
}

// 0 when the key is missing or holds no unsigned integer.
uint64_t NumberAt(plist_t dict, const char* key) {
  uint64_t value = 0;
  const plist_t node = plist_dict_get_item(dict, key);
  if (node != nullptr && plist_get_node_type(node) == PLIST_UINT) plist_get_uint_val(node, &value);
  return value;
}

// Walks the array once; asking for item i walks it from its start each time.
template <class Visit>
void ForEachArrayItem(plist_t array, Visit visit) {
  const OwnedIterator iterator = NewArrayIterator(array);
  if (iterator == nullptr) return;
  plist_t item = nullptr;
  // libplist sets `item` to null after the last element, which ends the loop. The items still
  // belong to the array, so `visit` must neither free them nor keep them beyond the answer's life.
  for (plist_array_next_item(array, iterator.get(), &item); item != nullptr;
       plist_array_next_item(array, iterator.get(), &item))
    visit(item);
}

// Walks a dictionary once, handing each item's key (a copy, null when
// libplist gives none) and value; nothing for what is no dictionary.
template <class Visit>
void ForEachDictItem(plist_t dict, Visit visit) {
  if (dict == nullptr || plist_get_node_type(dict) != PLIST_DICT) return;
  const OwnedIterator iterator = NewDictIterator(dict);
  for (;;) {
    char* copied = nullptr;
    plist_t item = nullptr;
    plist_dict_next_item(dict, iterator.get(), &copied, &item);
    OwnedText key(copied);
    if (item == nullptr) break;
    visit(std::move(key), item);
  }
}

// One answer key and the record text it fills; a kind's table of them reads
// each of its dictionaries.
template <class Record>
struct TextField {
  const char* key;
  // A pointer to a member: it names which text of a Record to fill without being tied to one
  // record.
  wxString Record::*text;
};

// Count is deduced from the table, so a new line in a table is enough to have another text read.
template <class Record, size_t Count>
void FillTexts(Record* record, plist_t dict, const TextField<Record> (&fields)[Count]) {
  // The dot binds tighter than ->*, so this reads as record->*(field.text).
  for (const TextField<Record>& field : fields) record->*field.text = TextAt(dict, field.key);
}

// These tables hold plain texts only. Paths, byte counts, message types and nested lists need
// their own conversion and are read beside FillTexts.
const TextField<CallHistory> kCallTexts[] = {
    {call_keys::kName, &CallHistory::name},
    {call_keys::kAddress, &CallHistory::address},
    {call_keys::kDate, &CallHistory::date},
    {call_keys::kType, &CallHistory::type},
    {call_keys::kDuration, &CallHistory::duration},
};

const TextField<Note> kNoteTexts[] = {
    {note_keys::kCreateDate, &Note::create_date},
    {note_keys::kTitle, &Note::title},
    {note_keys::kBody, &Note::body},
};

const TextField<SafariHistory> kSafariTexts[] = {
    {safari_keys::kTitle, &SafariHistory::title},
    {safari_keys::kType, &SafariHistory::type},
    {safari_keys::kUrl, &SafariHistory::url},
};

// Serves events and reminders alike; a key that an answer lacks leaves its text empty.
const TextField<Calendar> kCalendarTexts[] = {
    {calendar_keys::kTitle, &Calendar::title},
    {calendar_keys::kLocation, &Calendar::location},
    {calendar_keys::kDescription, &Calendar::description},
    {calendar_keys::kUrl, &Calendar::url},
    {calendar_keys::kStartDate, &Calendar::start_date},
    {calendar_keys::kEndDate, &Calendar::end_date},
    {calendar_keys::kArea, &Calendar::area},
    {calendar_keys::kAllDay, &Calendar::all_day},
    {calendar_keys::kStatus, &Calendar::status},
};

const TextField<Contact> kContactTexts[] = {
    {contact_keys::kName, &Contact::name},
    {contact_keys::kOrganization, &Contact::organization},
    {contact_keys::kDepartment, &Contact::department},
    {contact_keys::kNote, &Contact::note},
    {contact_keys::kBirthday, &Contact::birthday},
    {contact_keys::kJobTitle, &Contact::jobTitle},
    {contact_keys::kNickName, &Contact::nickName},
    {contact_keys::kCreationDate, &Contact::creationDate},
};

const TextField<Sms> kConversationTexts[] = {
    {chat_keys::kPhone, &Sms::phone},
    {chat_keys::kAnother, &Sms::another},
};

const TextField<Message> kMessageTexts[] = {
    {message_keys::kCountry, &Message::country},
    {message_keys::kService, &Message::service},
    {message_keys::kText, &Message::text},
    {message_keys::kDate, &Message::date},
};

const TextField<VoiceMemos> kMemoTexts[] = {
    {memo_keys::kDate, &VoiceMemos::date},
    {memo_keys::kDuration, &VoiceMemos::duration},
    {memo_keys::kName, &VoiceMemos::name},
};

const TextField<Photo> kPhotoTexts[] = {
    {photo_keys::kFileName, &Photo::file_name},
};

// Empties a dictionary of the answer once its record holds what it needs:
// the answer and the records it becomes never both hold every text.
void ReleaseValues(plist_t dict) {
  std::vector<OwnedText> keys;
  ForEachDictItem(dict, [&keys](OwnedText key, plist_t) {
    if (key != nullptr) keys.push_back(std::move(key));
  });
  for (const OwnedText& key : keys) plist_dict_remove_item(dict, key.get());
}

template <class Record>
void ReleaseList(std::vector<Record*>* list) {
  // Deleting a record also frees what hangs on it: the property texts of a Contact, the messages
  // of an Sms, the thumbnail of a Photo.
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
  const OwnedPlist answer(g_recoveryService != nullptr ? g_recoveryService->GetKindData(node, code) : nullptr);
  auto* list = new std::vector<Record*>;
  auto* event = new TaskEvent(eventId, list, ReleaseList<Record>);
  if (answer != nullptr) {
    list->reserve(plist_array_get_size(answer.get()));
    ForEachArrayItem(answer.get(), [list, &fill](plist_t dict) {
      auto* record = new Record;
      list->push_back(record);
      fill(record, dict);
      ReleaseValues(dict);
    });
  }
  if (TaskThread::IsStopRequested() || handler == nullptr) {
    delete event;
    return;
  }
  wxQueueEvent(handler, event);
}

void FillProperties(Contact* contact, plist_t properties) {
  ForEachDictItem(properties, [contact](OwnedText key, plist_t item) {
    if (key != nullptr && *key != '\0') {
      contact->properties.emplace_back(new wxString(FromLibraryText(key.get())), DomainIB::NewStringFromNode(item));
    }
  });
}

void FillMessages(Sms* conversation, plist_t messages) {
  if (messages == nullptr || plist_get_node_type(messages) != PLIST_ARRAY) return;
  ForEachArrayItem(messages, [conversation](plist_t dict) {
    auto* message = new Message;
    conversation->message.push_back(message);
    FillTexts(message, dict, kMessageTexts);
    message->type = NumberAt(dict, message_keys::kType);
    ReleaseValues(dict);
  });
}

}  // namespace

// Overwrites the pointer without releasing an earlier service, so FreeBackupService has to come
// before a second call.
void DomainIB::CreateBackupService() { g_recoveryService = CreateDataRecoveryService(); }

void DomainIB::FreeBackupService() {
  FreezEvarerUdudavService(g_recoveryService);
  // With the pointer cleared, GetBackupList and ReadKind treat the service as absent instead of
  // using a freed one.
  g_recoveryService = nullptr;
}

std::vector<Device*> DomainIB::GetBackupList() {
  std::vector<Device*> devices;
  if (g_recoveryService == nullptr) return devices;
  // The devices keep the order of the library's linked list. Each call makes new Device objects,
  // so pointers from an earlier call do not refer to these.
  for (IBInfo* node = g_recoveryService->GetBackupInfoList(); node != nullptr; node = node->next) {
    auto* device = new Device;
    // Only the node's address is kept, while the three texts below are copied into strings of the
    // device's own.
    device->backupInfo = node;
    devices.push_back(device);
    device->deviceName = FromLibraryText(node->deviceName);
    device->lastBackupDate = FromLibraryText(node->lastBackupDate);
    device->serialNumber = FromLibraryText(node->serialNumber);
  }
  return devices;
}

wxString DomainIB::StringFromNode(plist_t node) {
  if (node == nullptr || plist_get_node_type(node) != PLIST_STRING) return wxString();
  // By the stored length: libplist's copying getter aborts on a zero inside.
  uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  // Stops at the first zero byte: a stored text of 7 bytes, "abc", a zero and "def", gives "abc".
  // The length bounds the search.
  return text != nullptr ? StringUtil::FromUtf8(text, strnlen(text, static_cast<size_t>(length))) : wxString();
}

wxString* DomainIB::NewStringFromNode(plist_t node) { return new wxString(StringFromNode(node)); }

void DomainIB::ReadCallHistory(Device* device, wxEvtHandler* handler) {
  ReadKind<CallHistory>(device, handler, KindCallHistory, KindCallHistory,
                        [](CallHistory* call, plist_t dict) { FillTexts(call, dict, kCallTexts); });
}

void DomainIB::ReadNotes(Device* device, wxEvtHandler* handler) {
  ReadKind<Note>(device, handler, KindNotes, KindNotes,
                 [](Note* note, plist_t dict) { FillTexts(note, dict, kNoteTexts); });
}

void DomainIB::ReadSafariHistory(Device* device, wxEvtHandler* handler) {
  ReadKind<SafariHistory>(device, handler, KindSafari, KindSafari,
                          [](SafariHistory* entry, plist_t dict) { FillTexts(entry, dict, kSafariTexts); });
}

void DomainIB::ReadCalendarItems(Device* device, wxEvtHandler* handler, KindCode code, int eventId) {
  // The service answers both kinds with the same keys as far as this table goes, so only the code
  // and the event differ between them.
  ReadKind<Calendar>(device, handler, code, eventId,
                     [](Calendar* item, plist_t dict) { FillTexts(item, dict, kCalendarTexts); });
}

void DomainIB::ReadContacts(Device* device, wxEvtHandler* handler) {
  ReadKind<Contact>(device, handler, KindContacts, KindContacts, [](Contact* contact, plist_t dict) {
    FillTexts(contact, dict, kContactTexts);
    // A contact without this entry, or with one that is not a dictionary, keeps an empty list of
    // properties.
    FillProperties(contact, plist_dict_get_item(dict, contact_keys::kProperties));
  });
}

void DomainIB::ReadMessages(Device* device, wxEvtHandler* handler) {
  ReadKind<Sms>(device, handler, KindMessages, KindMessages, [](Sms* conversation, plist_t dict) {
    FillTexts(conversation, dict, kConversationTexts);
    FillMessages(conversation, plist_dict_get_item(dict, chat_keys::kMessage));
  });
}

void DomainIB::ReadVoiceMemos(Device* device, wxEvtHandler* handler) {
  ReadKind<VoiceMemos>(device, handler, KindVoiceMemos, KindVoiceMemos, [](VoiceMemos* memo, plist_t dict) {
    FillTexts(memo, dict, kMemoTexts);
    memo->path = PathAt(dict, memo_keys::kPath);
    // A missing byte count reads as 0 and is formatted as a size of 0, so the text does not tell
    // the two apart.
    memo->size = FileUtil::FormatSize(NumberAt(dict, memo_keys::kSize));
  });
}

void DomainIB::ReadPhotos(Device* device, wxEvtHandler* handler, KindCode code, int eventId) {
  ReadKind<Photo>(device, handler, code, eventId, [](Photo* photo, plist_t dict) {
    FillTexts(photo, dict, kPhotoTexts);
    photo->path = PathAt(dict, photo_keys::kPath);
    photo->size = FileUtil::FormatSize(NumberAt(dict, photo_keys::kSize));
  });
}

void DomainIB::ScanThreadMain(void* context) {
  auto* args = static_cast<KindTaskArgs*>(context);
  // Lambdas without captures turn into plain function pointers, which lets calls with different
  // parameters share one table. Their order is the order in which the pages get their data.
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
    // A stop is noticed between two kinds; a request already running in the library is not cut
    // short. ReadKind looks once more before it queues its event.
    if (TaskThread::IsStopRequested()) break;
    step(args);
  }
  wbDELETE(__FILE__, __LINE__, args);
}

void DomainIB::ThumbnailThreadMain(void* context) {
  MakeThumbnails(static_cast<KindTaskArgs*>(context), ThemeArchive(AppUtil::GetInstallDir()));
}

// Works in whole numbers, rounding each divisor down. 4000 x 3000: 3000 / 100 = 30 and 4000 / 30 =
// 133, which is over 100, so the width becomes 100 and the height 3000 / 40 = 75. 150 x 250: 150 /
// 2 = 75 fits, giving 75 x 100. An image less than 100 high and at most 100 wide, such as 80 x 60,
// keeps its size.
wxSize DomainIB::FitThumbnailSize(int width, int height) {
  int thumbnailWidth = width;
  int thumbnailHeight = height;
  if (height >= kThumbnailSide) {
    const int hundreds = height / kThumbnailSide;
    const int scaledWidth = width / hundreds;
    if (scaledWidth > kThumbnailSide) {
      thumbnailWidth = kThumbnailSide;
      // The inner division cannot give 0: a scaled width above 100 means that the width itself is
      // above 100.
      thumbnailHeight = height / (width / kThumbnailSide);
    } else {
      thumbnailWidth = scaledWidth;
      thumbnailHeight = kThumbnailSide;
    }
  } else if (width > kThumbnailSide) {
    thumbnailWidth = kThumbnailSide;
    // Multiplied before dividing, or the fraction would be lost: 300 x 50 gives 5000 / 300 = 16.
    // The height is below 100 here, so the product cannot overflow.
    thumbnailHeight = height * kThumbnailSide / width;
  }
  // A narrow image (3 x 500 gives a width of 0) must not become an empty
  // bitmap.
  return wxSize(std::max(1, thumbnailWidth), std::max(1, thumbnailHeight));
}
