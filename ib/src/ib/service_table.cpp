/*
 * Builds the list of backups, answers data requests on its nodes and releases it again. Each
 * backup folder becomes a node holding its path, texts, manifest object and eight kind objects,
 * stored as void pointers. A request maps its code to one of those kinds plus a type argument, and
 * the kind reads from the node's manifest. RouteOf, CreateKinds and FreeBackupInfoList must agree
 * on the class behind each slot.
 */
#include "ib/service_table.h"

#include <cstdlib>
#include <cstring>

#include "ib/answer_keys.h"
#include "ib/backup_discovery.h"
#include "kind/calendar/calendar.h"
#include "kind/call/call_history.h"
#include "kind/contact/contact.h"
#include "kind/note/note.h"
#include "kind/photo/photo.h"
#include "kind/recording/recording.h"
#include "kind/safari/history.h"
#include "kind/sms/sms.h"
#include "mbdb/mbdb.h"
#include "wb_new.h"

namespace {

// The cast is valid only for the exact class that was stored in the slot, since a void pointer
// carries no type to check.
template <class T>
T* KindOf(void* slot) {
  return static_cast<T*>(slot);
}

// The slot is cast back to its class before the delete, because deleting through a void pointer
// would run no destructor.
template <class T>
void DeleteOwned(void*& slot) {
  T* object = static_cast<T*>(slot);
  wbDELETE(__FILE__, __LINE__, object);
  slot = nullptr;
}

// The kind object and type argument that answer a code.
struct KindRoute {
  Kind* kind;
  int type;
};

// Calendar and Photo each answer two codes, told apart by the type argument: codes 5 and 6 reach
// the same Calendar with kEventItem and kReminderItem.
KindRoute RouteOf(IBInfo* node, unsigned code) {
  switch (code) {
    case KindCallHistory: return {KindOf<CallHistory>(node->callHistory), 0};
    case KindContacts: return {KindOf<Contact>(node->contact), 0};
    case KindMessages: return {KindOf<Sms>(node->sms), 0};
    case KindNotes: return {KindOf<Note>(node->note), 0};
    case KindSafari: return {KindOf<History>(node->history), 0};
    case KindCalendar: return {KindOf<Calendar>(node->calendar), kEventItem};
    case KindReminders: return {KindOf<Calendar>(node->calendar), kReminderItem};
    case KindVoiceMemos: return {KindOf<Recording>(node->recording), 0};
    case KindCameraRoll: return {KindOf<Photo>(node->photo), kCameraRollPhoto};
    case KindPhotos: return {KindOf<Photo>(node->photo), kOtherPhoto};
    default: return {nullptr, 0};
  }
}

}  // namespace

void CreateKinds(IBInfo* node) {
  CallHistory* callHistory = new CallHistory;
  Sms* sms = new Sms;
  Contact* contact = new Contact;
  Calendar* calendar = new Calendar;
  Note* note = new Note;
  Photo* photo = new Photo;
  History* history = new History;
  Recording* recording = new Recording;
  // Both kinds get the node's own Contact, so an address book loaded for one lookup can serve the
  // others. The node stays its owner.
  callHistory->SetContact(contact);
  sms->SetContact(contact);
  node->callHistory = callHistory;
  node->sms = sms;
  node->contact = contact;
  node->calendar = calendar;
  node->note = note;
  node->photo = photo;
  node->history = history;
  node->recording = recording;
}

IBInfo* GetBackupInfoList() {
  const std::string root = GetBackupRootPath();
  if (root.empty()) return nullptr;
  const auto folders = ListBackupFolders(root);
  if (!folders) return nullptr;
  IBInfo* head = nullptr;
  // `tail` is the address of the link to fill next: first `head`, then the last node's `next`.
  // Nodes are thus appended in folder order without a special case for the first.
  IBInfo** tail = &head;
  for (const std::string& name : *folders) {
    IBInfo* node = static_cast<IBInfo*>(calloc(1, sizeof(IBInfo)));
    // When memory runs out, the nodes linked so far are still returned.
    if (node == nullptr) break;
    const std::string folder = root + name + "/";
    node->path = strdup(folder.c_str());
    // Reads node->path, so the path is set first. The result is ignored: a folder without a
    // readable "Info.plist" stays in the list with null texts from the calloc.
    ReadDeviceInfo(node);
    Mbdb* mbdb = new Mbdb;
    node->mbdb = mbdb;
    CreateKinds(node);
    mbdb->Load(folder);
    *tail = node;
    tail = &node->next;
  }
  return head;
}

void FreeBackupInfoList(IBInfo* head) {
  while (head != nullptr) {
    free(head->lastBackupDate);
    DeleteOwned<Mbdb>(head->mbdb);
    DeleteOwned<CallHistory>(head->callHistory);
    DeleteOwned<Contact>(head->contact);
    DeleteOwned<Sms>(head->sms);
    DeleteOwned<Note>(head->note);
    DeleteOwned<History>(head->history);
    DeleteOwned<Calendar>(head->calendar);
    DeleteOwned<Recording>(head->recording);
    DeleteOwned<Photo>(head->photo);
    free(head->path);
    free(head->deviceName);
    free(head->serialNumber);
    // The link is read before the node holding it is freed.
    IBInfo* next = head->next;
    free(head);
    head = next;
  }
}

plist_t GetKindData(IBInfo* node, unsigned code) {
  // Codes 0 to 9 all have a route, so the null kind of RouteOf's default is not dereferenced
  // below. A new KindCode needs this limit raised along with its own case.
  if (code >= 10) return nullptr;
  const KindRoute route = RouteOf(node, code);
  return route.kind->GetData(KindOf<Mbdb>(node->mbdb), route.type);
}
